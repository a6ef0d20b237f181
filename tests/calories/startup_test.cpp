// Starting and closing the food diary: what the splash, the main window and the next run see.
#include <functional>

#include "calories/goals/calcalintake.h"
#include "platform/core/clock.h"
#include "platform/files/settings.h"
#include "program.h"
#include "support/file_checks.h"

namespace {

using caltest::Food;
using caltest::Meal;
using caltest::Program;
namespace fs = std::filesystem;

// A fixture of its own over Program, so these tests group under the Startup name; it adds nothing
// to Program's setup or teardown.
class Startup : public Program {};

TEST_F(Startup, FirstRunLoadsTheDatabaseAndSetsAOneDayPeriod) {
    // Six foods, one marked deleted. The splash and status bar still count all six, but the Beef
    // list shows only exact "Beef" groups: Veal's lowercase "beef" and the deleted record are left
    // out. The list is sorted without regard to case, so brisket comes before Chuck.
    WriteFoods({Food("Sirloin", 200), Food("Apple", 52, "Fruits , Citrus, Juices"), Food("brisket", 250),
                Food("Veal", 170, "beef"), Food("Chuck", 230), caltest::Deleted(Food("Gone", 1, "Beef"))});
    const std::string before = Bytes(Data("fooddata.bok"));

    Start();
    auto& splash = app->splash();
    EXPECT_TRUE(splash.Visible());
    EXPECT_FALSE(main().Visible());
    EXPECT_EQ(splash.Label3.Caption(), "   6 Items done!");
    EXPECT_EQ(splash.Label3.ForeColor(), 0x800000);
    EXPECT_EQ(main().sbStatusBar.Panels(2).Text(), "6 food items");
    EXPECT_EQ(main().sbStatusBar.Panels(3).Text(), "Todays Date: Mar 9/26");
    EXPECT_EQ(main().Combo1.Text(), "Beef");
    EXPECT_EQ(Items(main().List1), (std::vector<std::string>{"brisket", "Chuck", "Sirloin"}));
    EXPECT_EQ(main().List1.List(0).size(), 40u) << "names keep their 40 characters";
    EXPECT_EQ(main().Combo1.List(0), "All Items in Personal list");
    EXPECT_EQ(main().Combo1.ListCount(), 31);
    EXPECT_EQ(main().Label42.Caption(), "Mar 09/26");
    EXPECT_EQ(main().Label44.Caption(), "Mar 09/26");
    EXPECT_EQ(main().Label47.Caption(), "1");
    EXPECT_EQ(main().Label48.Caption(), "1");
    EXPECT_EQ(main().HScroll1.Value(), 1);
    EXPECT_EQ(main().HScroll1.Max(), 1);
    EXPECT_EQ(main().Caption(), "Vantorel by Lumbreck");
    EXPECT_TRUE(main().mnuperiod.Checked());
    EXPECT_EQ(Ini(calories::kDateSection, calories::kStartDate), "Mar 09/26");
    EXPECT_EQ(Ini(calories::kDateSection, calories::kEndDate), "Mar 09/26");
    // gtest builds the streamed message only when the check fails, so at(0) is reached only when a
    // box exists and its prompt is then shown.
    EXPECT_TRUE(host.MsgBoxes().empty()) << host.MsgBoxes().at(0).prompt;

    // The caloric-needs window was loaded hidden with its two preset bars.
    auto& goals = app->calcalintake();
    EXPECT_FALSE(goals.Visible());
    EXPECT_EQ(goals.HScroll7.Value(), 300);
    EXPECT_EQ(goals.HScroll8.Value(), 30);
    EXPECT_EQ(goals.Label5[2].Caption(), "300");
    EXPECT_EQ(goals.Label5[3].Caption(), "30");

    // Ok dismisses the splash, which is then unloaded, not just hidden, as the null LoadedSplash
    // shows.
    drive::Click(splash.Command1);
    EXPECT_TRUE(main().Visible());
    EXPECT_TRUE(goals.Visible()) << "a first run shows the caloric-needs window beside the main window";
    EXPECT_EQ(app->LoadedSplash(), nullptr);

    Close();
    // A log record is 155 bytes, so a period with no meals is saved as one all-zero record rather
    // than as an empty file.
    EXPECT_EQ(Bytes(Data("period1.dat")), std::string(155, '\0')) << "an empty log is the blank record";
    EXPECT_EQ(Bytes(Data("fooddata.bak")), before);
    // Food records are 126 bytes. The five live foods keep their order and the deleted sixth is
    // cut off the end, while the .bak copy keeps all six.
    EXPECT_EQ(Bytes(Data("fooddata.bok")), before.substr(0, 5 * 126)) << "the deleted food is dropped";
    EXPECT_EQ(Ini(calories::kDateSection, calories::kNumberOfDays), "1");
    EXPECT_EQ(Ini(calories::kDateSection, calories::kAverageView), "False");
    EXPECT_EQ(Ini(calories::kOpenFileSection, calories::kPersonalFile), "");
    // A one-day period writes no message4 line; the seven-day case in
    // ShutdownSavesTheIniAndTheSettingsOnceEach shows message4 carrying the current day.
    EXPECT_EQ(IniBytes(),
              "[date]\r\nmessage2=Mar 09/26\r\nmessage3=Mar 09/26\r\nmessage5=1\r\nmessage6=False\r\n"
              "[openfile info]\r\nMessage1=\r\n");
    EXPECT_FALSE(files::GetSetting("Vantorel 5.0", "Settings", "MainLeft").empty());
    EXPECT_FALSE(files::GetSetting("Vantorel 5.0", "Settings", "MainHeight").empty());
    EXPECT_TRUE(host.MsgBoxes().empty());
}

TEST_F(Startup, ASavedMultiDayPeriodOpensAtItsDay) {
    WriteFoods({Food("Sirloin", 200)});
    // Seven days open at day 3. The day-3 meals are 500 and 200, so 700. The period holds
    // 300+500+200+1000 = 2000. With the 2000 goal the percent comments imply, the day is 35% and
    // the period 2000/14000 = 14%.
    SetPeriod("Mar 09/26", "Mar 15/26", 7, 3);
    SetGoals();
    WriteLog({Meal("Toast", 300, "BREAKFAST", 1), Meal("Egg", 500, "BREAKFAST", 3), Meal("Soup", 200, "LUNCH", 3),
              Meal("Cake", 1000, "DINNER", 5)});
    Start();
    EXPECT_EQ(main().Label47.Caption(), "3");
    EXPECT_EQ(main().Label47.Left(), 8800);
    EXPECT_EQ(main().HScroll1.Value(), 3);
    EXPECT_EQ(main().HScroll1.Max(), 7);
    // Day 3 counted from Mar 09 is Wednesday Mar 11. The date follows the title after 30 spaces; a
    // single-day period shows the bare title.
    EXPECT_EQ(main().Caption(), "Vantorel by Lumbreck" + std::string(30, ' ') + "Wednesday  March 11 ,2026");
    EXPECT_EQ(main().Label23[0].Caption(), "700");
    EXPECT_EQ(main().DayPercent(0).Caption(), "35%");
    // Only the day-3 breakfast entry is listed, its name padded to 41 characters before its
    // serving count; the day-3 Soup is a lunch item.
    EXPECT_EQ(Items(main().List2), (std::vector<std::string>{"Egg" + std::string(38, ' ') + "1"}));
    EXPECT_EQ(main().periodtotals[0], 2000);
    EXPECT_EQ(main().Label51[0].Caption(), "14%");  // 2000 of 7 x 2000
    EXPECT_EQ(main().previousday, 3);
}

// A stored day outside the period is brought into it; a single day ignores the stored day.
TEST_F(Startup, StoredDayOutsideThePeriodIsBroughtIntoIt) {
    struct Row {
        const char* name;
        const char* end;
        int days;
        std::string day;
        std::string label47;
        std::string caption;
    };
    const std::string title = "Vantorel by Lumbreck";
    const std::string gap(30, ' ');
    // Day 12 past a 7-day end is clamped to 7 (Sunday Mar 15). Day 0 and the non-number "x" both
    // fall back to day 1. A one-day period shows day 1 whatever is stored, with no date in the
    // caption.
    const Row rows[] = {{"after the end", "Mar 15/26", 7, "12", "7", title + gap + "Sunday  March 15 ,2026"},
                        {"before the start", "Mar 15/26", 7, "0", "1", title + gap + "Monday  March 9 ,2026"},
                        {"not a number", "Mar 15/26", 7, "x", "1", title + gap + "Monday  March 9 ,2026"},
                        {"a single day", "Mar 09/26", 1, "5", "1", title}};
    for (const auto& r : rows) {
        SetPeriod("Mar 09/26", r.end, r.days, 1);
        SetIni(calories::kDateSection, calories::kCurrentDay, r.day);
        Open();
        // A period already stored in the INI means this is not a first run, so the caloric-needs
        // form must not even be loaded.
        for (const forms::Form* f : forms::Forms()) EXPECT_NE(f->Name(), "calcalintake") << r.name << ": not a first run";
        EXPECT_EQ(main().Label47.Caption(), r.label47) << r.name;
        // The scroll bar and Label47 must agree on the day the stored value was brought to.
        EXPECT_EQ(std::to_string(main().HScroll1.Value()), r.label47) << r.name;
        EXPECT_EQ(main().Caption(), r.caption) << r.name;
        Close();
    }
}

TEST_F(Startup, PeriodViewFollowsMessage6) {
    struct Row {
        const char* value;
        bool average;
    };
    // Only "True" in any letter case turns on the average view; empty and unknown text fall back
    // to the period view, and the value is written back normalised to "True" or "False".
    const Row rows[] = {{"True", true}, {"true", true}, {"False", false}, {"", false}, {"maybe", false}};
    for (const auto& r : rows) {
        SetPeriod("Mar 09/26", "Mar 15/26", 7, 1);
        SetIni(calories::kDateSection, calories::kAverageView, r.value);
        Start();
        EXPECT_EQ(main().mnudate.Checked(), r.average) << r.value;
        EXPECT_EQ(main().mnuperiod.Checked(), !r.average) << r.value;
        EXPECT_EQ(main().Label41.Caption(), r.average ? "% Average     to Date" : "% of Goal for Period") << r.value;
        Close();
        EXPECT_EQ(Ini(calories::kDateSection, calories::kAverageView), r.average ? "True" : "False") << r.value;
    }
}

TEST_F(Startup, ALogOfOneRecordIsReplayed) {
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    // The log written here is the one meal alone. The size check after Close shows shutdown keeps
    // it at one record instead of growing it.
    WriteLog({Meal("Egg", 80, "BREAKFAST", 1)}, false);
    Start();
    EXPECT_EQ(main().Label23[0].Caption(), "80");
    EXPECT_EQ(main().List2.ListCount(), 1);
    Close();
    EXPECT_EQ(ReadLog().size(), 1u);
}

// Closing the splash from the window manager never leaves the program running with no window:
// refused while it loads, "&Ok" once it has.
TEST_F(Startup, ClosingTheSplashIsItsOkOnceLoaded) {
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    Start();
    // False must come first. With Ok disabled, a close is refused and the main window stays
    // hidden; once Ok is enabled the close acts as Ok, unloading the splash, which a later pass
    // could no longer close.
    for (const bool loaded : {false, true}) {
        app->splash().Command1.Enabled(loaded);
        drive::CloseForm(app->splash());
        EXPECT_EQ(app->LoadedSplash() == nullptr, loaded) << loaded;
        EXPECT_EQ(main().Visible(), loaded) << loaded;
    }
}

TEST_F(Startup, EverythingComesBackAtTheNextStart) {
    // Three portions land on day 4: one from SendFood and two from the "mnutwo" portion. That
    // gives 3 × 200 = 600 calories, and 3 × 26 = 78 in Label23[5].
    WriteFoods({Food("Sirloin", 200, "Beef", 10, 70, 0, 0, 26)});
    SetPeriod("Mar 09/26", "Mar 15/26", 7, 2);
    Open();
    drive::ScrollTo(main().HScroll1, 4);
    SendFood("Sirloin");
    ChooseMeal("LUNCH");
    SendPortion("Sirloin", "mnutwo");
    // Kept so the stored MainLeft can be checked against the window's real position at close.
    const int x = static_cast<int>(main().Left());
    Close();

    EXPECT_EQ(Ini(calories::kDateSection, calories::kCurrentDay), "4");
    EXPECT_EQ(Ini(calories::kDateSection, calories::kNumberOfDays), "7");
    EXPECT_EQ(files::GetSetting("Vantorel 5.0", "Settings", "MainLeft"), std::to_string(x));
    auto log = ReadLog();
    ASSERT_EQ(log.size(), 3u);
    // The saved log starts with the blank record; the one-portion entry follows, and the
    // two-portion entry of 400 is last.
    EXPECT_EQ(log[0], calories::MealItem{});
    EXPECT_EQ(log[2].calories, 400);
    EXPECT_EQ(log[2].servings.str(), "(2)  ");

    Open();
    EXPECT_EQ(main().Label47.Caption(), "4");
    EXPECT_EQ(main().Label23[0].Caption(), "600");
    EXPECT_EQ(main().Label23[5].Caption(), "78");
    EXPECT_EQ(main().periodtotals[0], 600);
    Close();
    EXPECT_EQ(ReadLog().size(), 3u);
}

TEST_F(Startup, ShutdownSavesTheIniAndTheSettingsOnceEach) {
    WriteFoods({Food("Sirloin", 200)});
    SetPeriod("Mar 09/26", "Mar 15/26", 7, 2);
    Open();
    const fs::path settings = files::SettingsFile("Vantorel 5.0");
    fs::create_directories(settings.parent_path());
    // Each SavesInto counts writes into its folder, so a shutdown that saved the INI or the
    // placement twice would show a count of 2.
    testsupport::SavesInto ini(env.WindowsDir()), placement(settings.parent_path());
    Close();
    EXPECT_EQ(ini.Of("calories.INI"), 1);
    EXPECT_EQ(placement.Of("settings.ini"), 1);
    EXPECT_EQ(IniBytes(),
              "[date]\r\nmessage2=Mar 09/26\r\nmessage3=Mar 15/26\r\nmessage4=2\r\nmessage5=7\r\n"
              "message6=False\r\n[openfile info]\r\nMessage1=\r\n");
}

TEST_F(Startup, MinimisedWindowLeavesThePlacementAlone) {
    Open();
    forms::input::WindowStateChanged(main(), forms::vbMinimized);
    Close();
    // A minimised window's position is not stored, so the read falls to the "none" default rather
    // than an empty setting.
    EXPECT_EQ(files::GetSetting("Vantorel 5.0", "Settings", "MainLeft", "none"), "none");
}

// --- the files' faults ---

TEST_F(Startup, DatabaseOverTheLimitIsReportedAndNotWrittenBack) {
    std::string bytes;
    const std::string rec = calories::encode(Food("Sirloin", 200));
    // 32768 copies, one past the 32767 records that can be read.
    for (int i = 0; i < 32768; ++i) bytes += rec;
    drive::TempEnvironment::WriteFile(Data("fooddata.bok"), bytes);
    Start();
    ASSERT_EQ(host.MsgBoxes().size(), 1u);
    EXPECT_EQ(host.MsgBoxes()[0].prompt, "an error occurrred opening the file.\r\n\r\n\"" + Data("fooddata.bok").string() +
                                             "\": Overflow (fooddata.bok: 32768 records, more than the 32767 that can "
                                             "be read).");
    // The title pairs the error number with its name, with a leading space.
    EXPECT_EQ(host.MsgBoxes()[0].title, " 6:Overflow");
    EXPECT_EQ(app->splash().Label3.ForeColor(), 0xFF) << "the label stays red";
    EXPECT_EQ(main().List1.ListCount(), 0);
    Close();
    // A database that failed to load is neither rewritten nor backed up at close, so its bytes
    // survive for the next run.
    EXPECT_EQ(Bytes(Data("fooddata.bok")), bytes);
    EXPECT_FALSE(fs::exists(Data("fooddata.bak")));
    EXPECT_EQ(host.MsgBoxes().size(), 1u) << "nothing to report at shutdown";
}

TEST_F(Startup, DatabaseOfExactly32767FoodsLoads) {
    std::vector<calories::FoodItem> foods(32767, Food("Sirloin", 200));
    WriteFoods(foods);
    // The splash paints its running count about every 50 ms, and cannot be dismissed before the
    // end: on a slow machine (a millisecond gone at each look at the clock) the count runs up in
    // a few paints (one, when the file is still being read ahead as the load starts and the wait
    // for it paints a late count); on a fast one the load is done before any is due.
    const struct {
        const char* name;
        // Milliseconds added at each read of the clock. With 0 the clock never moves, so no 50 ms
        // paint falls due.
        std::int64_t step;
        std::size_t fewest, most;  // paints of a running count
    } rows[] = {{"slow", 1, 1, 10}, {"fast", 0, 0, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::int64_t now = 0;
        vb::SetMilliseconds([&now, step = row.step] { return now += step; });
        std::vector<std::string> painted;
        bool okEnabled = false;
        host.OnDoEvents([&] {
            // DoEvents can run before the program object exists or after it is gone.
            if (!app) return;
            if (auto* s = app->LoadedSplash()) {
                painted.push_back(s->Label3.Caption());
                okEnabled = okEnabled || s->Command1.Enabled();
            }
        });
        Start();
        host.OnDoEvents(nullptr);
        ASSERT_GE(painted.size(), 1u);
        EXPECT_EQ(painted[0], "Reading database...");
        // The first paint is the "Reading database..." text, so the running counts are all the
        // others.
        EXPECT_GE(painted.size() - 1, row.fewest);
        EXPECT_LE(painted.size() - 1, row.most);
        long last = 0;
        for (std::size_t i = 1; i < painted.size(); ++i) {
            const long count = std::stol(painted[i]);
            EXPECT_EQ(painted[i], "   " + std::to_string(count) + " Items done!");
            EXPECT_GT(count, last) << "the count runs up";
            // Every running paint is below the total; the exact 32767 is set only once the load
            // ends.
            EXPECT_LT(count, 32767);
            last = count;
        }
        // Ok was disabled at every DoEvents, so the splash could not be dismissed during the load;
        // it is enabled only at the end.
        EXPECT_FALSE(okEnabled);
        EXPECT_TRUE(app->splash().Command1.Enabled());
        EXPECT_TRUE(host.MsgBoxes().empty());
        EXPECT_EQ(app->splash().Label3.Caption(), "   32767 Items done!") << "the last count is exact";
        EXPECT_EQ(main().sbStatusBar.Panels(2).Text(), "32767 food items");
        EXPECT_EQ(app->splash().Label3.ForeColor(), 0x800000);
        EXPECT_EQ(main().List1.ListCount(), 32767);
        Close();
        // All 32767 foods are saved back, 126 bytes each.
        EXPECT_EQ(fs::file_size(Data("fooddata.bok")), 32767u * 126);
    }
}

TEST_F(Startup, UnreadableLogIsReportedAndKept) {
    // A log with a record count past the limit fails to load; its file must survive shutdown.
    std::string bytes;
    for (int i = 0; i < 32768; ++i) bytes += calories::encode(Meal("Egg", 80, "BREAKFAST", 1));
    drive::TempEnvironment::WriteFile(Data("period1.dat"), bytes);
    WriteFoods({Food("Sirloin", 200)});
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    Start();
    ASSERT_EQ(host.MsgBoxes().size(), 1u);
    EXPECT_EQ(host.MsgBoxes()[0].title, " 6:Overflow");
    Close();
    EXPECT_EQ(Bytes(Data("period1.dat")), bytes);
    // ProgramEnded shows shutdown finished without asking, since leaving the unloadable log as it
    // was does not count as a failed save.
    EXPECT_TRUE(host.ProgramEnded()) << "a file kept unwritten is no failed save";
}

TEST_F(Startup, FailedSaveIsReportedAndThePreviousFileSurvives) {
    WriteFoods({Food("Sirloin", 200)});
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    Open();
    fs::remove(Data("period1.dat"));
    // A directory under the log's name makes the save fail while the earlier log is already gone.
    fs::create_directory(Data("period1.dat"));
    drive::CloseForm(main());
    // The error box is followed by a question, so the close does not simply end the program.
    ASSERT_EQ(host.MsgBoxes().size(), 2u) << "the message and the question";
    EXPECT_EQ(host.MsgBoxes()[0].prompt, "An error occurred saving the file.\r\n\r\n\"" + Data("period1.dat").string() +
                                             "\": Path/File access error (period1.dat: Is a directory).");
    EXPECT_EQ(host.MsgBoxes()[0].title, " 75:Path/File access error");
    // The failed save leaves the directory in place.
    EXPECT_TRUE(fs::is_directory(Data("period1.dat")));
}

TEST_F(Startup, NoPersonalGroupNamedMeansNoErrorAndNoFile) {
    WriteFoods({Food("Sirloin", 200)});
    Open();
    // With no personal file named, showing the group reads nothing and reports nothing.
    drive::Click(main().Command1);  // show the (empty) personal group
    EXPECT_EQ(main().List1.ListCount(), 0);
    Close();
    EXPECT_TRUE(host.MsgBoxes().empty());
    EXPECT_EQ(Ini(calories::kOpenFileSection, calories::kPersonalFile), "");
}

TEST_F(Startup, LongPersonalGroupPathIsReadWhole) {
    const fs::path folder = env.Root() / std::string(60, 'd') / "groups";
    fs::create_directories(folder);
    const fs::path file = folder / "mine.per";
    // The path is made longer than 74 characters so that a short fixed-length read would cut it.
    ASSERT_GT(file.string().size(), 74u);
    WriteFoods({Food("Oat bar", 120, "All Items Personal list"), Food("Beef stew", 300, "Beef")},
               file.string());
    SetIni(calories::kOpenFileSection, calories::kPersonalFile, file.string());
    WriteFoods({Food("Sirloin", 200)});
    Open();
    EXPECT_TRUE(host.MsgBoxes().empty());
    drive::Click(main().Command1);
    // Only the entry in the personal group shows; the Beef stew in the same file does not.
    EXPECT_EQ(Items(main().List1), (std::vector<std::string>{"Oat bar"}));
    const std::string before = Bytes(file);
    Close();
    // Closing leaves the personal file's bytes unchanged and the INI still naming its full path.
    EXPECT_EQ(Bytes(file), before);
    EXPECT_EQ(Ini(calories::kOpenFileSection, calories::kPersonalFile), file.string());
}

// The log is made empty; the database is not: an empty one would hide its absence at later starts.
TEST_F(Startup, AMissingLogIsCreatedEmptyAndAMissingDatabaseIsNot) {
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    // No database file is written here.
    Start();
    EXPECT_FALSE(fs::exists(Data("fooddata.bok")));
    EXPECT_TRUE(fs::exists(Data("period1.dat")));
    // A missing database is not painted as the 0xFF error colour, and the status panel stays empty
    // rather than showing "0 food items".
    EXPECT_EQ(app->splash().Label3.ForeColor(), 0x800000);
    EXPECT_EQ(main().sbStatusBar.Panels(2).Text(), "");
    Close();
    EXPECT_FALSE(fs::exists(Data("fooddata.bok")));
}

}  // namespace

namespace {

// Searches the currently loaded forms by name; an unloaded form is not in forms::Forms().
bool IsLoaded(const std::string& name) {
    for (const forms::Form* f : forms::Forms())
        if (f->Name() == name) return true;
    return false;
}

TEST_F(Startup, GoalWindowsOpenFromToolbarAndMenusAndCloseWithTheProgram) {
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    Open();
    struct Row {
        std::function<void()> open;
        const char* form;
        const char* caption;
    };
    // The first two rows reach the same form. The second opens it while it is already loaded, and
    // must still leave it visible.
    const Row rows[] = {
        {[&] { drive::Click(main().Command10); }, "calcalintake", "Caloric Needs and Nutrient Requirements"},
        {[&] { drive::ChooseMenu(main().mnucaloric); }, "calcalintake", "Caloric Needs and Nutrient Requirements"},
        {[&] { drive::ChooseMenu(main().mnuweight); }, "weight", "Healthy Weight"},
        {[&] { drive::Click(main().Command14); }, "qform", "FAQ"},
        {[&] { drive::Click(main().Command15); }, "Metric", "Metric Conversion"},
    };
    for (const auto& r : rows) {
        r.open();
        const forms::Form* shown = nullptr;
        // No break, so the last loaded form with that name is the one checked.
        for (const forms::Form* f : forms::Forms())
            if (f->Name() == r.form) shown = f;
        ASSERT_NE(shown, nullptr) << r.form;
        EXPECT_TRUE(shown->Visible()) << r.form;
        EXPECT_EQ(shown->Caption(), r.caption);
    }
    Close();
    // Closing the main window must unload every goal window as well, including the ones still
    // open.
    for (const auto& r : rows) EXPECT_FALSE(IsLoaded(r.form)) << r.form;
}

}  // namespace
