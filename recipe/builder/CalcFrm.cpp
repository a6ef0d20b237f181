/*
 * Builds the recipe builder screen, connects its controls to their handlers and returns it to an
 * empty recipe on load and on start over. The constructor names the main window's instance as MDI
 * parent without loading it, places three columns of controls, then wires the events last.
 * Form_Load warns about a narrow screen, fits the form to its frame, centres it and calls Reset.
 * Reset clears the controls and this screen's state, and also the flags it shares with the program
 * (Editing_Recipe, Servings_Applied, Servings_Chosen, Changes_Saved), then refreshes the save
 * indicator. A typed change to the directions marks the work unsaved through the same flag.
 */
#include "recipe/builder/CalcFrm.h"

#include "platform/core/text.h"
#include "platform/services/dialogs.h"
#include "recipe/InterfaceFrm.h"
#include "recipe/Recipe.h"
#include "recipe/store/grammar.h"

namespace recipe {

namespace {

constexpr vb::Long kLinkBlue = 0xC00000;
constexpr vb::Long kWarningRed = 0x0000C0;

}  // namespace

// nameGuard_ is built from RecipeNameRule here; wiring comes after both layout calls, once every
// control has its place.
CalcFrm::CalcFrm(Recipe& app) : forms::Form("CalcFrm"), app(app), nameGuard_(RecipeNameRule()) {
    MDIParent(app.InterfaceInstance());
    AccessibleName("Recipe / Diet Analysis Screen");  // the title the main window shows above it
    Layout();
    LayoutPanel();
    Wire();
}

void CalcFrm::Layout() {
    Caption("");
    Icon(std::string(kProgramIcon));
    Move(0, 0, px(780), px(560));
    CalcFrame.Caption("").Move(0, 0, px(780), px(560));

    CalcBar.AddTool("Start").Caption("Start Over");
    CalcBar.AddTool("Save").Caption("Finish and Save");
    CalcBar.AddTool("Help").Caption("Instructions");
    CalcBar.AddTool("Heading").Caption("Add a New Heading");
    CalcBar.Move(0, 0, px(780), px(32));

    auto heading = [](forms::Label& l, std::string caption, double x, double y, double w) {
        l.Caption(std::move(caption)).FontBold(true).Move(px(x), px(y), px(w), px(16));
    };

    // Column one: name, ingredient, quantity, measure, add, servings, saved indicator.
    heading(Label1, "Recipe Name:", 12, 50, 250);
    NameTxt.Move(px(12), px(68), px(250), px(22));
    heading(Label2, "Ingredient:", 12, 98, 250);
    IngLst2.Style(forms::vbComboDropdown).Move(px(12), px(116), px(250), px(22));
    // PositionFrame is never shown: it only holds the rectangle that Reset moves IngLst back into.
    PositionFrame.Caption("").Visible(false).Move(px(12), px(116), px(250), px(228));
    IngLst.Sorted(true).Visible(false).Move(px(12), px(116), px(250), px(228));
    SearchImg.Picture("images/search.xpm").Move(px(12), px(144), px(16), px(16));
    SearchLbl.Caption("Or Click to Search Ingredients")
        .ForeColor(kLinkBlue)
        .FontUnderline(true)
        .MousePointer(forms::vbUpArrow)
        .KeyboardLink(true)  // the keyboard's way to the search; its picture needs no stop of its own
        .Move(px(32), px(144), px(230), px(16));
    PassTmr.Interval(10).Enabled(false);

    heading(Label3, "Quantity", 12, 170, 250);
    QuantityFrame.Caption("").Move(px(12), px(186), px(250), px(84));
    // Min is set above Max, so the bar runs from 1000 down to 0; Reset puts it at Max, which is
    // zero.
    OnesVs.AccessibleName("Whole quantity").ReadOut(OnesTxt).Min(1000).Max(0).Value(0).SmallChange(1).LargeChange(10).Move(px(10), px(12), px(17), px(62));
    auto quantityLabel = [](forms::Label& l, Integer align, double x, double w) {
        l.Alignment(align).FontName("Arial").FontSize(12).FontBold(true).Move(px(x), px(28), px(w), px(28));
    };
    // Read-outs of the spin bars, not boxes to type into.
    quantityLabel(OnesTxt, forms::vbRightJustify, 32, 56);
    // DLbl is the decimal point between the whole and fraction read-outs; it starts hidden, and
    // Reset hides it again.
    quantityLabel(DLbl, forms::vbCenter, 89, 12);
    DLbl.Caption(".").Visible(false);
    quantityLabel(FracTxt, forms::vbLeftJustify, 102, 48);
    // The fraction bar runs from 9 down to 0, one step per click or page.
    FracVs.AccessibleName("Fraction quantity").ReadOut(FracTxt).Min(9).Max(0).Value(0).SmallChange(1).LargeChange(1).Move(px(153), px(12), px(17), px(62));
    F_DOpt[0].Caption("Fractions").Value(true).Move(px(176), px(18), px(70), px(20));
    F_DOpt[1].Caption("Decimals").Move(px(176), px(46), px(70), px(20));
    Label4.Caption("Measurement").FontBold(true).Move(px(12), px(284), px(92), px(16));
    MeasureLst.Style(forms::vbComboDropdownList).Move(px(104), px(280), px(158), px(22));
    Addcmd.Caption("Add Ingredient").FontBold(true).Move(px(12), px(312), px(250), px(30));

    Label5.Caption("Servings:").FontBold(true).Move(px(12), px(362), px(68), px(16));
    ServingsVs.ReadOut(ServingsLbl).Min(1000).Max(1).Value(10).SmallChange(1).LargeChange(1).Move(px(82), px(354), px(17), px(34));
    ServingsLbl.Caption("1")
        .Alignment(forms::vbCenter)
        .BorderStyle(forms::vbFixedSingle)
        .BackColor(forms::vbWhite)
        .FontName("Arial")
        .FontSize(10)
        .FontBold(true)
        .Move(px(104), px(358), px(52), px(24));
    OkCmd.Caption("OK").Move(px(164), px(356), px(52), px(28));
    FlashImg.Picture("images/flash.xpm").Visible(false).Move(px(224), px(360), px(20), px(20));
    // The warning, FlashImg and FlashTmr start off together, and Reset turns all three off
    // together.
    LblPress.Caption("Press OK after changing servings").Announced(true).ForeColor(kWarningRed).Visible(false).Move(
        px(12), px(392), px(250), px(16));
    FlashTmr.Interval(800).Enabled(false);

    StatusImg.Move(px(12), px(420), px(24), px(24));
    StatusLbl.Announced(true).Caption("Changes not Saved").FontBold(true).Move(px(42), px(424), px(220), px(18));
    SavedImg.Picture("images/saved.xpm").Visible(false).Move(px(12), px(420), px(24), px(24));
    NotSavedImg.Picture("images/notsaved.xpm").Visible(false).Move(px(12), px(420), px(24), px(24));

    // Column two: the lines and the directions.
    heading(Label6, "Recipe Ingredients:", 274, 50, 242);
    // A line's click opens the Edit Window: the keys look through the lines, Enter edits one.
    R_IngLst.Style(forms::vbComboSimple).ChooseByEnter(true).Announced(true).Move(px(274), px(68), px(242), px(276));
    // InvisLst is never shown, yet HoldsRecipe counts its items as recipe content and Reset
    // empties it.
    InvisLst.Visible(false).Move(px(274), px(68), px(242), px(120));
    heading(Label7, "Directions:", 274, 352, 242);
    DirectionsTxt.MultiLine(true).ScrollBars(forms::vbVertical).Move(px(274), px(370), px(242), px(146));
}

void CalcFrm::LayoutPanel() {
    // Column three: a food label on white.
    facts.Layout();
    Label25.Caption("Additional Information:").FontBold(true).Move(px(528), px(384), px(228), px(16));
    // These three labels start blank and Reset blanks them again.
    Label24.Move(px(528), px(402), px(228), px(16));
    Label23.Move(px(528), px(420), px(228), px(16));
    Label21.Move(px(528), px(438), px(228), px(16));
}

void CalcFrm::Wire() {
    Load = [this] { Form_Load(); };
    DirectionsTxt.Change = [this] { DirectionsTxt_Change(); };
    // The indicator's picture and its caption share one handler, so a click on either explains it.
    StatusImg.Click = [this] { StatusImg_Click(); };
    StatusLbl.Click = [this] { StatusImg_Click(); };
    IngLst2.DropDown = [this] { IngLst2_DropDown(); };
    IngLst.Click = [this] { IngLst_Click(); };
    IngLst.KeyPress = [this](Integer& KeyAscii) { IngLst_KeyPress(KeyAscii); };
    PassTmr.Tick = [this] { PassTmr_Timer(); };
    OnesVs.Change = [this] { OnesVs_Change(); };
    FracVs.Change = [this] { FracVs_Change(); };
    F_DOpt.On(&forms::OptionButton::Click, [this](Integer Index) { F_DOpt_Click(Index); });
    Addcmd.Click = [this] { Addcmd_Click(); };
    R_IngLst.Click = [this] { R_IngLst_Click(); };
    CalcBar.ToolClick = [this](const forms::Tool& Tool) { CalcBar_ToolClick(Tool); };
    ServingsVs.Change = [this] { ServingsVs_Change(); };
    FlashTmr.Tick = [this] { FlashTmr_Timer(); };
    OkCmd.Click = [this] { OkCmd_Click(); };
    NameTxt.Change = [this] { NameTxt_Change(); };
    NameTxt.KeyPress = [this](Integer& KeyAscii) { NameTxt_KeyPress(KeyAscii); };
    WireSearch();
}

void CalcFrm::Form_Load() {
    // The width compared here is the designed 780 px, before the form is fitted to its frame
    // below.
    if (Width() > forms::Screen().Width()) {
        services::MsgBox(std::string("This program runs best at screen resolutions ") + "of 800x600 or greater." +
                             "\r\n" + "If you don't know how to change to this, " +
                             "consult Windows Help under SCREEN " + "RESOLUTION, CHANGING.",
                         services::vbInformation, "Helpful Tip");
    }
    Width(CalcFrame.Width());
    Height(CalcFrame.Height());
    Move((forms::Screen().Width() - Width()) / 2, 20);
    Caption("");
    // The form's height was already taken from the frame's full height, so raising and shortening
    // the frame by 90 does not resize the form.
    CalcFrame.Top(-90);
    CalcFrame.Height(CalcFrame.Height() - 90);
    Reset();
}

void CalcFrm::Reset() {
    // Clears the running totals and the food label before any control is reset.
    totals_ = {};
    facts.Clear();
    CalcFrame.Caption("");
    OnesTxt.Caption("");
    FracTxt.Caption("");

    DLbl.Visible(false);
    F_DOpt[0].Value(true);

    DirectionsTxt.Text("");
    NameTxt.Text("");

    IngLst.Enabled(true);
    IngLst2.Text("Select From This List");
    R_IngLst.Enabled(true);
    MeasureLst.Enabled(true);
    MeasureLst.Clear();
    InvisLst.Clear();
    QuantityFrame.Caption("").Enabled(true);
    F_DOpt[0].Value(true);

    // Both quantity bars put Max at zero, so this empties the quantity whatever its last value.
    OnesVs.Value(OnesVs.Max());
    FracVs.Value(FracVs.Max());

    ServingsVs.Value(10);
    ServingsLbl.Caption("1");

    R_IngLst.Text("");
    R_IngLst.Clear();

    OkCmd.Enabled(true);
    NameTxt.Enabled(true);
    Addcmd.Enabled(true);
    Label24.Caption("");
    Label23.Caption("");
    Label21.Caption("");
    Label3.Visible(true);

    // The program-wide flags are reset here as well, so a recipe being edited is left behind once
    // this screen starts over.
    Calc_Servings = 1;
    app.Editing_Recipe = false;
    app.Servings_Applied = 1;
    // The scroll bar may already have stood at one serving, so its handler did not say so.
    app.Servings_Chosen = 1;
    Save_In_Progress = false;
    // Emptied, so no serving base or replacement target from the previous recipe carries into the
    // next one.
    servingsBase_.reset();
    replaceOnSave_.reset();

    FlashTmr.Enabled(false);
    FlashImg.Visible(false);
    LblPress.Visible(false);

    // A fresh recipe counts as unsaved, and Show_Save_Status puts that on this screen's indicator.
    app.Changes_Saved = false;
    app.Show_Save_Status();

    // IngLst may have been moved elsewhere; this returns it to the rectangle PositionFrame holds.
    IngLst.Move(PositionFrame.Left(), PositionFrame.Top(), PositionFrame.Width(), PositionFrame.Height());
}

void CalcFrm::cmdStartOver_Click() {
    // Reset clears Editing_Recipe too; afterwards the focus goes to the name box, ready for a new
    // recipe.
    app.Editing_Recipe = false;
    Reset();
    NameTxt.SetFocus();
}

bool CalcFrm::HoldsRecipe() const {
    // Text made only of spaces counts as empty, so a name of "   " with no lines and blank
    // directions holds no recipe.
    return !vb::Trim(NameTxt.Text()).empty() || InvisLst.ListCount() > 0 || !vb::Trim(DirectionsTxt.Text()).empty();
}

void CalcFrm::DirectionsTxt_Change() {
    // The record format cannot carry its own delimiters: such a character is refused as typed.
    const std::string& text = DirectionsTxt.Text();
    // FindDelimiter gives the index of a delimiter in the text, or a negative value when there is
    // none; that index goes into the message.
    if (const int d = grammar::FindDelimiter(text); d >= 0) {
        const long caret = DirectionsTxt.SelStart();
        std::string kept;
        long removedBeforeCaret = 0;
        // Each delimiter is dropped, and only those before the caret are counted: with the caret
        // at 6 and delimiters at indexes 1 and 7, the caret comes back at 5.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (grammar::kDelimiters.find(text[i]) != std::string_view::npos) {
                if (static_cast<long>(i) < caret) ++removedBeforeCaret;
            } else {
                kept += text[i];
            }
        }
        // The message is shown before the text is replaced, while the box still holds what was
        // typed.
        services::MsgBox(grammar::DelimiterMessage("directions", d), services::vbExclamation, "Directions");
        DirectionsTxt.Text(kept);  // runs this handler again, which marks the change
        // The caret is set after the handler has run again, since replacing the text can move it.
        DirectionsTxt.SelStart(caret - removedBeforeCaret);
        return;
    }
    // Only text with no delimiter reaches here, so the refused keystroke itself never marks the
    // work unsaved.
    app.Changes_Saved = false;
    app.Show_Save_Status();
}

void CalcFrm::StatusImg_Click() {
    services::MsgBox("This box lets you know if the changes to your work have been saved or not.",
                     services::vbInformation, "");
}

}  // namespace recipe
