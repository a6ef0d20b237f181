// Sending foods to the meals of a day, the meal list and the day's totals with their bars.
#include "program.h"

namespace {

using caltest::Food;
using caltest::Meal;
using caltest::Program;

// Each test starts in a one-day period (start and end Mar 09/26, 1 day, current day 1) with the
// default goals and five foods in the food file. The program is then open with the Beef group
// chosen, so List1 offers the beef foods.
class Meals : public Program {
protected:
    void SetUp() override {
        Program::SetUp();
        SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
        SetGoals();
        // Food takes the name, the kcal and the group, then the nutrient values in the order of
        // the six-label columns, as Sirloin's 500, 7, 56, 0, 0, 23 shows below. Big's 1073741824
        // kcal is 2^30, so two servings reach 2^31, one past the largest 32-bit Long, which the
        // out-of-range test relies on.
        WriteFoods({
            Food("Sirloin", 500, "Beef", 7, 56, 0, 0, 23),
            Food("Brisket", 300, "Beef", 5, 6, 7, 10, 1),
            Food("Water", 0, "Beverages , non - alcoholic"),
            Food("Big", 1073741824, "Beef", 7),
            Food("Oat bar", 120, "All Items Personal list", 4),
        });
        Open();
        ChooseGroup("Beef");
    }
    // Meal records and the bare List2 entries carry the food name padded to 40 characters, so
    // expectations compare against this padded form.
    std::string Name(const std::string& n) { return vb::FixedField(n, 40); }
};

TEST_F(Meals, DoubleClickSendsOneServing) {
    SendFood("Sirloin");
    // Index 0 of mealdata is the blank record, so the first food sent lands at index 1.
    ASSERT_EQ(app->mealdata.size(), 2u) << "after the blank record";
    const calories::MealItem& m = app->mealdata[1];
    EXPECT_EQ(m.name.str(), Name("Sirloin"));
    EXPECT_EQ(m.calories, 500);
    EXPECT_EQ(m.protein, 23);
    EXPECT_EQ(m.group.str(), vb::FixedField("Beef", 60));
    // Servings is a five-character field: one serving reads as a digit and four blanks. The meal
    // name below is padded to 20 characters.
    EXPECT_EQ(m.servings.str(), "1    ");
    EXPECT_EQ(m.meal.str(), "BREAKFAST           ");
    EXPECT_EQ(m.day, 1);
    EXPECT_EQ(m.deleted, 0);
    EXPECT_EQ(main().List2.List(0), Name("Sirloin")) << "the bare name until the list is refilled";
    // Each List2 entry's item data is the mealdata index of its record; StaleItemDataIsIgnored
    // covers values that point nowhere.
    EXPECT_EQ(main().List2.ItemData(0), 1);
    EXPECT_EQ(main().List2.ListIndex(), -1);
    // With a single food, This Food, This Meal and ToDay all show the same six values.
    EXPECT_EQ(Column(main().Label21), (std::vector<std::string>{"500", "7", "56", "0", "0", "23"}));
    EXPECT_EQ(Column(main().Label22), Column(main().Label21));
    EXPECT_EQ(Column(main().Label23), Column(main().Label21));
    // Percentages are of the goals SetGoals stores: 500 kcal at 25% here and 800 kcal at 40% later
    // both imply a kcal goal of 2000.
    EXPECT_EQ(DayPercents(), (std::vector<std::string>{"25%", "11%", "19%", "0%", "0%", "46%"}));
    EXPECT_EQ(main().Label10.BackColor(), 0x80FF80);
    // At 25% the kcal bar Label10 is expected green and 330 wide, with Label13 at zero width.
    EXPECT_EQ(main().Label10.Width(), 330);
    EXPECT_TRUE(main().Label10.Visible());
    EXPECT_EQ(main().Label13.Width(), 0);
    // Sending a food stores the current day and writes message4=1 into the INI with CRLF line
    // ends, which the raw byte search checks.
    EXPECT_EQ(Ini(calories::kDateSection, calories::kCurrentDay), "1");
    EXPECT_NE(IniBytes().find("\r\nmessage4=1\r\n"), std::string::npos) << IniBytes();

    // A second food at lunch: This Food and This Meal show it, ToDay the sum.
    ChooseMeal("LUNCH");
    // Clearing List1's selection makes Command11 do nothing, as the unchanged record count shows.
    main().List1.ListIndex(-1);
    drive::Click(main().Command11);  // nothing selected: nothing happens
    EXPECT_EQ(app->mealdata.size(), 2u);
    SelectFood("Brisket");
    drive::Click(main().Command11);
    // This Food and This Meal show Brisket alone at lunch, while ToDay adds breakfast: 500 + 300 =
    // 800, which is 40% of 2000.
    EXPECT_EQ(main().Label21[0].Caption(), "300");
    EXPECT_EQ(main().Label22[0].Caption(), "300");
    EXPECT_EQ(main().Label23[0].Caption(), "800");
    EXPECT_EQ(main().DayPercent(0).Caption(), "40%");
}

// Enter on the food list does what the double click does; the arrows only choose.
TEST_F(Meals, EnterOnTheFoodListSendsOneServing) {
    SelectFood("Brisket");
    // The down arrow moves the selection from Brisket to the next food, Sirloin, without sending
    // anything; Enter then sends Sirloin.
    drive::PressKey(main().List1, forms::vbKeyDown);
    ASSERT_EQ(app->mealdata.size(), 1u);
    drive::PressKey(main().List1, forms::vbKeyReturn);
    ASSERT_EQ(app->mealdata.size(), 2u);
    EXPECT_EQ(app->mealdata[1].name.str(), Name("Sirloin"));
    EXPECT_EQ(app->mealdata[1].servings.str(), "1    ");
    EXPECT_EQ(main().List2.List(0), Name("Sirloin"));
}

TEST_F(Meals, PortionsScaleAndNameTheirServings) {
    struct Row {
        const char* menu;
        vb::Long kcal;  // of 500
        vb::Long fat;   // of 7
        std::string servings;
    };
    // Fat is scaled and rounded half to even: 7 × 0.5 = 3.5 gives 4 and 7 × 1.5 = 10.5 gives 10,
    // while 7 × 0.25 = 1.75 gives 2 and 7 × 0.75 = 5.25 gives 5.
    const Row rows[] = {
        {"mnuonequarter", 125, 2, std::string("(\xBC)  ")}, {"mnuonehalf", 250, 4, std::string("(\xBD)  ")},
        {"mnuthreequ", 375, 5, std::string("(\xBE)  ")},    {"mnuone", 500, 7, "1    "},
        {"mnuonefive", 750, 10, std::string("(1\xBD) ")},   {"mnutwo", 1000, 14, "(2)  "},
        {"mnuthree", 1500, 21, "(3)  "},                     {"mnufour", 2000, 28, "(4)  "},
        {"mnufive", 2500, 35, "(5)  "},
    };
    for (const auto& r : rows) {
        SendPortion("Sirloin", r.menu);
        const calories::MealItem& m = app->mealdata.back();
        EXPECT_EQ(m.calories, r.kcal) << r.menu;
        EXPECT_EQ(m.fat, r.fat) << r.menu;
        EXPECT_EQ(m.servings.str(), r.servings) << r.menu;
        // NewIndex is the entry just added. Every portion except one serving shows the padded
        // name, a blank and the servings field.
        const std::string listed = main().List2.List(main().List2.NewIndex());
        EXPECT_EQ(listed, std::string(r.menu) == "mnuone" ? Name("Sirloin") : Name("Sirloin") + " " + r.servings)
            << r.menu;
    }
    // Nine portions plus the blank record.
    EXPECT_EQ(app->mealdata.size(), 10u);
}

TEST_F(Meals, AValueBeyondTheRangeIsZeroAndTheRestIsKept) {
    // Two servings of 2^30 kcal go beyond the range, so kcal is stored as 0, while fat 7 × 2 = 14
    // and the List2 entry are kept.
    SendPortion("Big", "mnutwo");
    const calories::MealItem& m = app->mealdata.back();
    EXPECT_EQ(m.calories, 0);
    EXPECT_EQ(m.fat, 14);
    EXPECT_EQ(main().List2.ListCount(), 1);
}

TEST_F(Meals, APortionWithoutASelectedFoodDoesNothing) {
    SendFood("Sirloin");
    // The kcal goal drops to 1000, but no food is sent afterwards, so the 25% computed against
    // 2000 stays.
    SetGoals({"1000"});
    main().List1.ListIndex(-1);
    // The popup answer is queued before the right click that opens the menu; with no food
    // selected, the right click adds nothing.
    host.AnswerPopupMenu("mnuonehalf");
    drive::RightClick(main().List1);
    EXPECT_EQ(app->mealdata.size(), 2u);
    EXPECT_EQ(main().DayPercent(0).Caption(), "25%") << "not recomputed against the new goal";
}

TEST_F(Meals, PersonalFoodsComeFromThePersonalGroup) {
    // The personal foods go to mine.per, and the INI is pointed at that file while the program is
    // closed, so the next Open reads it.
    WriteFoods({Food("Oat bar", 120, "All Items Personal list", 4)}, "mine.per");
    Close();
    SetIni(calories::kOpenFileSection, calories::kPersonalFile, Data("mine.per").string());
    Open();
    // After Command1, SendFood finds Oat bar, and its record carries the personal group name
    // padded to 60.
    drive::Click(main().Command1);
    SendFood("Oat bar");
    EXPECT_EQ(app->mealdata.back().group.str(), vb::FixedField("All Items Personal list", 60));
    EXPECT_EQ(app->mealdata.back().calories, 120);
}

TEST_F(Meals, MealNamesArePaddedAndTheListFollowsTheMeal) {
    ChooseMeal("SNACK -Morning");
    SendFood("Sirloin");
    EXPECT_EQ(app->mealdata.back().meal.str(), "SNACK -Morning      ");
    ChooseMeal("DINNER");
    // Dinner gets Brisket twice (600 kcal) and Sirloin (500), so This Meal reads 1100.
    SendPortion("Brisket", "mnutwo");
    SendFood("Sirloin");
    EXPECT_EQ(main().Label22[0].Caption(), "1100");

    ChooseMeal("SNACK -Morning");
    EXPECT_EQ(main().List2.ListCount(), 1);
    EXPECT_EQ(main().List2.List(0), Name("Sirloin") + " 1    ") << "refilled: name, blank, servings";
    EXPECT_EQ(Column(main().Label22), (std::vector<std::string>{"500", "7", "56", "0", "0", "23"}));

    ChooseMeal("DINNER");
    // The expected entries end without the servings field's padding.
    EXPECT_EQ(Items(main().List2), (std::vector<std::string>{Name("Brisket") + " (2)", Name("Sirloin") + " 1"}));
    // A click shows the food's own record, found through its item data.
    drive::ChooseItem(main().List2, 0);
    // Choosing an entry shows that record in This Food (Brisket twice, 600, then Sirloin, 500),
    // while This Meal keeps the meal total.
    EXPECT_EQ(main().Label21[0].Caption(), "600");
    drive::ChooseItem(main().List2, 1);
    EXPECT_EQ(main().Label21[0].Caption(), "500");
    EXPECT_EQ(main().Label22[0].Caption(), "1100");

    ChooseMeal("LUNCH");
    // Lunch has no food, so the list is empty and This Meal's labels are blank rather than 0.
    EXPECT_EQ(main().List2.ListCount(), 0);
    EXPECT_EQ(Column(main().Label22), (std::vector<std::string>(6, ""))) << "a meal without food";
}

TEST_F(Meals, ZeroCalorieFoodsStillMakeADay) {
    ChooseGroup("Beverages , non - alcoholic");
    SendFood("Water");
    // Leaving breakfast and coming back refills List2 from the records, and the 0 kcal Water is
    // listed with its servings.
    ChooseMeal("LUNCH");
    ChooseMeal("BREAKFAST");
    EXPECT_EQ(main().List2.ListCount(), 1) << "the day has a food even at 0 kcal";
    EXPECT_EQ(main().List2.List(0), Name("Water") + " 1    ");
}

TEST_F(Meals, FocusColoursOfThePanel) {
    SendFood("Sirloin");
    ChooseMeal("BREAKFAST");
    // Focusing List2 with nothing chosen leaves Label24 grey. Once an entry is chosen, focus must
    // leave and return before the white colour is applied.
    drive::FocusOn(main().List2);
    EXPECT_EQ(main().Label24.BackColor(), 0xE0E0E0) << "no selection: unchanged";
    drive::ChooseItem(main().List2, 0);
    drive::FocusOn(main().List1);
    drive::FocusOn(main().List2);
    EXPECT_EQ(main().Label24.BackColor(), 0xFFFFFF);
    EXPECT_EQ(main().Label21[0].ForeColor(), forms::vbWindowText);
}

TEST_F(Meals, StaleItemDataIsIgnored) {
    SendFood("Sirloin");
    // 999 is past the end of mealdata, which holds two records, so choosing the entry shows no
    // food record, but the meal totals still appear.
    main().List2.ItemData(0, 999);
    drive::ChooseItem(main().List2, 0);
    EXPECT_EQ(main().Label22[0].Caption(), "500") << "the meal's totals still show";
    // When List1's item data for Brisket is 999, the send adds no record.
    main().List1.ItemData(IndexOf(main().List1, "Brisket"), 999);
    SendFood("Brisket");
    EXPECT_EQ(app->mealdata.size(), 2u);
}

// A table takes no more than its file can hold, so whatever is saved opens again.
TEST_F(Meals, AFullFoodTableRefusesWithAMessage) {
    // From 32766 records one more fits: it is returned at index 32766 with no message. The next
    // append is refused with -1 and a message, leaving 32767 records.
    std::vector<calories::FoodItem> table(32766);
    EXPECT_EQ(app->AppendFoodItem(table, caltest::Food("Last", 1)), 32766);
    EXPECT_TRUE(host.MsgBoxes().empty());
    EXPECT_EQ(app->AppendFoodItem(table, caltest::Food("One too many", 1)), -1);
    EXPECT_EQ(table.size(), 32767u);
    ASSERT_EQ(host.MsgBoxes().size(), 1u);
    EXPECT_EQ(host.MsgBoxes()[0].title, "Vantorel 5.0");
}

TEST_F(Meals, AFullLogRefusesASendAndStillOpensAtTheNextStart) {
    Close();
    // The blank record and 32766 foods of another day: as many records as a log can hold.
    std::vector<calories::MealItem> foods(32766, Meal("Egg", 80, "BREAKFAST", 2));
    WriteLog(foods);
    Open();
    ChooseGroup("Beef");
    ASSERT_EQ(app->mealdata.size(), 32767u);
    // The send is refused with one message naming the 32767-record limit, and nothing is added.
    SendFood("Sirloin");
    EXPECT_EQ(app->mealdata.size(), 32767u);
    EXPECT_EQ(main().List2.ListCount(), 0);
    ASSERT_EQ(host.MsgBoxes().size(), 1u);
    EXPECT_NE(host.MsgBoxes()[0].prompt.find("log is full"), std::string::npos);
    EXPECT_NE(host.MsgBoxes()[0].prompt.find("32767"), std::string::npos);
    Close();

    // Start opens the full log again; the message count stays at 1, so no new box is shown.
    Start();
    EXPECT_EQ(host.MsgBoxes().size(), 1u) << host.MsgBoxes().back().title;
    EXPECT_EQ(app->mealdata.size(), 32767u);
}

}  // namespace
