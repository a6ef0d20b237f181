// What each page of the wizard checks and stores, and the handling of its input controls.
#include "platform/core/convert.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/services/dialogs.h"
#include "recipe/Recipe.h"
#include "recipe/ingredients/frmIngrediant.h"
#include "recipe/store/grammar.h"
#include "recipe/ingredients/ingentry.h"
#include "recipe/nutrition.h"

namespace recipe {

namespace {

// Line break for message box text; two in a row leave a blank line between the parts of a message.
constexpr const char* kCrLf = "\r\n";
// The largest figure each kind of field of the store holds as entered: a Long any whole number
// up to its end, a Single every whole number only up to 2^24 (beyond, it keeps another number, and
// the screens that show it work it out as Longs that cannot hold its multiples).
constexpr double kLongMax = 2147483647.0;
// NumberOf turns away anything above this before it reaches a Single, so a figure such as 16777217
// is refused instead of being stored as a different number.
constexpr double kSingleExact = 16777216.0;

// A unit field as a word: without its padding (blanks, or NULs of a field never written).
std::string Word(std::string_view field) {
    while (!field.empty() && field.back() == '\0') field.remove_suffix(1);
    // NULs are stripped from the end first and blanks trimmed after, so "Cups\0\0" becomes "Cups",
    // and an all-NUL field becomes an empty word.
    return vb::Trim(field);
}

// A percent of a daily value as a whole number, halves to even; never out of range.
std::string Percent(double value, double daily) {
    // Callers put their own sign back, some with a space before it and some without, so the one
    // PercentText ends with is dropped here.
    std::string t = PercentText(value, daily);
    t.pop_back();  // its "%"
    return t;
}

// The quantity of a measure: the whole box's number plus the fractional part.
Single Quantity(const forms::TextBox& ones, Single part) {
    // An empty whole box counts as 0, which is how a lone fraction gets its value: WholeChanged
    // blanks the box when the bar is at 0 in fraction mode, so "" plus 0.5 gives 0.5.
    const std::string whole = ones.Text().empty() ? std::string("0") : ones.Text();
    try {
        // The whole part and the fraction are added as doubles and the sum made a Single, so "2"
        // with a part of 0.25 gives 2.25.
        return vb::CSng(static_cast<double>(vb::CSng(whole)) + part);
    } catch (const vb::Error&) {
        return 0;  // the box is read-only; a text that is no number counts as nothing entered
    }
}

// Record delimiters cannot be stored: a box that got one loses it, with a message. True when the
// text was changed (its Change has then run again with the clean text).
bool RefuseDelimiters(forms::TextBox& box, std::string_view what) {
    const std::string& text = box.Text();
    const int d = grammar::FindDelimiter(text);
    if (d < 0) return false;
    // The caret is read before the text is replaced, since setting the text moves it.
    const long caret = box.SelStart();
    std::string kept;
    long removedBeforeCaret = 0;
    // Delimiters before the caret are counted so that the caret stays after the same character: a
    // 5-character text with one delimiter at index 1 and the caret at 5 keeps 4 characters and
    // puts the caret at 4.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (grammar::kDelimiters.find(text[i]) == std::string_view::npos) kept += text[i];
        else if (static_cast<long>(i) < caret) ++removedBeforeCaret;
    }
    // The message shows before the text is changed, so it names the delimiter that was found.
    services::MsgBox(grammar::DelimiterMessage(what, d), services::vbExclamation, "There's a Problem");
    box.Text(kept);
    box.SelStart(caret - removedBeforeCaret);
    return true;
}

}  // namespace

// New ingredient: the page number passed in is the one checked and, on refusal, stepped back.
void frmIngrediant::WizSteps(Integer& step) { Steps(step, false); }

// Editing: the page is checked, but CurrentStep is the counter that is marked or stepped back.
void frmIngrediant::EditWizSteps(Integer& step) { Steps(step, true); }

