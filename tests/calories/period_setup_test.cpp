// Setting up the diet period through the calendar: single-day and multi-day mode, the meals a
// change keeps or clears, clearing all days, and a stored period that cannot be used.
#include <gtest/gtest.h>

#include "calendar.h"
#include "platform/files/safesave.h"
#include "support/file_checks.h"

namespace {

using caltest::CalendarProgram;
using caltest::Closing;
using caltest::Meal;
namespace fs = std::filesystem;

// Window caption: the title alone in single-day mode, or the title, kBlanks and the current day's
// long date in multi-day mode.
const std::string kTitle = "Vantorel by Lumbreck";
const std::string kBlanks(30, ' ');
// Style value that every confirmation checked by ExpectConfirm must carry.
constexpr int kConfirmStyle = 276;

// Each test sets its own period before Open. Pick, PickEnd and calendarStayedOpen are inherited
// from CalendarProgram, and this fixture adds per-row slicing of the message boxes and a count of
// live foods.
class PeriodSetup : public CalendarProgram {
protected:
    void SetUp() override {
        CalendarProgram::SetUp();
        SetGoals();
        WriteFoods({caltest::Food("Sirloin", 500, "Beef", 7), caltest::Food("Tea", 0, "Beef", 1)});
    }
    // The message boxes shown since the row began.
    std::vector<drive::MsgBoxRecord> Boxes() const {
        // host keeps every box shown since the test began, across Close and Open. A looping row
        // must therefore call NextRow first, or the boxes of earlier rows are counted too.
        return {host.MsgBoxes().begin() + static_cast<std::ptrdiff_t>(rowStart), host.MsgBoxes().end()};
    }
    void NextRow() { rowStart = host.MsgBoxes().size(); }
    void ExpectConfirm(std::size_t i, const std::string& prompt, const std::string& title,
                       const std::string& helpFile = "DEMO.HLP") {
        // Checks box i of the current row; the assertion stops the helper before it indexes past
        // the boxes shown. Every confirmation here carries help context 1000.
        const auto boxes = Boxes();
        ASSERT_GT(boxes.size(), i);
        const auto& box = boxes[i];
        EXPECT_EQ(box.prompt, prompt);
        EXPECT_EQ(box.title, title);
        EXPECT_EQ(box.style, kConfirmStyle);
        EXPECT_EQ(box.helpFile, helpFile);
        EXPECT_EQ(box.context, 1000);
    }
    // Counts the records whose day is nonzero and whose deleted flag is not 1; records of day 0
    // are left out.
    long LiveFoods() const {
        long n = 0;
        for (const auto& m : app->mealdata)
            if (m.day != 0 && m.deleted != 1) ++n;
        return n;
    }
    // Index into host.MsgBoxes() where the current row starts; NextRow sets it.
    std::size_t rowStart = 0;
};

// Changes of an empty period: each is applied at once (or refused with its message while the
// calendar stays open).
TEST_F(PeriodSetup, ChangesOfAnEmptyPeriod) {
    // start chooses the start date instead of the end. A null caption leaves the caption
    // unchecked, because a refused pick keeps the calendar open.
    struct Row {
        const char* name;
        bool start;  // which date is picked
        vb::Date date;
        const char* message;  // "" = none
        const char* days;     // Label48 afterwards
        const char* caption;  // date part of the window caption ("" = single-day title alone)
    };
    // Day counts include both ends: Mar 9 to Mar 15 is 7, and Mar 9 2026 to Mar 8 2027 is 365. One
    // day more, 366, is refused and 365 is kept. Moving the start to Mar 11 gives 363, and an end
    // equal to the start returns to one day.
    const Row rows[] = {
        {"a week", false, D(2026, 3, 15), "", "7", "Monday, March 9 2026"},
        {"the same day again", false, D(2026, 3, 15), "", "7", "Monday, March 9 2026"},
        {"an end before the start", false, D(2026, 3, 8), "Start date is later then end date", "7", nullptr},
        {"365 days", false, D(2027, 3, 8), "", "365", "Monday, March 9 2026"},
        {"366 days", false, D(2027, 3, 9), "Maximum number for days is 365", "365", nullptr},
        {"a later start", true, D(2026, 3, 11), "", "363", "Wednesday, March 11 2026"},
        {"back to one day", false, D(2026, 3, 11), "", "1", ""},
    };
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    Open();
    drive::ChooseMenu(main().mnudate);  // single-day mode greys out both Options items
    ASSERT_FALSE(main().mnuperiod.Enabled());
    for (const auto& r : rows) {
        // The box count is taken before the pick, so each row checks only its own message.
        const std::size_t boxes = host.MsgBoxes().size();
        Pick(r.start, r.date);
        if (*r.message) {
            ASSERT_EQ(host.MsgBoxes().size(), boxes + 1) << r.name;
            EXPECT_EQ(host.MsgBoxes().back().prompt, r.message);
            EXPECT_EQ(host.MsgBoxes().back().title, "Vantorel 5.0");
            // Refusals use style 0: a plain message rather than a question.
            EXPECT_EQ(host.MsgBoxes().back().style, 0);
            EXPECT_TRUE(calendarStayedOpen) << r.name;
            // The user gives up: "&Cancel" puts the stored date back.
            main().Label44.Caption(Ini(calories::kDateSection, calories::kEndDate));
        } else {
            EXPECT_EQ(host.MsgBoxes().size(), boxes) << r.name;
            EXPECT_FALSE(calendarStayedOpen) << r.name;
            // An accepted pick is stored at once, so the INI dates match the labels.
            EXPECT_EQ(Ini(calories::kDateSection, calories::kStartDate), main().Label42.Caption()) << r.name;
            EXPECT_EQ(Ini(calories::kDateSection, calories::kEndDate), main().Label44.Caption()) << r.name;
        }
        EXPECT_EQ(main().Label48.Caption(), r.days) << r.name;
        EXPECT_EQ(main().HScroll1.Min(), 1) << r.name;
        // In every row the day scroll bar runs from 1 to the number of days shown.
        EXPECT_EQ(main().HScroll1.Max(), std::stoi(r.days)) << r.name;
        if (r.caption) {
            // The long date is the current day's: Monday, March 9 while day 1 is the start, and
            // Wednesday, March 11 after the start moves.
            EXPECT_EQ(main().Caption(), *r.caption ? kTitle + kBlanks + r.caption : kTitle) << r.name;
        }
    }
    // After the rows both Options items are enabled, even though the period is back to one day.
    EXPECT_TRUE(main().mnuperiod.Enabled());
    EXPECT_TRUE(main().mnudate.Enabled());
    // Mar 11 to Mar 17 shows 7 days on screen.
    PickEnd(D(2026, 3, 17));
    EXPECT_EQ(main().Label48.Caption(), "7");
    EXPECT_EQ(Ini(calories::kDateSection, calories::kNumberOfDays), "1") << "the number of days is stored at shutdown";
    Close();
    EXPECT_EQ(Ini(calories::kDateSection, calories::kNumberOfDays), "7");
}

TEST_F(PeriodSetup, ASingleDayWithFoodDoesNotGrow) {
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    Open();
    ChooseGroup("Beef");
    SendFood("Tea");  // no calories, but food all the same
    struct Row {
        bool start;
        vb::Date date;
        const char* label42;
        const char* label44;
    };
    // Neither a later end nor an earlier start is applied. One message is shown, the calendar
    // closes, and both labels, the day count and Tea's record stay as they were.
    const Row rows[] = {
        {false, D(2026, 3, 15), "Mar 09/26", "Mar 09/26"},
        {true, D(2026, 3, 2), "Mar 09/26", "Mar 09/26"},
    };
    for (const auto& r : rows) {
        const std::size_t boxes = host.MsgBoxes().size();
        Pick(r.start, r.date);
        ASSERT_EQ(host.MsgBoxes().size(), boxes + 1);
        EXPECT_EQ(host.MsgBoxes().back().prompt,
                  "To make a multiply day menu you must first clear all present meals,click the button on the far "
                  "left hand side");
        EXPECT_FALSE(calendarStayedOpen);
        EXPECT_EQ(main().Label42.Caption(), r.label42);
        EXPECT_EQ(main().Label44.Caption(), r.label44);
        EXPECT_EQ(main().Label48.Caption(), "1");
        EXPECT_EQ(LiveFoods(), 1);
    }
    EXPECT_EQ(Ini(calories::kDateSection, calories::kEndDate), "Mar 09/26");
}

// A label without a date (say, the stored date was lost while the program ran) is asked for.
TEST_F(PeriodSetup, ADateLabelWithoutADate) {
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    Open();
    // Blanking the start label leaves a label without a date. The end pick is then refused with a
    // message, the calendar stays open, and the stored end and the day count are kept.
    main().Label42.Caption("");
    PickEnd(D(2026, 3, 12));
    ASSERT_EQ(host.MsgBoxes().size(), 1u);
    EXPECT_EQ(host.MsgBoxes()[0].prompt, "Pick the start date of the diet period in the calendar first.");
    EXPECT_TRUE(calendarStayedOpen);
    EXPECT_EQ(main().Label48.Caption(), "1");
    EXPECT_EQ(Ini(calories::kDateSection, calories::kEndDate), "Mar 09/26");
}

// A multi-day period with meals: what each new length does to them.
TEST_F(PeriodSetup, ChangesOfAPeriodWithMeals) {
    struct Row {
        const char* name;
        vb::Date end;
        int answer;               // to the question, when one is asked
        const char* question;     // "" = none
        const char* questionTitle;
        const char* message;      // "" = none
        const char* days;
        long foods;               // live foods afterwards
        const char* day;          // Label47
        bool open;                // the calendar still open
        const char* storedEnd;    // the stored end date
    };
    // Each row starts from Mar 9 to Mar 18 (10 days, current day 4) with meals on days 1, 4 and 9;
    // the 0 kcal Cake still counts, giving 3 live foods. One day asks to clear all days and, on
    // No, keeps the calendar open. Fewer days ask under Warning and close the calendar on either
    // answer. The same or more days only show the larger-period message, and Mar 9 to Mar 27 is 19
    // days. Yes to fewer days clears every food and moves to day 1 of 5.
    const Row rows[] = {
        {"one day, answered No", D(2026, 3, 9), services::vbNo,
         "Selecting single meal mode will clear all menu days ?", "Vantorel", "", "10", 3, "4", true, "Mar 18/26"},
        {"fewer days, answered No", D(2026, 3, 13), services::vbNo,
         "If you want to make a smaller multiply day menu,you must first clear all present meals", "Warning", "",
         "10", 3, "4", false, "Mar 18/26"},
        {"the same days again", D(2026, 3, 18), 0, "", "",
         "When making an existing Meal period larger,scroll to day 1 to kick in changes,or Modify any day", "10", 3,
         "4", false, "Mar 18/26"},
        {"more days", D(2026, 3, 27), 0, "", "",
         "When making an existing Meal period larger,scroll to day 1 to kick in changes,or Modify any day", "19", 3,
         "4", false, "Mar 27/26"},
        {"fewer days, answered Yes", D(2026, 3, 13), services::vbYes,
         "If you want to make a smaller multiply day menu,you must first clear all present meals", "Warning", "",
         "5", 0, "1", false, "Mar 13/26"},
    };
    for (const auto& r : rows) {
        // The period, the INI and the log are reset in each row, because a previous row's answer
        // may have changed them.
        SetPeriod("Mar 09/26", "Mar 18/26", 10, 4);
        WriteLog({Meal("Egg", 100, "BREAKFAST", 1), Meal("Soup", 400, "LUNCH", 4), Meal("Cake", 0, "DINNER", 9)});
        Open();
        NextRow();
        // The answer is queued before the pick that asks the question.
        if (*r.question) host.AnswerMsgBox(r.answer);
        PickEnd(r.end);
        std::size_t box = 0;
        // box walks through the row's boxes in order: the question first, then the message.
        if (*r.question) ExpectConfirm(box++, r.question, r.questionTitle);
        if (*r.message) {
            ASSERT_GT(Boxes().size(), box) << r.name;
            EXPECT_EQ(Boxes()[box++].prompt, r.message) << r.name;
        }
        // No box beyond those expected.
        EXPECT_EQ(Boxes().size(), box) << r.name;
        EXPECT_EQ(main().Label48.Caption(), r.days) << r.name;
        EXPECT_EQ(LiveFoods(), r.foods) << r.name;
        EXPECT_EQ(main().Label47.Caption(), r.day) << r.name;
        EXPECT_EQ(calendarStayedOpen, r.open) << r.name;
        EXPECT_EQ(Ini(calories::kDateSection, calories::kEndDate), r.storedEnd) << r.name;
        // The end label is compared only once the calendar has closed.
        if (!r.open) {
            EXPECT_EQ(main().Label44.Caption(), r.storedEnd) << r.name;
        }
        Close();
    }
}

TEST_F(PeriodSetup, OneDayAfterAPeriodWithMealsClearsIt) {
    SetPeriod("Mar 09/26", "Mar 15/26", 7, 3);
    WriteLog({Meal("Egg", 100, "BREAKFAST", 1), Meal("Soup", 400, "LUNCH", 3)});
    Open();
    // Label51[0] shows 4% while the period has meals and is blank once they are cleared.
    EXPECT_EQ(main().Label51[0].Caption(), "4%");
    host.AnswerMsgBox(services::vbYes);
    // From here on, saves into the Windows directory are counted, so only the pick's saves are
    // included.
    testsupport::SavesInto saves(env.WindowsDir());
    PickEnd(D(2026, 3, 9));
    EXPECT_EQ(saves.Of("calories.INI"), 1) << "the day and the end in one save";
    ExpectConfirm(0, "Selecting single meal mode will clear all menu days ?", "Vantorel");
    // Yes clears all foods and turns the period into Mar 09/26 alone, with current day 1 and a
    // caption of the title only.
    EXPECT_EQ(LiveFoods(), 0);
    EXPECT_EQ(main().Label48.Caption(), "1");
    EXPECT_EQ(main().Label47.Caption(), "1");
    EXPECT_EQ(main().HScroll1.Max(), 1);
    EXPECT_EQ(main().Caption(), kTitle);
    EXPECT_EQ(main().Label51[0].Caption(), "");
    EXPECT_EQ(Ini(calories::kDateSection, calories::kEndDate), "Mar 09/26");
    EXPECT_EQ(Ini(calories::kDateSection, calories::kCurrentDay), "1");
}

// After a longer period the current day stays where it was and the caption shows its date.
TEST_F(PeriodSetup, TheCurrentDayStaysWhenThePeriodGrows) {
    // Mar 9 to Mar 13 with Soup on day 4. Extending the end to Mar 16 gives 8 days, and day 4,
    // Thursday, March 12, stays current.
    SetPeriod("Mar 09/26", "Mar 13/26", 5, 4);
    WriteLog({Meal("Soup", 400, "LUNCH", 4)});
    Open();
    PickEnd(D(2026, 3, 16));
    ASSERT_EQ(host.MsgBoxes().size(), 1u);
    EXPECT_EQ(host.MsgBoxes()[0].prompt,
              "When making an existing Meal period larger,scroll to day 1 to kick in changes,or Modify any day");
    EXPECT_EQ(main().Label48.Caption(), "8");
    EXPECT_EQ(main().HScroll1.Value(), 4);
    EXPECT_EQ(main().Label47.Caption(), "4");
    EXPECT_EQ(main().Caption(), kTitle + kBlanks + "Thursday, March 12 2026");
    EXPECT_EQ(app->daydate, D(2026, 3, 12));
    EXPECT_EQ(main().Label23[0].Caption(), "400") << "the day view stays";

    // Without meals, a shorter period moves a current day beyond its end onto the end.
    Close();
    // Ten days with current day 8 (Mar 16), and an empty log file, so there are no meals. Ending
    // at Mar 13 leaves 5 days, so day 8 moves to day 5, Friday, March 13.
    SetPeriod("Mar 09/26", "Mar 18/26", 10, 8);
    drive::TempEnvironment::WriteFile(Data("period1.dat"), "");
    Open();
    PickEnd(D(2026, 3, 13));
    // The count includes the first part's message and does not grow here.
    EXPECT_EQ(host.MsgBoxes().size(), 1u) << "no question and no message without meals";
    EXPECT_EQ(main().HScroll1.Value(), 5);
    EXPECT_EQ(main().Label47.Caption(), "5");
    EXPECT_EQ(main().Caption(), kTitle + kBlanks + "Friday, March 13 2026");
}

TEST_F(PeriodSetup, ClearAllDays) {
    struct Row {
        const char* name;
        int days;
        std::vector<calories::MealItem> log;
        int answer;    // 0: no question expected
        long foodsAfter;
    };
    // Single-day mode and an empty period are cleared without a question, and in single-day mode
    // the food stays. In every row day 1 ends up current, on screen and in the INI.
    const Row rows[] = {
        {"answered No", 7, {Meal("Soup", 400, "LUNCH", 5)}, services::vbNo, 1},
        {"answered Yes", 7, {Meal("Soup", 400, "LUNCH", 5)}, services::vbYes, 0},
        {"foods without calories count", 7, {Meal("Tea", 0, "LUNCH", 5)}, services::vbYes, 0},
        {"an empty period is not asked about", 7, {}, 0, 0},
        {"single-day mode is not asked about", 1, {Meal("Soup", 400, "LUNCH", 1)}, 0, 1},
    };
    for (const auto& r : rows) {
        // Single-day rows use one date and multi-day rows a week; the following SetIni then stores
        // current day 5 for every row.
        SetPeriod("Mar 09/26", r.days == 1 ? "Mar 09/26" : "Mar 15/26", r.days, r.days == 1 ? 1 : 5);
        SetIni(calories::kDateSection, calories::kCurrentDay, "5");
        WriteLog(r.log);
        Open();
        NextRow();
        if (r.answer) host.AnswerMsgBox(r.answer);
        drive::Click(main().Command19);
        if (r.answer) {
            ASSERT_EQ(Boxes().size(), 1u) << r.name;
            // This confirmation has an empty help file, unlike those of the period changes.
            ExpectConfirm(0, "Are you sure you want to clear all menus ?", "Clearing all Menus", "");
        } else {
            EXPECT_TRUE(Boxes().empty()) << r.name;
        }
        EXPECT_EQ(LiveFoods(), r.foodsAfter) << r.name;
        EXPECT_EQ(main().Label47.Caption(), "1") << r.name;
        EXPECT_EQ(main().HScroll1.Value(), 1) << r.name;
        EXPECT_EQ(Ini(calories::kDateSection, calories::kCurrentDay), "1") << r.name;
        // Hovering over Command19 shows its hint in the status bar.
        drive::MoveMouse(main().Command19);
        EXPECT_EQ(main().sbStatusBar.Panels(1).Text(), "Clear all meals and days in multiply day mode");
        Close();
    }
}

// A stored period the program cannot use starts as a one-day period from today, with a message;
// the log stays as it is.
TEST_F(PeriodSetup, AStoredPeriodThatCannotBeUsed) {
    struct Row {
        const char* name;
        const char* start;
        const char* end;
        const char* days;
        bool usable;
    };
    // Jan 01/26 to Jan 01/27 counts both ends, 366 days, which is over the 365 limit. Each row
    // that cannot be used differs from the usable week in a single key.
    const Row rows[] = {
        {"a week", "Mar 09/26", "Mar 15/26", "7", true},
        {"a start that is no date", "Mxr 09/26", "Mar 15/26", "7", false},
        {"an end that is no date", "Mar 09/26", "", "7", false},
        {"an end before the start", "Mar 15/26", "Mar 09/26", "7", false},
        {"more than 365 days", "Jan 01/26", "Jan 01/27", "366", false},
        {"days that are no number", "Mar 09/26", "Mar 15/26", "seven", false},
        {"no days", "Mar 09/26", "Mar 15/26", "", false},
        {"too many days", "Mar 09/26", "Mar 15/26", "400", false},
    };
    for (const auto& r : rows) {
        SetIni(calories::kDateSection, calories::kStartDate, r.start);
        SetIni(calories::kDateSection, calories::kEndDate, r.end);
        SetIni(calories::kDateSection, calories::kCurrentDay, "3");
        SetIni(calories::kDateSection, calories::kNumberOfDays, r.days);
        WriteLog({Meal("Egg", 100, "BREAKFAST", 1), Meal("Soup", 400, "LUNCH", 3)});
        // The log's bytes are kept so the test can show that Start does not change them.
        const std::string log = Bytes(Data("period1.dat"));
        NextRow();
        // Start reads the stored keys. Keys that cannot be used give one message naming both
        // calories.INI and period1.dat.
        Start();
        EXPECT_EQ(Bytes(Data("period1.dat")), log) << r.name;
        if (r.usable) {
            EXPECT_TRUE(Boxes().empty()) << r.name;
            EXPECT_EQ(main().Label47.Caption(), "3") << r.name;
        } else {
            ASSERT_EQ(Boxes().size(), 1u) << r.name;
            EXPECT_NE(Boxes()[0].prompt.find("calories.INI"), std::string::npos);
            EXPECT_NE(Boxes()[0].prompt.find("period1.dat"), std::string::npos);
            // The fallback is a single day: both labels and both stored dates become Mar 09/26,
            // and day 1 with its Egg (100 kcal) is shown.
            EXPECT_EQ(main().Label42.Caption(), "Mar 09/26") << r.name;
            EXPECT_EQ(main().Label44.Caption(), "Mar 09/26") << r.name;
            EXPECT_EQ(main().Label48.Caption(), "1") << r.name;
            EXPECT_EQ(main().Label47.Caption(), "1") << r.name;
            EXPECT_EQ(main().HScroll1.Max(), 1) << r.name;
            EXPECT_EQ(main().Caption(), kTitle) << r.name;
            EXPECT_EQ(Ini(calories::kDateSection, calories::kStartDate), "Mar 09/26") << r.name;
            EXPECT_EQ(Ini(calories::kDateSection, calories::kEndDate), "Mar 09/26") << r.name;
            EXPECT_EQ(main().Label23[0].Caption(), "100") << "day 1 is shown: " << r.name;
            EXPECT_FALSE(app->firstRun) << "the goal windows are not preset: " << r.name;
        }
        // The splash window is dismissed through its Command1 before Close.
        drive::Click(app->splash().Command1);
        Close();
        // The blank record and both meals are read back.
        EXPECT_EQ(ReadLog().size(), 3u) << "every meal is written back: " << r.name;
    }
}

// Each save of the period's keys that fails is said once, naming the file; the window keeps the
// period it shows.
TEST_F(PeriodSetup, AFailedSaveOfThePeriodIsSaid) {
    // calories.INI in the Windows directory. Its saves are made to fail by a directory at the name
    // files::TempName gives for it.
    const fs::path ini = env.WindowsDir() / "calories.INI";
    const struct Row {
        const char* name;
        bool firstRun;
        std::function<void()> act;
        const char* days;  // Label48 afterwards
    } rows[] = {
        {"first run", true, [] {}, "1"},
        {"period set up", false, [&] { PickEnd(D(2026, 3, 20)); }, "12"},
        {"foods sent, said once", false,
         [&] {
             main().HScroll1.Value(3);
             SendFood("Sirloin");
             SendFood("Sirloin");
         },
         "7"},
        {"all days cleared", false, [&] { drive::Click(main().Command19); }, "7"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Removing both files makes the first-run row start without a stored period.
        fs::remove(ini);
        fs::remove(Data("period1.dat"));
        if (!row.firstRun) SetPeriod("Mar 09/26", "Mar 15/26", 7, 2);
        // While this directory occupies files::TempName(ini), saves of the INI fail; it is removed
        // at the end of the row.
        fs::create_directory(files::TempName(ini));
        NextRow();
        Open();
        row.act();
        ASSERT_EQ(Boxes().size(), 1u);
        // rfind at position 0 checks only that the prompt begins with this sentence; the text
        // after it is not checked.
        EXPECT_EQ(Boxes()[0].prompt.rfind("The diet period could not be saved in \"" + ini.string() + "\".", 0), 0u)
            << Boxes()[0].prompt;
        EXPECT_EQ(main().Label48.Caption(), row.days);
        fs::remove(files::TempName(ini));
        Quit();
    }
}

}  // namespace
