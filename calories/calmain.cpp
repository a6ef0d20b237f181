// The main window's design: controls, menus and the wiring of their events.
#include "calories/calmain.h"

#include "calories/Calories.h"
#include "calories/pictures.h"

namespace calories {

namespace {

// Background of the "  This Food" heading, set on Label24 at the end of LayoutPanel.
constexpr vb::Long kPanelGrey = 0xE0E0E0;

// Rows of the nutrient panel, relative to the top of a column frame.
constexpr vb::Single kHeadTop = 210;
// The row constants are in twips from a column frame's top: row k starts at kFirstRow + k *
// kRowPitch, so rows 0 to 5 start at 540, 840, ... 2040 and each is 45 twips shorter than the
// pitch.
constexpr vb::Single kFirstRow = 540;
constexpr vb::Single kRowPitch = 300;
constexpr vb::Single kRowHeight = 255;
constexpr vb::Single kPanelTop = 4500;
// 540 + 6 * 300 + 60 = 2400, so the sixth row (2040 to 2295) fits with room to spare; the panel
// ends at 4500 + 2400 = 6900, above the status bar at 7245.
constexpr vb::Single kPanelHeight = kFirstRow + 6 * kRowPitch + 60;

// Nutrient order for the whole panel: index k picks the same nutrient in lblNutrient, Label21,
// Label22, Label23, DayPercent, DayBar, Label51 and Label50.
constexpr std::array<std::string_view, 6> kNutrientNames = {"Calories", "Total Fat", "Cholesterol",
                                                              "Fiber",    "Carbohydrate", "Protein"};

}  // namespace

// Events are assigned with "=", so a handler set by a later Wire step replaces any handler set
// earlier for the same event.
calmain::calmain(Calories& app) : forms::Form("calmain"), app(app) {
    Layout();
    LayoutPanel();
    LayoutMenus();
    Wire();
    WireHints();
    WireDatabase();
    WirePeriod();
    WireCommands();
}

// k runs from 0 to 5 in kNutrientNames order; Label38, not Label21, is the sixth row because the
// controls are separate labels, not a control array. The pointer table is rebuilt on each call.
forms::Label& calmain::DayPercent(int k) {
    forms::Label* labels[6] = {&Label16, &Label17, &Label18, &Label19, &Label20, &Label38};
    return *labels[k];
}

// Same index rule as DayPercent: Label10 to Label15 are the bars for nutrients 0 to 5.
forms::Label& calmain::DayBar(int k) {
    forms::Label* bars[6] = {&Label10, &Label11, &Label12, &Label13, &Label14, &Label15};
    return *bars[k];
}

void calmain::Layout() {
    Caption("Vantorel by Lumbreck");
    // With no "program" picture the form keeps whatever icon it already had.
    if (const auto icon = ProgramPicture("program")) Icon(*icon);
    BorderStyle(forms::vbFixedSingle);
    MaxButton(false);
    ClientSize(9570, 7560);
    Move(1200, 600);

    // The diet period: start and end date, the day scroll bar and "Menu  Day n of m".
    Label43.Caption("Start:").Alignment(forms::vbRightJustify).Move(0, 45, 540, 225);
    Label42.Caption("").BackColor(forms::vbWhite).BorderStyle(forms::vbFixedSingle).Move(600, 15, 1140, 270);
    Command17.Caption("...").ToolTipText("Set the start date").Move(1770, 15, 330, 270);
    Label45.Caption("End:").Alignment(forms::vbRightJustify).Move(2160, 45, 480, 225);
    Label44.Caption("").BackColor(forms::vbWhite).BorderStyle(forms::vbFixedSingle).Move(2700, 15, 1140, 270);
    Command18.Caption("...").ToolTipText("Set the end date").Move(3870, 15, 330, 270);
    // The day scroll bar starts with range 0 to 1 and value 0; a step of one moves a single day
    // either way.
    HScroll1.Min(0).Max(1).Value(0).SmallChange(1).LargeChange(1).Move(4440, 15, 3240, 270);
    HScroll1.AccessibleName("Menu day");
    Label46.Caption("Menu  Day").Alignment(forms::vbRightJustify).Move(7740, 45, 810, 225);
    // AutoSize lets the bold day number widen past its 120-twip start when it has more digits.
    Label47.Caption("").AutoSize(true).FontBold(true).Move(8800, 45, 120, 225);
    Label49.Caption("of").Alignment(forms::vbCenter).Move(8940, 45, 240, 225);
    Label48.Caption("").FontBold(true).Move(9180, 45, 375, 225);

    // Toolbar: sixteen square buttons in one row.
    // Each shows its picture; a short caption stands in when the picture is missing.
    struct Tool {
        forms::CommandButton* button;
        const char* icon;
        const char* caption;
        const char* tip;
    };
    // Order here is toolbar order: button i sits at left = i * 580, so the sixteenth (Exit) starts
    // at 8700 and ends at 9275, inside the 9570 client width.
    const Tool tools[] = {
        {&Command2, "newday", "New", "New day"},
        {&Command3, "openday", "Open", "Open day"},
        {&Command4, "saveday", "Save", "Save day"},
        {&Command5, "printday", "Print", "Print day"},
        {&Command9, "deletefood", "Delete", "Delete food from meal"},
        {&Command7, "findfood", "Find", "Find food"},
        {&Command16, "moresearch", "Search", "More search options"},
        {&Command8, "addpersonal", "Add", "Add food to personal group"},
        {&Command20, "opengroup", "Group", "Open personal food group"},
        {&Command1, "showpersonal", "Show", "Show personal food group"},
        {&Command19, "clearall", "Clear", "Clear all days"},
        {&Command6, "tray", "Tray", "Hide in system tray"},
        {&Command10, "goals", "Goals", "Caloric needs and nutrient requirements"},
        {&Command14, "", "FAQ", "Questions and answers"},
        {&Command15, "metric", "Metric", "Metric conversion"},
        {&Command13, "exit", "Exit", "Exit"},
    };
    vb::Single left = 0;
    for (const auto& t : tools) {
        t.button->ToolTipText(t.tip).Move(left, 300, 575, 575);
        // An empty icon name skips the picture lookup, so that button (FAQ) always gets its text
        // caption.
        const auto picture = *t.icon ? ProgramPicture(t.icon) : std::nullopt;
        if (picture)
            t.button->Caption("").Picture(*picture);
        else
            t.button->Caption(t.caption).FontSize(7.5f);
        // 580 is the 575-twip button plus a 5-twip gap.
        left += 580;
    }

    // Foods: the group list (the find box covers it while shown) and the food list.
    Combo1.Style(forms::vbComboDropdownList).Sorted(true).Move(120, 960, 3855, 315);
    // The lists have no label beside them: a screen reader is told what they hold.
    Combo1.AccessibleName("Food group");
    // None of these names are shown on screen; they are set only as accessible names.
    List1.AccessibleName("Foods");
    Text1.AccessibleName("Find food by name");
    Combo2.AccessibleName("Meal");
    List2.AccessibleName("Foods in the meal");
    // The find box sits on Combo1's place but is narrower (3135 against 3855), leaving 720 twips
    // for its O&K button at 3255.
    Text1.Visible(false).Move(120, 960, 3135, 315);
    Command12.Caption("O&K").Visible(false).Move(3255, 960, 720, 315);
    // Tab reaches the find box at the group list's place, before the food list, whose focus hides it.
    Text1.TabIndex(List1.TabIndex());
    // Text1's index is set first, so the find box comes before its O&K button and both come before
    // the food list.
    Command12.TabIndex(List1.TabIndex());
    List1.Sorted(true).ForeColor(forms::vbBlue).BackColor(forms::vbWhite);
    List1.Move(120, 1350, 3855, 3030);

    // The send button between the two lists.
    Command11.Caption(">>").FontBold(true).AccessibleName("Send selected food to meal list").Move(4050, 2520, 420, 630);

    // Meals: the meal list of the current day, in a fixed-pitch font so the servings line up.
    Combo2.Style(forms::vbComboDropdownList).Move(4545, 960, 4905, 315);
    // Sorted keeps the meal list in text order regardless of the order foods are sent.
    List2.Sorted(true).BackColor(forms::vbWhite).FontName("Courier New").FontSize(8.25f).Move(4545, 1350, 4905, 3030);

    // Hidden detail of the last food picked from the database, beyond the client area.
    vb::Single top = 960;
    // Seven labels one row apart from top 960 (the last at 2760), all at left 9800, past the
    // 9570-wide client area, so they hold values without being seen.
    for (forms::Label* l : {&Label26, &Label27, &Label28, &Label29, &Label31, &Label39, &Label30}) {
        l->Caption("").Move(9800, top, 1200, 255);
        top += 300;
    }

    // Also at 9800, outside the client area, like the hidden food labels.
    picNotifier.Move(9800, 3300, 480, 480);

    // The date panel takes the width its text needs, so it always shows whole.
    sbStatusBar.AddPanel().AutoSize(1).Width(4800).Announced(true);  // hints, and what was done
    // Middle panel: fixed 2200 twips, no AutoSize set.
    sbStatusBar.AddPanel().Width(2200);
    sbStatusBar.AddPanel().AutoSize(2).Width(2400);
    // Full client width along the bottom: 7245 + 315 = 7560, the client height.
    sbStatusBar.Move(0, 7245, 9570, 315);
}

void calmain::LayoutPanel() {
    // Rows are measured from a frame's top, so labels placed on the form itself must add
    // kPanelTop.
    auto rowTop = [](int k) { return kFirstRow + static_cast<vb::Single>(k) * kRowPitch; };

    // At 4500 + 210 the "Nutrient" heading lines up with each column heading placed at kHeadTop
    // inside its frame.
    Label1.Caption("Nutrient").FontBold(true).Move(120, kPanelTop + kHeadTop, 1320, kRowHeight);
    // The names are on the form, not in a frame, hence kPanelTop plus the row top plus 15; row 0
    // lands at 4500 + 540 + 15 = 5055.
    for (int k = 0; k < 6; ++k)
        lblNutrient[k].Caption(std::string(kNutrientNames[static_cast<std::size_t>(k)]))
            .Move(120, kPanelTop + rowTop(k) + 15, 1320, kRowHeight);

    // Each column is a frame spanning the panel height with a centred bold heading inset 60 twips
    // on each side.
    auto column = [&](forms::Frame& frame, forms::Label& head, std::string caption, vb::Single left,
                      vb::Single width) {
        frame.Caption("").Move(left, kPanelTop, width, kPanelHeight);
        head.Caption(std::move(caption)).FontBold(true).Alignment(forms::vbCenter).Move(60, kHeadTop, width - 120,
                                                                                         kRowHeight);
    };
    // The frames leave a 60-twip gap between them: Frame1 ends at 2760 and Frame2 starts at 2820,
    // and so on to Frame5, which ends at 9450.
    column(Frame1, Label24, "  This Food", 1440, 1320);
    column(Frame2, Label7, "This Meal", 2820, 1200);
    column(Frame3, Label8, " ToDay", 4080, 1200);
    column(Frame4, Label9, "% of Goal for Today", 5340, 2040);
    column(Frame5, Label41, "% of Goal for Period", 7440, 2010);
    Label24.BackColor(kPanelGrey).ForeColor(forms::vbBlue);

    // One pass fills row k of every column with the same y, so the columns stay aligned with the
    // nutrient names.
    for (int k = 0; k < 6; ++k) {
        const vb::Single y = rowTop(k);
        // Values start blank; inside 1320-wide Frame1 the 1020-wide label ends at 1140.
        Label21[k].Caption("").ForeColor(forms::vbBlue).Alignment(forms::vbRightJustify).Move(120, y, 1020, kRowHeight);
        Label22[k].Caption("").Alignment(forms::vbRightJustify).Move(120, y, 900, kRowHeight);
        Label23[k].Caption("").Alignment(forms::vbRightJustify).Move(120, y, 900, kRowHeight);
        // In the percent columns the number takes 60 to 780 and its bar starts at 840.
        DayPercent(k).Caption("").Alignment(forms::vbRightJustify).Move(60, y, 720, kRowHeight);
        // Bars start hidden and blank; only their width and colour set here.
        DayBar(k).Caption("").BackColor(0x80FFFF).Visible(false).Move(840, y, kBarWidth, kRowHeight);
        Label51[k].Caption("").Alignment(forms::vbRightJustify).Move(60, y, 720, kRowHeight);
        Label50[k].Caption("").BackColor(0xC0FFFF).Visible(false).Move(840, y, kBarWidth, kRowHeight);
    }
}

void calmain::LayoutMenus() {
    mnuFile.Caption("&File");
    mnuFileNew.Caption("&New Day").Shortcut("Ctrl+N");
    mnuFileOpen.Caption("&Open Day").Shortcut("Ctrl+O");
    mnuFileClose.Caption("&Close Day");
    mnuFileBar1.Caption("-");
    mnuFileSave.Caption("&Save Day").Shortcut("Ctrl+S");
    mnuFileSaveAs.Caption("Save &As...");
    mnudelete.Caption("&Delete selected food from Meal");
    mnuFileBar3.Caption("-");
    mnuFilePrint.Caption("&Print Day").Shortcut("Ctrl+P");
    mnuFileBar4.Caption("-");
    mnuFileExit.Caption("E&xit");

    mnutools.Caption("&Tools");
    mnuweight.Caption("&Desirable Weight Guide");
    mnucaloric.Caption("&Caloric Needs and Nutrient Requirements");

    mnuoptions.Caption("&Options");
    // The two Options entries start as period-goal checked and average-to-date unchecked.
    mnuperiod.Caption("&Show % of Goal for  Entire period").Checked(true);
    mnudate.Caption("&Show % Average of goal to current date").Checked(false);

    mnudatabase.Caption("&Database");
    mnuaddpersonal.Caption("Add &selected food from food list to Personal food group list");
    mnuHelpBar8.Caption("-");
    mnustartnew.Caption("C&reate new Personal Food group");
    mnuopenpersonal.Caption("&Open Personal food group");
    mnudeletepersonal.Caption("D&elete entry from personal food group list");
    mnuclear.Caption("&Clear Personal food group list");
    mnushowpersonal.Caption("S&how Personal Food group list");
    mnudisplay.Caption("Se&nd Food Personal Food Group to Lumbreck for display on Hompage");
    mnuHelpBar6.Caption("-");
    mnufind.Caption("&Find food in current food group");
    mnufindmore.Caption("&Go here for more search options");
    mnuHelpBar7.Caption("-");
    mnuaddmaindatabase.Caption("&Add entry to Personal or main database");
    mnudeletemaindatabase.Caption("&Delete entry from main database");

    mnuHelp.Caption("&Help");
    mnuHelpContents.Caption("&Contents");
    mnuHelpSearch.Caption("&Search For Help On...");
    mnuHelpBar1.Caption("-");
    mnuhomepage.Caption("&Go to Lumbreck homepage");
    mnuupdate.Caption("&Download Food update");
    mnuHelpAbout.Caption("&About Vantorel");

    // Hidden from the menu bar: this menu is only used as a pop-up.
    mnuservings.Caption("servings").Visible(false);
    forms::Menu* portions[9] = {&mnuonequarter, &mnuonehalf, &mnuthreequ, &mnuone, &mnuonefive,
                                &mnutwo,        &mnuthree,   &mnufour,    &mnufive};
    // Captions come from kPortions, so this array must list the menus in kPortions order; Wire
    // relies on the same order.
    for (std::size_t i = 0; i < 9; ++i) portions[i]->Caption(std::string(kPortions[i].caption));

    // Hidden from the menu bar, like the servings menu.
    mnuPopMenu.Caption("menu").Visible(false);
    mnuPopMenuShow.Caption("&show");
    mnuPopMenuBar.Caption("-");
    mnuPopMenuExit.Caption("E&xit");
}

void calmain::Wire() {
    Load = [this] { Form_Load(); };
    Unload = [this](vb::Integer& Cancel) { Form_Unload(Cancel); };
    MouseMove = [this](vb::Integer, vb::Integer, vb::Single, vb::Single) { Form_MouseMove(); };

    Combo1.Click = [this] { Combo1_Click(); };
    List1.Click = [this] { List1_Click(); };
    // A double-click on a food does what the ">>" button does.
    List1.DblClick = [this] { Command11_Click(); };
    List1.GotFocus = [this] { List1_GotFocus(); };
    List1.MouseDown = [this](vb::Integer Button, vb::Integer, vb::Single, vb::Single) { List1_MouseDown(Button); };
    Text1.Change = [this] { Text1_Change(); };
    Text1.GotFocus = [this] { Text1_GotFocus(); };
    Command12.Click = [this] { Command12_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    Command11.Click = [this] { Command11_Click(); };

    Combo2.Click = [this] { Combo2_Click(); };
    List2.Click = [this] { List2_Click(); };
    List2.GotFocus = [this] { List2_GotFocus(); };

    HScroll1.Change = [this] { HScroll1_Change(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    // Exit by button or menu goes through Unload, so Form_Unload runs either way.
    Command13.Click = [this] { forms::Unload(*this); };

    mnuFileOpen.Click = [this] { Command3_Click(); };
    mnuFileSave.Click = [this] { Command4_Click(); };
    // Save As and Save run the same handler.
    mnuFileSaveAs.Click = [this] { Command4_Click(); };
    mnuFileExit.Click = [this] { forms::Unload(*this); };
    mnushowpersonal.Click = [this] { Command1_Click(); };
    mnufind.Click = [this] { Command7_Click(); };
    mnuperiod.Click = [this] { mnuperiod_Click(); };
    mnudate.Click = [this] { mnudate_Click(); };

    // The goal and calculator windows.
    Command10.Click = [this] { app.ShowCaloricNeeds(); };
    // The goal, weight, FAQ and metric windows are opened through the application object rather
    // than by this form.
    mnucaloric.Click = [this] { app.ShowCaloricNeeds(); };
    mnuweight.Click = [this] { app.ShowWeight(); };
    Command14.Click = [this] { app.ShowQuestions(); };
    Command15.Click = [this] { app.ShowMetric(); };

    // The one-serving entry sends the food through Command11_Click, the same path as ">>".
    mnuone.Click = [this] { Command11_Click(); };
    forms::Menu* portions[9] = {&mnuonequarter, &mnuonehalf, &mnuthreequ, &mnuone, &mnuonefive,
                                &mnutwo,        &mnuthree,   &mnufour,    &mnufive};
    // Every other entry sends kPortions at its own index; the entry at index kOneServing is
    // skipped and keeps the handler it already had.
    for (std::size_t i = 0; i < 9; ++i)
        if (i != static_cast<std::size_t>(kOneServing))
            portions[i]->Click = [this, i] { SendFood(kPortions[i]); };
}

void calmain::WireHints() {
    struct HintOf {
        forms::Control* control;
        const char* text;
    };
    // Each control here gets one fixed hint for pointing at it; the food list is handled
    // separately below.
    const HintOf hints[] = {
        {&Command2, "Clear all meals in single meal mode"},
        {&Command3, "Open a saved day of Meals in single meal mode"},
        {&Command4, "Save current day of meals to disk,single meal mode only"},
        {&Command5, "Print current day of meals"},
        {&Command9, "Delete selected food from Meal"},
        {&Command7, "Find food in current food group"},
        {&Command16, "Click here for more search options "},
        {&Command8, "Add selected food from food list to Personal food group "},
        {&Command20, "Open Personal Food group"},
        {&Command1, "Show Personal Food group"},
        {&Command19, "Clear all meals and days in multiply day mode"},
        {&Command6, "Hide program in system tray"},
        {&Command10, " Go here to select your Caloric Needs and Nutrient Requirements"},
        {&Command14, " Answers to the most commonly asked questions "},
        {&Command15, " Metric Conversion Calculator"},
        {&Command13, "Exit Program"},
        {&Command11, "Send selected food  to meal list"},
        {&List2, "Your current meal is displayed here"},
    };
    for (const auto& h : hints) {
        // Copied into a std::string so the lambda carries the text by value.
        std::string text = h.text;
        h.control->MouseMove = [this, text](vb::Integer, vb::Integer, vb::Single, vb::Single) { Hint(text); };
    }
    // The food list's hint comes from its own handler instead of a fixed text.
    List1.MouseMove = [this](vb::Integer, vb::Integer, vb::Single, vb::Single) { List1_MouseMove(); };
}

// The hints' panel: what stands there is whatever the user pointed at or what a command did last.
void calmain::Hint(std::string_view text) { sbStatusBar.Panels(1).Text(std::string(text)); }

// Pointing at the bare form blanks the hint, so a control's hint stays only until the pointer
// reaches empty form space.
void calmain::Form_MouseMove() { Hint(""); }

}  // namespace calories