// Clears the page's done flag and steps the counter back by one; a counter outside StepDone's
// range is only decremented.
void frmIngrediant::RefuseStep(Integer& step, bool editing) {
    // A handed-over ingredient is processed step by step while CurrentStep stays where it is.
    Integer& s = editing ? CurrentStep : step;
    if (s >= 0 && s < static_cast<Integer>(StepDone.size())) StepDone[static_cast<std::size_t>(s)] = false;
    --s;
}

// Trims the box, checks it with IsNutrientNumber, converts it and compares it with the limit; on
// either failure the false from RefuseNumber is passed back, so callers can test the result
// directly.
bool frmIngrediant::NumberOf(forms::TextBox& box, const char* field, double limit, double& value) {
    const std::string text = vb::Trim(box.Text());
    if (!entry::IsNutrientNumber(text))
        return RefuseNumber(box, std::string(field) + " must be a number equal to or greater than zero.");
    value = vb::CDbl(text);
    if (value > limit)
        return RefuseNumber(box, std::string(field) + " is too large a number.  The largest that can be stored is " +
                                     vb::CStr(static_cast<vb::Long>(limit)) + ".");
    return true;
}

// Reports the problem, turns Next off and puts the focus back in the box; the result is always
// false.
bool frmIngrediant::RefuseNumber(forms::TextBox& box, const std::string& problem) {
    services::MsgBox(problem + kCrLf + kCrLf + "Please enter it again.", services::vbInformation,
                     "Please enter only number values");
    cmdNext.Enabled(false);
    FocusTo(box);
    return false;
}

// A "0" in either box is blanked in the box itself, not only in the label: ones "0", fraction
// "1/2" and unit "cup" give " 1/2 cup", with its leading space.
std::string frmIngrediant::FractionsLabel(forms::TextBox& ones, forms::TextBox& frac, const std::string& unit) {
    if (frac.Text() == "0") frac.Text("");
    if (ones.Text() == "0") ones.Text("");
    return ones.Text() + " " + frac.Text() + " " + unit;
}

// One handler per page, in page order; each checks and stores its page's input.
void frmIngrediant::Steps(Integer& step, bool editing) {
    using Page = void (frmIngrediant::*)(Integer& step, bool editing);
    // The position of each handler is its page number, so the table must follow the wizard's page
    // order.
    static constexpr Page pages[kSteps] = {
        &frmIngrediant::NameStep,          &frmIngrediant::FirstUnitStep,      &frmIngrediant::FirstQuantityStep,
        &frmIngrediant::SecondUnitStep,    &frmIngrediant::SecondQuantityStep, &frmIngrediant::CaloriesStep,
        &frmIngrediant::FatStep,           &frmIngrediant::CholesterolStep,    &frmIngrediant::SodiumStep,
        &frmIngrediant::CarbsStep,         &frmIngrediant::ProteinStep,
    };
    // A step outside the table does nothing.
    if (step >= 0 && step < kSteps) (this->*pages[step])(step, editing);
}

// Marks the page done; when editing, CurrentStep names the page rather than step.
void frmIngrediant::StepAccepted(Integer step, bool editing) {
    const Integer s = editing ? CurrentStep : step;
    if (s >= 0 && s < static_cast<Integer>(StepDone.size())) StepDone[static_cast<std::size_t>(s)] = true;
}

void frmIngrediant::RefuseQuantity(Integer& step, bool editing) {
    services::MsgBox("The quantity must be greater than zero.  Please enter it again.", services::vbExclamation,
                     "Error");
    cmdNext.Enabled(false);
    RefuseStep(step, editing);
}

void frmIngrediant::NameStep(Integer& step, bool editing) {
    const std::string& name = txtName.Text();
    // The length and empty-name checks apply only to a new ingredient; the length is counted in
    // bytes of the text.
    if (!editing && (name.size() > 60 || vb::Trim(name).empty())) {
        services::MsgBox(std::string("60 letters is the maximum for the ") + kCrLf + "name of the ingrediant." +
                             kCrLf + kCrLf + "Or you did not enter anything, the " + kCrLf +
                             "ingrediant must have a name." + kCrLf + kCrLf + "Please enter it again.",
                         services::vbInformation, "There's a Problem");
        // The counter is stepped back directly, so StepDone is left as it was, and the box is
        // emptied for a fresh entry.
        --step;
        txtName.Text("");
        cmdNext.Enabled(false);
        FocusTo(txtName);
        return;
    }
    NewIng.Name = name;
    lblName.Caption(name);
    // Back becomes available once the wizard moves forward past the name page.
    if (!editing && GoingForward) cmdBack.Enabled(true);
    StepAccepted(step, editing);
}

