// The Add-food window: a typed-in food goes into the food database or the personal group.
#include "calories/foods/addfood.h"
#include "calories/foods/foodentry.h"
#include "program.h"

namespace {

using caltest::Food;
using caltest::Program;
namespace fs = std::filesystem;

// Group text carried in the records of personal-group foods. The window's combo lists that group
// under a different caption, "All Items in Personal list".
constexpr const char* kPersonal = "All Items Personal list";

// Each test starts with the Add-food window already shown. Behind it are a database of two foods
// in two groups and a personal group file holding one food.
class AddFood : public Program {
protected:
    void SetUp() override {
        // The files and the INI entry must be in place before Open, because Open reads them.
        Program::SetUp();
        SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
        WriteFoods({Food("Sirloin", 200, "Beef"), Food("Duck", 337, "Poultry")});
        WriteFoods({Food("Oat bar", 120, kPersonal)}, "mine.per");
        // Points the program at mine.per as its personal group, so Open loads that file into
        // personaldata.
        SetIni(calories::kOpenFileSection, calories::kPersonalFile, Data("mine.per").string());
        Open();
        drive::ChooseMenu(main().mnuaddmaindatabase);
        // Stops the test at setup if the Database menu item did not bring the window up.
        ASSERT_NE(app->addfood().Visible(), false);
    }
    calories::addfood& w() { return app->addfood(); }
    // Types a food: name, then the six values.
    void Type(const std::string& name, const std::vector<std::string>& values) {
        drive::TypeText(w().Text1[0], name);
        for (std::size_t k = 0; k < values.size(); ++k) drive::TypeText(w().Text1[static_cast<int>(k + 1)], values[k]);
    }
    // Reads fooddata.bok from disk, so a test sees what was written rather than what is in memory.
    std::vector<calories::FoodItem> Database() const { return calories::ReadFoodFile(Data("fooddata.bok")); }
};

TEST_F(AddFood, StartsWithEveryGroupSortedAndNoneChosen) {
    EXPECT_EQ(w().Caption(), "Add food to Main Database");
    // The combo holds 31 groups, sorted: the personal group first, Vegetables last.
    ASSERT_EQ(w().Combo1.ListCount(), 31);
    EXPECT_EQ(w().Combo1.List(0), "All Items in Personal list");
    EXPECT_EQ(w().Combo1.List(30), "Vegetables");
    EXPECT_EQ(w().Combo1.ListIndex(), -1);
    EXPECT_EQ(w().Combo1.Text(), "");
    const char* labels[7] = {"FOOD NAME", "CALORIES", "TOTAL FAT", "CHOLESTEROL", "FIBER", "CARBOHYDRATE", "PROTEIN"};
    // Label2[i] captions Text1[i]; the refusal messages below name a box by this caption.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(w().Label2[i].Caption(), labels[i]);
    EXPECT_EQ(w().Command1.Caption(), "ADD");
    EXPECT_EQ(w().Command2.Caption(), "EXIT");
}

TEST_F(AddFood, RefusesWithoutGroupOrName) {
    // The first click has no group chosen; the second has a group but an emptied name. Each
    // refusal adds one message box and nothing else.
    Type("Brisket", {"290"});
    drive::Click(w().Command1);
    drive::ChooseItem(w().Combo1, "Beef");
    drive::TypeText(w().Text1[0], "");
    drive::Click(w().Command1);
    ASSERT_EQ(host.MsgBoxes().size(), 2u);
    EXPECT_EQ(host.MsgBoxes()[0].prompt, "Please enter a foodgroup.");
    EXPECT_EQ(host.MsgBoxes()[0].title, "Vantorel 5.0");
    EXPECT_EQ(host.MsgBoxes()[1].prompt, "Please enter a name.");
    EXPECT_EQ(w().Text1[1].Text(), "290") << "the boxes keep their text";
    EXPECT_EQ(app->fooddata.size(), 2u);
}

// Each typed amount is stored as a vb::Long. Halves go to the even neighbour, so 12.5 becomes 12
// and 13.5 becomes 14; a blank box becomes 0. The runtime's number reading lets "(1,234.5)"
// through as -1234.5, which then halves to even as -1234.
TEST_F(AddFood, StoresWholeNumbersHalvesToEvenAndCutsTheName) {
    const struct {
        const char* typed;
        vb::Long stored;
    } rows[] = {{"12.5", 12}, {"13.5", 14}, {"-7", -7},  {"  42 ", 42}, {"", 0}, {"2147483647", 2147483647},
                // as the runtime reads a typed amount
                {"$5", 5},    {"(5)", -5},  {"5-", -5},  {"(1,234.5)", -1234}};
    // Chosen once: after an add the combo keeps its group, so every row lands in Beef.
    drive::ChooseItem(w().Combo1, "Beef");
    for (const auto& r : rows) {
        Type("Food " + std::string(r.typed), {r.typed, r.typed, r.typed, r.typed, r.typed, r.typed});
        drive::Click(w().Command1);
        // An added food is appended, so the last element is the row just typed.
        const calories::FoodItem& f = app->fooddata.back();
        EXPECT_EQ(calories::Values(f), (calories::Nutrients{r.stored, r.stored, r.stored, r.stored, r.stored, r.stored}))
            << r.typed;
    }
    EXPECT_TRUE(host.MsgBoxes().empty());

    // A 45-character name set whole into the box is cut to 40 when stored.
    Type(std::string(45, 'x'), {"1"});
    drive::Click(w().Command1);
    EXPECT_EQ(app->fooddata.back().name.str(), std::string(40, 'x'));
    // Typing key by key is stopped at 40 characters by the box itself.
    drive::TypeKeys(w().Text1[0], std::string(45, 'y'));
    EXPECT_EQ(w().Text1[0].Text(), std::string(40, 'y')) << "the name box takes no more than the file keeps";
    // With no values given, the value boxes stay empty after the previous add. A three-blank name
    // is accepted and stored padded to the 40-character field.
    Type("   ", {});
    drive::Click(w().Command1);
    EXPECT_EQ(app->fooddata.back().name.str(), std::string(40, ' ')) << "a name of blanks counts as entered";
}

// An unreadable entry or one outside the vb::Long range is refused with a message naming its box
// by caption. The typed text is kept and focus moves to that box.
TEST_F(AddFood, RefusesANumberItCannotReadAndNamesTheField) {
    drive::ChooseItem(w().Combo1, "Beef");
    const struct {
        int box;
        const char* typed;
        const char* message;
    } rows[] = {
        {2, "lots", "Please enter a number for TOTAL FAT."},
        {4, "3 g", "Please enter a number for FIBER."},
        {1, "9999999999", "Please enter a number from -2147483648 to 2147483647 for CALORIES."},
    };
    for (const auto& r : rows) {
        // Each row retypes a complete valid food, so only the one box under test is bad.
        Type("Brisket", {"290", "21", "80", "0", "0", "23"});
        drive::TypeText(w().Text1[r.box], r.typed);
        drive::Click(w().Command1);
        ASSERT_FALSE(host.MsgBoxes().empty());
        EXPECT_EQ(host.MsgBoxes().back().prompt, r.message);
        EXPECT_EQ(w().Text1[r.box].Text(), r.typed);
        EXPECT_TRUE(w().Text1[r.box].HasFocus());
    }
    EXPECT_EQ(app->fooddata.size(), 2u);
    // A database write leaves fooddata.bak beside the file, so its absence shows the file was
    // never rewritten.
    EXPECT_FALSE(fs::exists(Data("fooddata.bak"))) << "nothing was written";
}

TEST_F(AddFood, AFoodOfAGroupIsWrittenToTheDatabaseAndShowsAtTheNextChoice) {
    // The main window shows Beef first, so the test can check that its list is not refreshed by
    // the add.
    ChooseGroup("Beef");
    drive::ChooseItem(w().Combo1, "Beef");
    Type("Brisket", {"290", "21", "80", "0", "0", "23"});
    drive::Click(w().Command1);
    for (auto& box : w().Text1) EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(w().Combo1.Text(), "Beef") << "kept for the next food";
    // foodindex is the index of the new record: Sirloin is 0, Duck is 1, Brisket is 2.
    EXPECT_EQ(app->foodindex, 2);

    const auto foods = Database();
    ASSERT_EQ(foods.size(), 3u);
    calories::FoodItem expected = Food("Brisket", 290, "Beef", 21, 80, 0, 0, 23);
    EXPECT_EQ(foods[2], expected);
    // The main list only changes when a group is chosen again, so another group and then Beef are
    // chosen below.
    EXPECT_EQ(Items(main().List1), (std::vector<std::string>{"Sirloin"})) << "the main list is not refilled";
    ChooseGroup("Poultry");
    ChooseGroup("Beef");
    EXPECT_EQ(Items(main().List1), (std::vector<std::string>{"Brisket", "Sirloin"}));
}

// A food added to the personal group stays in memory only; neither file changes until shutdown
// writes the group.
TEST_F(AddFood, AFoodOfThePersonalGroupWaitsForTheGroupsSave) {
    const std::string group = Bytes(Data("mine.per"));
    const std::string database = Bytes(Data("fooddata.bok"));
    drive::ChooseItem(w().Combo1, "All Items in Personal list");
    Type("Flan", {"210", "7"});
    drive::Click(w().Command1);
    ASSERT_EQ(app->personaldata.size(), 2u);
    // The two typed values fill calories and total fat; the four empty boxes become 0.
    EXPECT_EQ(app->personaldata[1], calories::PersonalFood("Flan", {210, 7, 0, 0, 0, 0}));
    EXPECT_EQ(app->personalindex, 1);
    EXPECT_EQ(Bytes(Data("fooddata.bok")), database);
    EXPECT_FALSE(fs::exists(Data("fooddata.bak"))) << "the same contents are not written again";
    EXPECT_EQ(Bytes(Data("mine.per")), group);

    drive::Click(w().Command2);
    // EXIT unloads the window rather than hiding it.
    for (const forms::Form* f : forms::Forms()) EXPECT_NE(f->Name(), "addfood");
    Close();
    // Close runs the shutdown, which writes the original food and Flan into mine.per.
    EXPECT_EQ(calories::ReadFoodFile(Data("mine.per")).size(), 2u);
}

TEST_F(AddFood, ExitDropsWhatWasTyped) {
    drive::ChooseItem(w().Combo1, "Beef");
    Type("Brisket", {"290"});
    drive::Click(w().Command2);
    EXPECT_EQ(app->fooddata.size(), 2u);
    // Reopening loads the window anew, so the name box is empty and no group is chosen.
    drive::ChooseMenu(main().mnuaddmaindatabase);
    EXPECT_EQ(w().Text1[0].Text(), "");
    EXPECT_EQ(w().Combo1.ListIndex(), -1);
}

}  // namespace
