/*
 * Lets the user find foods in the main table, either by a piece of the name or by one nutrient
 * measured against a threshold, and copy a found food into the personal group. Command1_Click
 * walks app.fooddata and, for each hit, sets searchIndex_ before calling nutrients(). That call
 * adds the name to List1 and stores the table index as the row's item data. List1_Click reads that
 * index back to fill the value labels and Label6. Command3_Click then builds a personal record
 * from those labels, so a food must be clicked in the list before it can be copied.
 */
#include "calories/foods/Search.h"

#include <array>
#include <optional>

#include "calories/Calories.h"
#include "calories/foods/foodentry.h"
#include "calories/pictures.h"
#include "platform/core/convert.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/services/dialogs.h"

namespace calories {

namespace {

constexpr vb::Long kGrey = 0xC0C0C0;  // the window's own colour: a box out of use

constexpr std::array<const char*, 6> kNutrientOptions = {"Calories", "TotalFat",     "Cholesterol",
                                                         "Fiber",    "Carbohydrate", "Protein"};
constexpr std::array<const char*, 6> kHeadings = {"Calorie", "Fat", "Chole", "Fiber", "Carb", "Protein"};

// Maps an Option1 index to a field: 1 to 5 pick calories through carbohydrate, and every other
// value, 6 included, gives protein. Search uses the index 1 to 6 of the checked option, and
// List1_Click uses k + 1.
vb::Long Nutrient(const FoodItem& f, int k) {
    switch (k) {
    case 1: return f.calories;
    case 2: return f.fat;
    case 3: return f.cholesterol;
    case 4: return f.fiber;
    case 5: return f.carbohydrate;
    default: return f.protein;
    }
}

}  // namespace

// Trims the text, then upper-cases its first character and lower-cases the rest, so "  bEEF stew "
// becomes "Beef stew". Text that is empty or all blanks is returned as given, not trimmed.
std::string ProperString(std::string_view text) {
    const std::string trimmed = vb::Trim(text);
    if (trimmed.empty()) return std::string(text);
    return vb::UCase(trimmed.substr(0, 1)) + vb::LCase(trimmed.substr(1));
}

Search::Search(Calories& app) : forms::Form("Search"), app(app) {
    Caption("Search Options");
    BorderStyle(forms::vbFixedSingle).MaxButton(false);
    BackColor(kGrey);
    ClientSize(7875, 4470);

    // Left: what to search by, the name box and the thresholds.
    Frame1.Caption("Search by ").BackColor(kGrey).Move(120, 120, 2880, 1560);
    Option3.Caption("Food Name").BackColor(kGrey).Move(150, 300, 2580, 255);
    // The six nutrient options sit in two columns of three. k = 4 starts the right column at left
    // 1380 and top 660 + 285 * 0 = 660.
    for (int k = 1; k <= 6; ++k) {
        const vb::Single left = k <= 3 ? 150 : 1380;
        const vb::Single top = 660 + 285 * static_cast<vb::Single>((k - 1) % 3);
        Option1[k].Caption(kNutrientOptions[static_cast<std::size_t>(k - 1)]).BackColor(kGrey).Move(left, top, k <= 3 ? 1200 : 1440, 255);
    }
    Command1.Caption("Search").Default(true).Move(120, 1800, 1215, 375);
    Text1.AccessibleName("Food name to find").BackColor(forms::vbWhite).Move(120, 2295, 2880, 315);
    Frame2.Caption("").BackColor(kGrey).Move(120, 2760, 2880, 1155);
    Option2[0].Caption("Equal to or above").BackColor(kGrey).Move(150, 285, 1830, 255);
    Option2[1].Caption("Equal to or below ").BackColor(kGrey).Move(150, 735, 1830, 255);
    Text2[0].AccessibleName("Amount equal to or above").BackColor(forms::vbWhite).Move(2010, 255, 735, 315);
    Text2[1].AccessibleName("Amount equal to or below").Move(2010, 705, 735, 315);

    // Middle: the clicked food's values, the copy button and "O&K".
    for (int k = 0; k < 6; ++k) {
        const vb::Single top = 300 + 420 * static_cast<vb::Single>(k);
        Label5[k].Caption(kHeadings[static_cast<std::size_t>(k)]).BackColor(kGrey).Move(3120, top + 30, 690, 255);
        Label4[k].Caption("").Alignment(forms::vbRightJustify).BackColor(forms::vbWhite);
        Label4[k].BorderStyle(forms::vbFixedSingle).Move(3810, top, 720, 315);
    }
    Command3.Caption("").ToolTipText("Add entry to Personal Database").Move(3120, 3060, 575, 575);
    if (const auto picture = ProgramPicture("addpersonal")) Command3.Picture(*picture);
    else Command3.Caption("Add").FontSize(7.5f);
    Command2.Caption("O&K").Cancel(true).Move(3810, 3120, 720, 455);

    // Right: the foods found and the group of the clicked one.
    Label2.Caption("Foodname").FontBold(true).BackColor(kGrey).Move(4650, 120, 3105, 255);
    List1.Announced(true).Move(4650, 420, 3105, 3000);  // the hits
    Label3.Caption("Category:").FontBold(true).BackColor(kGrey).Move(4650, 3510, 3105, 255);
    Label1.Caption("").WordWrap(true).BackColor(kGrey).Move(4650, 3780, 3105, 495);
    // Holds the name of the clicked food; Command3_Click copies it into the personal record.
    Label6.Caption("Label6").Move(8100, 120, 3105, 255);

    // The title shows the add button's tooltip while the pointer is over that button, and turns
    // back to the form's title once the pointer is over the form.
    MouseMove = [this](vb::Integer, vb::Integer, vb::Single, vb::Single) { Caption("Search Options"); };
    Command3.MouseMove = [this](vb::Integer, vb::Integer, vb::Single, vb::Single) {
        Caption("Add entry to Personal Database");
    };
    Option1.On(&forms::OptionButton::Click, [this](vb::Integer Index) { Option1_Click(Index); });
    Option2.On(&forms::OptionButton::Click, [this](vb::Integer Index) { Option2_Click(Index); });
    Option3.Click = [this] { Option3_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    List1.Click = [this] { List1_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

// Searching by a nutrient takes the threshold boxes and their choice, and greys and disables the
// name box.
void Search::Option1_Click(vb::Integer) {
    Text1.Enabled(false).BackColor(kGrey);
    for (auto& box : Text2) box.Enabled(true);
    for (auto& option : Option2) option.Enabled(true);
}

// Only the colours change: the chosen bound's box turns white and the other turns grey, but both
// stay enabled.
void Search::Option2_Click(vb::Integer) {
    const bool above = Option2[0].Value();
    Text2[0].BackColor(above ? forms::vbWhite : kGrey);
    Text2[1].BackColor(above ? kGrey : forms::vbWhite);
}

void Search::Option3_Click() {
    Text1.BackColor(forms::vbWhite).Enabled(true);
    for (auto& option : Option2) option.Enabled(false);
    for (auto& box : Text2) box.BackColor(kGrey).Enabled(false);
}

// Must be called with searchIndex_ on a valid record. The stored item data lets a row find its
// record whatever its place in the list.
void Search::nutrients() {
    List1.AddItem(app.fooddata[static_cast<std::size_t>(searchIndex_)].name.str());
    List1.ItemData(List1.NewIndex(), searchIndex_);
}

// Hits come in table order. A threshold that is no number finds nothing and says so.
void Search::Command1_Click() {
    List1.Clear();
    Label1.Caption("");

    const std::string typed = Text1.Text();
    const std::string proper = ProperString(typed);

    int nutrient = 0;
    for (int k = 1; k <= 6; ++k)
        if (Option1[k].Value()) nutrient = k;
    // 0 means "equal to or above", 1 means "equal to or below", and -1 means no bound is chosen.
    const int bound = Option2[0].Value() ? 0 : Option2[1].Value() ? 1 : -1;

    std::optional<double> threshold;
    // A nutrient with a bound takes the threshold search. Otherwise only a checked name search
    // with typed text goes on, and every other choice leaves the cleared list empty.
    if (nutrient != 0 && bound != -1) {
        try {
            threshold = vb::CDbl(Text2[bound].Text());
        } catch (const vb::Error&) {
            services::MsgBox("Please enter a number beside \"" + vb::RTrim(Option2[bound].Caption()) + "\".",
                             services::vbOKOnly, kProgramTitle);
            return;
        }
    } else if (!Option3.Value() || typed.empty()) {
        return;  // an incomplete choice, or no name to look for
    }

    const int count = static_cast<int>(app.fooddata.size());
    for (searchIndex_ = 0; searchIndex_ < count; ++searchIndex_) {
        const FoodItem& f = app.fooddata[static_cast<std::size_t>(searchIndex_)];
        if (f.deleted == 1) continue;
        bool hit;
        if (threshold) {
            const double value = Nutrient(f, nutrient);
            // Both bounds include the threshold itself: a threshold of 200 "above" finds a food of
            // exactly 200.
            hit = bound == 0 ? value >= *threshold : value <= *threshold;
        } else {
            const std::string_view name = f.name.view();
            // The match is case-sensitive, so both spellings are tried. Typing "beef" matches
            // "Beef stew" through the proper form and "ground beef" as typed.
            hit = name.find(proper) != std::string_view::npos || name.find(typed) != std::string_view::npos;
        }
        if (hit) nutrients();
    }
}

void Search::List1_Click() {
    const int selected = List1.ListIndex();
    if (selected == -1) return;
    const int index = static_cast<int>(List1.ItemData(selected));
    // Rejects an item-data index that falls outside the current food table.
    if (index < 0 || index >= static_cast<int>(app.fooddata.size())) return;
    const FoodItem& f = app.fooddata[static_cast<std::size_t>(index)];
    Label1.Caption(f.group.str());
    Label6.Caption(f.name.str());
    for (int k = 0; k < 6; ++k) Label4[k].Caption(std::to_string(Nutrient(f, k + 1)));
}

void Search::Command3_Click() {
    if (List1.ListIndex() == -1) {
        services::MsgBox("Please Select a food first", services::vbOKOnly, kProgramTitle);
        return;
    }
    std::array<vb::Long, 6> values{};
    // The values come back from the label captions, and a caption that is no whole number counts
    // as 0.
    for (int k = 0; k < 6; ++k) values[static_cast<std::size_t>(k)] = WholeOrZero(Label4[k].Caption());
    // A negative result means the food was not added, so the selection is kept. On success the
    // selection is cleared.
    if (app.AppendFoodItem(app.personaldata, PersonalFood(Label6.Caption(), values)) < 0) return;
    List1.ListIndex(-1);
}

void Search::Command2_Click() { forms::Unload(*this); }

}  // namespace calories