void frmIngrediant::FirstUnitStep(Integer& step, bool editing) {
    if (editing) return;  // the hand-over has set the unit
    // The stored unit is kept without its padding, so later pages and labels see the bare word.
    NewIng.Unit1 = Word(NewIng.Unit1.view());
    lblDialog[2].Caption(std::string("  Now enter the") + " number of " + Word(NewIng.Unit1.view()) +
                         " in this item.");
    // Back is turned off when the wizard arrives at this page moving backwards.
    if (!GoingForward) cmdBack.Enabled(false);
    StepAccepted(step, editing);
}

void frmIngrediant::FirstQuantityStep(Integer& step, bool editing) {
    // A quantity page already accepted once gets Next back on re-entry.
    if (StepDone[2]) cmdNext.Enabled(true);
    NewIng.Qty1 = Quantity(txtOnes, Frac1);
    // Zero covers both a 0 entered and a text that is no number, since Quantity returns 0 for
    // either.
    if (NewIng.Qty1 == 0) return RefuseQuantity(step, editing);
    const std::string unit = Word(NewIng.Unit1.view());
    // Option 0 is fraction mode (it is the one passed as fractions to the spinner handlers), so
    // the label repeats the boxes; in decimal mode 1.5 cups reads "1.5 cup".
    if (optForD[0].Value()) lbl1M.Caption(FractionsLabel(txtOnes, txtFrac, unit));
    else lbl1M.Caption(vb::CStr(NewIng.Qty1) + " " + unit);
    StepAccepted(step, editing);
}

void frmIngrediant::SecondUnitStep(Integer& step, bool editing) {
    if (editing) return;
    NewIng.Unit2 = Word(NewIng.Unit2.view());
    lblDialog[4].Caption(std::string("  Now enter the") + " number of " + Word(NewIng.Unit2.view()) +
                         " in this item.");
    StepAccepted(step, editing);
}

void frmIngrediant::SecondQuantityStep(Integer& step, bool editing) {
    const std::string unit = Word(NewIng.Unit2.view());
    // The unit is empty when the None option was chosen, since opt2ndM_Click then clears Unit2.
    if (unit.empty()) {
        // No second measure: its quantity is 0 whatever the page's spinners were left at.
        NewIng.Qty2 = 0;
        lbl2M.Caption("");
    } else {
        NewIng.Qty2 = Quantity(txtOnes2, Frac2);
        // When editing, a zero second quantity is accepted.
        if (!editing && NewIng.Qty2 == 0) return RefuseQuantity(step, editing);
        if (optForD2[0].Value()) lbl2M.Caption(FractionsLabel(txtOnes2, txtFrac2, unit));
        else lbl2M.Caption(vb::CStr(NewIng.Qty2) + " " + unit);
    }
    // The calories box takes the focus only when moving forward.
    if (GoingForward) FocusTo(txtCal);
    StepAccepted(step, editing);
}

void frmIngrediant::CaloriesStep(Integer& step, bool editing) {
    double cal = 0;
    if (!NumberOf(txtCal, "Calories", kSingleExact, cal)) return RefuseStep(step, editing);
    // CLng rounds halves to even, so 120.5 is stored as 120 and 121.5 as 122; the whole result is
    // exact in a Single because the limit is 2^24.
    NewIng.Cal = static_cast<Single>(vb::CLng(cal));
    lblCals.Caption(vb::Trim(txtCal.Text()));
    if (GoingForward) FocusTo(txtFat);
    StepAccepted(step, editing);
}

void frmIngrediant::FatStep(Integer& step, bool editing) {
    double fat = 0, sat = 0;
    // As fat calories or as grams, the figure is kept as grams in a Single.
    if (!NumberOf(txtFat, "Fat", kSingleExact, fat) ||
        !NumberOf(txtSatFat, "Saturated Fat", kSingleExact, sat))
        return RefuseStep(step, editing);
    // Option 0 means the figure is fat calories: 90 calories become 10 grams, shown as "10.0g".
    if (optFatCals[0].Value()) {
        lblFCals.Caption(txtFat.Text());
        // The figure is rounded to a Single before dividing, so it matches the value that would be
        // stored as grams.
        NewIng.Fat = static_cast<Single>(static_cast<double>(static_cast<Single>(fat)) / 9);
        lblFg.Caption(vb::Format(NewIng.Fat, "#####.0") + "g");
    } else {
        // Grams shown as calories: 2.5 g gives 22.5, which CLng rounds to 22.
        lblFCals.Caption(vb::CStr(vb::CLng(static_cast<double>(static_cast<Single>(fat)) * 9)));
        NewIng.Fat = static_cast<Single>(fat);
        lblFg.Caption(vb::Trim(txtFat.Text()) + "g");
    }
    NewIng.SatFat = static_cast<Single>(sat);
    lblSFg.Caption(vb::CStr(NewIng.SatFat) + "g");
    lblSFP.Caption(Percent(NewIng.SatFat, kDailySatFat) + "%");
    lblFP.Caption(Percent(NewIng.Fat, kDailyFat) + " %");
    FocusTo(txtChol);
    StepAccepted(step, editing);
}

void frmIngrediant::CholesterolStep(Integer& step, bool editing) {
    double chol = 0;
    // Cholesterol is stored as a Long, so its limit is the Long's largest value, and it is rounded
    // to a whole number.
    if (!NumberOf(txtChol, "Cholesterol", kLongMax, chol)) return RefuseStep(step, editing);
    lblCg.Caption(txtChol.Text() + "mg");
    NewIng.Chol = vb::CLng(chol);
    FocusTo(txtSodium);
    lblCP.Caption(Percent(NewIng.Chol, kDailyChol) + " %");
    StepAccepted(step, editing);
}

void frmIngrediant::SodiumStep(Integer& step, bool editing) {
    double sodium = 0;
    if (!NumberOf(txtSodium, "Sodium", kSingleExact, sodium)) return RefuseStep(step, editing);
    lblSg.Caption(txtSodium.Text() + "mg");
    // Rounded to a whole number like calories, then kept in a Single.
    NewIng.Sodium = static_cast<Single>(vb::CLng(sodium));
    FocusTo(txtTotalCarbs);
    lblSP.Caption(Percent(NewIng.Sodium, kDailySodium) + " %");
    StepAccepted(step, editing);
}

void frmIngrediant::CarbsStep(Integer& step, bool editing) {
    double carbs = 0, fiber = 0;
    if (!NumberOf(txtTotalCarbs, "Total Carbohydrates", kSingleExact, carbs) ||
        !NumberOf(txtFiber, "Fiber", kSingleExact, fiber))
        return RefuseStep(step, editing);
    lblTCg.Caption(txtTotalCarbs.Text() + "g");
    NewIng.TotalCarbs = static_cast<Single>(carbs);
    NewIng.Fiber = static_cast<Single>(fiber);
    lblTFP.Caption(Percent(NewIng.Fiber, kDailyFiber) + "%");
    lblTFg.Caption(vb::CStr(NewIng.Fiber) + "g");
    FocusTo(txtProtein);
    lblTCP.Caption(Percent(NewIng.TotalCarbs, kDailyCarbs) + " %");
    StepAccepted(step, editing);
}

void frmIngrediant::ProteinStep(Integer& step, bool editing) {
    double protein = 0;
    if (!NumberOf(txtProtein, "Protein", kSingleExact, protein)) return RefuseStep(step, editing);
    lblPg.Caption(txtProtein.Text() + "g");
    NewIng.Protein = static_cast<Single>(protein);
    StepAccepted(step, editing);
}

bool frmIngrediant::CheckIt(std::string& S) {
    // The trim changes only the caller's copy; an empty text is refused without a message.
    S = vb::Trim(S);
    if (S.empty()) return false;
    const bool result = entry::IsNutrientNumber(S);
    // A lone "." is refused quietly, since it may be the start of a number such as .5.
    if (!result && S != ".")
        services::MsgBox(std::string("Enter only numbers. Equal to or greater") + " than zero.",
                         services::vbInformation, "Please enter only number values");
    return result;
}

// Cleans both units, stores them back, then derives the measure kind from the pair.
void frmIngrediant::Volume_Weight() {
    const std::string u1 = Word(NewIng.Unit1.view());
    const std::string u2 = Word(NewIng.Unit2.view());
    NewIng.Unit1 = u1;
    NewIng.Unit2 = u2;
    NewIng.MeasureKind = entry::MeasureKindOf(u1, u2);
}

// The index of the first option that is set, or -1 when none is.
int frmIngrediant::FirstUnitChosen() const {
    for (int i = 0; i < optUnits.Count(); ++i)
        if (optUnits[i].Value()) return i;
    return -1;
}

int frmIngrediant::SecondUnitChosen() const {
    for (int i = 0; i < opt2ndM.Count(); ++i)
        if (opt2ndM[i].Value()) return i;
    return -1;
}

void frmIngrediant::EnableSecondOptions() {
    const int first = FirstUnitChosen();
    // Only the options below None are set, each by whether SecondOptionEnabled allows it with the
    // first unit chosen; -1 is passed when no first unit is set.
    for (int i = 0; i < entry::kNoneOption; ++i) opt2ndM[i].Enabled(entry::SecondOptionEnabled(first, i));
}

// ---- the input controls ----

void frmIngrediant::optUnits_Click(Integer Index) {
    // Clearing the box runs txtUnique_Change, which sets Unit1 to "" and turns Next on; that is
    // why Next is turned off and Unit1 assigned only after this line.
    txtUnique.Text("");
    if (Index == entry::kUniqueOption) {
        cmdNext.Enabled(false);
        picUnique.Visible(true);
        FocusTo(txtUnique);
        NewIng.UniqueMeasure = vb::True;
        // A measure of the user's own naming places no limit on the second unit, so every second
        // option is offered.
        for (int i = 0; i < entry::kNoneOption; ++i) opt2ndM[i].Enabled(true);
        return;
    }
    picUnique.Visible(false);
    NewIng.Unit1 = optUnits[Index].Caption();
    cmdNext.Enabled(true);
    NewIng.UniqueMeasure = vb::False;
    FocusTo(cmdNext);
    EnableSecondOptions();
}

void frmIngrediant::opt2ndM_Click(Integer Index) {
    if (Index == entry::kNoneOption) {
        cmdNext.Enabled(true);
        FocusTo(cmdNext);
        // An empty second unit is what SecondQuantityStep takes as no second measure.
        NewIng.Unit2 = "";
        return;
    }
    NewIng.Unit2 = opt2ndM[Index].Caption();
    cmdNext.Enabled(true);
    FocusTo(cmdNext);
}

void frmIngrediant::txtName_Change() {
    // After a refusal the Change that ran again with the clean text has already done the rest.
    if (RefuseDelimiters(txtName, "ingredient's name")) return;
    cmdNext.Enabled(true);
}

void frmIngrediant::txtUnique_Change() {
    if (RefuseDelimiters(txtUnique, "measure's name")) return;
    if (txtUnique.Text().size() > 30) {
        services::MsgBox(std::string("30 letters is the maximum for the ") + kCrLf + "name of the ingrediant." +
                             kCrLf + kCrLf + "Please enter it again.",
                         services::vbInformation, "There's a Problem");
        // Emptying the box runs this handler again, which turns Next on; it is turned off after.
        txtUnique.Text("");
        cmdNext.Enabled(false);
        FocusTo(txtUnique);
        return;
    }
    cmdNext.Enabled(true);
    // Kept as typed; FirstUnitStep strips its padding.
    NewIng.Unit1 = txtUnique.Text();
}

void frmIngrediant::WholeChanged(const forms::VScrollBar& bar, forms::TextBox& box, bool fractions) {
    cmdNext.Enabled(true);
    // A lone fraction reads 1/2, not 0 1/2.
    box.Text(fractions && bar.Value() == 0 ? std::string() : vb::CStr(bar.Value()));
}

void frmIngrediant::FractionChanged(const forms::VScrollBar& bar, forms::TextBox& box, bool fractions, bool second,
                                    Single& part) {
    cmdNext.Enabled(true);
    const int v = bar.Value();
    if (fractions) {
        box.Text(std::string(entry::FractionText(v)));
        part = entry::FractionPart(v, second);
    } else {
        box.Text(vb::CStr(bar.Value()));
        // In decimal mode the bar gives tenths: 3 is shown as "3" and adds 0.3.
        part = vb::CSng(v / 10.0);
    }
}

void frmIngrediant::vsOnes_Change() { WholeChanged(vsOnes, txtOnes, optForD[0].Value()); }

void frmIngrediant::vsFrac_Change() { FractionChanged(vsFrac, txtFrac, optForD[0].Value(), false, Frac1); }

void frmIngrediant::optForD_Click(Integer Index) {
    vsFrac.Value(0);
    // Option 1 is decimal mode, which shows the decimal label.
    lblDecimal.Visible(Index == 1);
    // Called directly because setting the value to 0 runs no change handling when the bar is
    // already at 0; the box and Frac1 must still follow the new mode.
    vsFrac_Change();
}

void frmIngrediant::vsOnes2_Change() { WholeChanged(vsOnes2, txtOnes2, optForD2[0].Value()); }

void frmIngrediant::vsFrac2_Change() { FractionChanged(vsFrac2, txtFrac2, optForD2[0].Value(), true, Frac2); }

void frmIngrediant::optForD2_Click(Integer Index) {
    vsFrac2.Value(0);  // its change handling runs only when the value moves
    lblDecimal2.Visible(Index == 1);
}

void frmIngrediant::txtCal_Change() {
    std::string s = txtCal.Text();
    cmdNext.Enabled(CheckIt(s));
}

void frmIngrediant::txtFatOrSatFat_Change(forms::TextBox& changed) {
    // Both boxes are checked on every change, so Next is on only while both hold numbers; an
    // invalid box can bring a message from each check.
    forms::TextBox& other = &changed == &txtFat ? txtSatFat : txtFat;
    std::string a = changed.Text();
    std::string b = other.Text();
    const bool first = CheckIt(a);
    const bool second = CheckIt(b);
    cmdNext.Enabled(first && second);
}

void frmIngrediant::txtChol_Change() {
    std::string s = vb::Trim(txtChol.Text());
    cmdNext.Enabled(CheckIt(s));
}

void frmIngrediant::txtSodium_Change() {
    std::string s = txtSodium.Text();
    cmdNext.Enabled(CheckIt(s));
}

void frmIngrediant::txtCarbsOrFiber_Change(forms::TextBox& changed) {
    forms::TextBox& other = &changed == &txtTotalCarbs ? txtFiber : txtTotalCarbs;
    std::string a = changed.Text();
    std::string b = other.Text();
    const bool first = CheckIt(a);
    const bool second = CheckIt(b);
    cmdNext.Enabled(first && second);
}

void frmIngrediant::txtProtein_Change() {
    std::string s = txtProtein.Text();
    cmdNext.Enabled(CheckIt(s));
    // During an ingredient edit, every change to this last box also calls Take_Over_Edit.
    if (app.Editing_Ing) Take_Over_Edit();
}

void frmIngrediant::optFatCals_Click(Integer) {
    // A box on a page behind the one shown cannot take the focus.
    if (txtFat.Covered()) return;
    FocusTo(txtFat);
}

}  // namespace recipe
