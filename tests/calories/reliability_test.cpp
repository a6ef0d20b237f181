// What the food diary does when its files are damaged, missing, special, huge or in use by a
// second start, and when writing them fails: it says so, naming the file, and loses nothing.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <random>


#include "calories/goals/calcalintake.h"
#include "platform/files/locations.h"
#include "platform/files/safesave.h"
#include "platform/files/settings.h"
#include "program.h"
#include "support/file_checks.h"

namespace {

using caltest::Food;
using caltest::Meal;
using caltest::Program;
namespace fs = std::filesystem;

using testsupport::Deadline;

class Reliability : public Program {
protected:
    std::map<std::string, std::string> Files() const { return testsupport::FilesUnder(env.Root()); }
    static bool Mentions(const drive::MsgBoxRecord& box, const std::string& text) {
        return box.prompt.find(text) != std::string::npos;
    }
    std::string Foods(int n) const {
        std::string bytes;
        for (int i = 0; i < n; ++i) bytes += calories::encode(Food("Food " + std::to_string(i), 100 + i));
        return bytes;
    }
};

// Started again on its folder, the program brings the running one back from the tray instead, and
// ends at once, quietly; only when that one cannot answer does it say that it runs already.
TEST_F(Reliability, ASecondStartOnTheSameFolderShowsTheFirstAndTouchesNoFile) {
    WriteFoods({Food("Sirloin", 200)});
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    Open();
    SendFood("Sirloin");
    drive::Click(main().Command6);  // in the tray, where no key reaches it
    const auto before = Files();

    const bool quiet = testsupport::InAnotherProcess(
        [this] {
            calories::Calories second;
            second.Main();
            return !second.AlreadyRunning() && !second.LoadedSplash() && host.MsgBoxes().empty();
        },
        [this] { EXPECT_TRUE(host.AwaitWatched(10000)) << "no call came"; });
    EXPECT_TRUE(quiet) << "the second start ends at once, with success and no message";
    EXPECT_TRUE(main().Visible());
    EXPECT_TRUE(host.TrayIcons().empty());
    EXPECT_EQ(Files(), before);

    // One that cannot answer now (its thread is busy here) is named in a message after a moment.
    auto second = std::make_unique<calories::Calories>();
    second->Main();
    EXPECT_TRUE(second->AlreadyRunning());
    EXPECT_EQ(second->LoadedMainform(), nullptr);
    ASSERT_EQ(host.MsgBoxes().size(), 1u);
    EXPECT_EQ(host.MsgBoxes()[0].title, "Vantorel 5.0");
    EXPECT_TRUE(Mentions(host.MsgBoxes()[0], "already running"));
    EXPECT_TRUE(Mentions(host.MsgBoxes()[0], "\"" + fs::current_path().string() + "\""));
    second.reset();
    EXPECT_EQ(Files(), before);

    Close();  // the first one saves as usual
    ASSERT_EQ(ReadLog().size(), 2u);
    Start();  // and the folder is free again
    EXPECT_FALSE(app->AlreadyRunning());
    EXPECT_EQ(host.MsgBoxes().size(), 1u);
}

// What saves left behind when the program was killed in the middle of one goes at the next start,
// beside every file it saves: its stores, its INI and settings files and the personal group
// wherever that lies; other programs' files and a save still under way stay.
TEST_F(Reliability, TheLeftoversOfInterruptedSavesGoAtTheNextStart) {
    const std::string dead = std::to_string(testsupport::EndedProcess());
    const std::string alive = std::to_string(::getppid());
    const fs::path groups = env.Root() / "groups";
    const fs::path settings = files::SettingsFile(calories::kProgramTitle).parent_path();
    fs::create_directories(groups);
    fs::create_directories(settings);
    WriteFoods({Food("Sirloin", 200)});
    WriteFoods({Food("Oat bar", 120, "All Items Personal list")}, (groups / "mine.per").string());
    SetIni(calories::kOpenFileSection, calories::kPersonalFile, (groups / "mine.per").string());
    struct Row {
        fs::path folder;
        std::string file;
        std::string pid;
        bool gone;
    };
    const Row rows[] = {
        {env.CurrentDir(), "fooddata.bok", dead, true},  {env.CurrentDir(), "period1.dat", dead, true},
        {env.CurrentDir(), "fooddata.bak", dead, true},  {env.CurrentDir(), "period1.bak", dead, true},
        {env.WindowsDir(), "calories.INI", dead, true},  {settings, "settings.ini", dead, true},
        {groups, "mine.per", dead, true},                {groups, "mine.bak", dead, true},
        {env.CurrentDir(), "fooddata.bok", alive, false}, {env.WindowsDir(), "calories.INI", alive, false},
        {groups, "mine.per", alive, false},              {env.CurrentDir(), "Ing.dat", dead, false},
        {env.CurrentDir(), "day1.dat", dead, false},     {groups, "other.per", dead, false},
    };
    auto leftover = [](const Row& row) { return row.folder / (row.file + "." + row.pid + ".tmp"); };
    for (const auto& row : rows) drive::TempEnvironment::WriteFile(leftover(row), "half");
    Open();
    for (const auto& row : rows) EXPECT_EQ(fs::exists(leftover(row)), !row.gone) << leftover(row);
    EXPECT_EQ(app->fooddata.size(), 1u);
    EXPECT_EQ(app->personaldata.size(), 1u);
}

// A record file whose length is not a whole number of records is read by the count rule, named
// in a message, and kept as it was beside itself before the first save writes over it.
TEST_F(Reliability, ADamagedRecordFileIsReportedAndKeptAsItWas) {
    std::mt19937 random(17);
    std::string noise(65536, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    const std::string group = calories::encode(Food("Oat bar", 120, "All Items Personal list"));
    struct Row {
        const char* name;
        std::string file;
        std::string bytes;
        std::int64_t records;
    };
    const Row rows[] = {
        {"food database, partial last record", "fooddata.bok", Foods(3) + std::string(100, 'x'), 4},
        {"food database, 64 KB of noise", "fooddata.bok", noise, 520},
        {"period log", "period1.dat",
         calories::encode(calories::MealItem{}) + calories::encode(Meal("Egg", 80, "BREAKFAST", 1)) + "torn", 2},
        {"personal group", "mine.per", group + group.substr(0, 40), 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const auto& e : fs::directory_iterator(env.CurrentDir())) fs::remove_all(e.path());
        const std::size_t shown = host.MsgBoxes().size();
        SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
        SetIni(calories::kOpenFileSection, calories::kPersonalFile, Data("mine.per").string());
        if (row.file != "fooddata.bok") WriteFoods({Food("Sirloin", 200)});
        if (row.file != "mine.per") WriteFoods({Food("Oat bar", 120, "All Items Personal list")}, "mine.per");
        drive::TempEnvironment::WriteFile(Data(row.file), row.bytes);

        Start();
        ASSERT_EQ(host.MsgBoxes().size(), shown + 1);
        const auto& box = host.MsgBoxes().back();
        EXPECT_EQ(box.title, "Vantorel 5.0");
        EXPECT_TRUE(Mentions(box, "\"" + Data(row.file).string() + "\" is damaged")) << box.prompt;
        const std::string records = std::to_string(row.records) + (row.records == 1 ? " record." : " records.");
        EXPECT_TRUE(Mentions(box, "read as " + records)) << box.prompt;
        Close();
        EXPECT_EQ(host.MsgBoxes().size(), shown + 1);
        EXPECT_EQ(Bytes(Data(row.file + ".damaged")), row.bytes);
        const std::string saved = Bytes(Data(row.file));
        EXPECT_NE(saved, row.bytes);

        // The next session finds a whole file and, changing nothing, leaves it and the kept original.
        Start();
        Close();
        EXPECT_EQ(host.MsgBoxes().size(), shown + 1);
        EXPECT_EQ(Bytes(Data(row.file + ".damaged")), row.bytes);
        EXPECT_FALSE(fs::exists(Data(row.file + ".damaged.2")));
        EXPECT_EQ(Bytes(Data(row.file)), saved);
    }
}

// A missing database is said at every start until there is one: none is made in its place.
TEST_F(Reliability, AMissingOrEmptyFoodDatabaseIsReportedWithWhereItWasLookedFor) {
    for (bool empty : {false, false, true}) {
        SCOPED_TRACE(empty ? "empty" : "missing");
        if (empty) drive::TempEnvironment::WriteFile(Data("fooddata.bok"), "");
        const std::size_t shown = host.MsgBoxes().size();
        SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
        Start();
        ASSERT_EQ(host.MsgBoxes().size(), shown + 1);
        const auto& box = host.MsgBoxes().back();
        EXPECT_EQ(box.title, "Vantorel 5.0");
        EXPECT_TRUE(Mentions(box, "The food database was not found")) << box.prompt;
        EXPECT_TRUE(Mentions(box, "\"" + Data("fooddata.bok").string() + "\"")) << box.prompt;
        EXPECT_TRUE(Mentions(box, empty ? "empty" : "did not exist")) << box.prompt;
        Close();
        EXPECT_EQ(fs::exists(Data("fooddata.bok")), empty);
    }
}

// A calories.INI that is there but cannot be read is said once at start, naming it and why; the
// run goes on as a first run and never writes over it, nor asks about it at the close.
TEST_F(Reliability, AnIniFileThatCannotBeReadIsSaidOnceAndNeverWrittenOver) {
    Deadline deadline;
    WriteFoods({Food("Sirloin", 200)});
    const fs::path ini = env.WindowsDir() / "calories.INI";
    const auto file = [&](std::uintmax_t size, fs::perms perms) {
        drive::TempEnvironment::WriteFile(ini, "");
        fs::resize_file(ini, size);
        fs::permissions(ini, perms);
    };
    const struct Row {
        const char* cause;
        std::function<void()> make;
    } rows[] = {
        {"Is a directory", [&] { fs::create_directory(ini); }},
        {"Too many levels of symbolic links", [&] { fs::create_symlink("calories.INI", ini); }},
        {"not a regular file", [&] { ::mkfifo(ini.c_str(), 0644); }},
        {"Permission denied", [&] { file(40, fs::perms::none); }},
        {"3221225472 bytes", [&] { file(3ull << 30, fs::perms::owner_read); }},
    };
    const auto look = [&] {
        struct stat st {};
        ::lstat(ini.c_str(), &st);
        return std::pair(st.st_mode, st.st_size);
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cause);
        fs::remove(ini);
        row.make();
        const auto before = look();
        const std::size_t shown = host.MsgBoxes().size();
        testsupport::PermissionsBind bind;
        Open();
        SendFood("Sirloin");
        Close();
        ASSERT_EQ(host.MsgBoxes().size(), shown + 1);
        const auto& said = host.MsgBoxes().back();
        EXPECT_EQ(said.prompt.rfind("The file \"" + ini.string() + "\" could not be read: ", 0), 0u) << said.prompt;
        EXPECT_TRUE(Mentions(said, row.cause)) << said.prompt;
        EXPECT_TRUE(forms::Forms().empty());
        EXPECT_EQ(look(), before);
    }
}

// A folder that takes no saves is said once, at start; a session that changes nothing then ends
// without a word, writing nothing there.
TEST_F(Reliability, AReadOnlyDataFolderIsSaidAtStartAndNothingUnchangedIsWritten) {
    WriteFoods({Food("Sirloin", 200)});
    WriteLog({Meal("Egg", 80, "BREAKFAST", 1)});
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    const auto before = testsupport::FilesUnder(env.CurrentDir());
    fs::permissions(env.CurrentDir(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        testsupport::PermissionsBind bind;
        Open();
        EXPECT_EQ(host.MsgBoxes().size(), 1u);
        Close();
    }
    fs::permissions(env.CurrentDir(), fs::perms::owner_all);
    ASSERT_EQ(host.MsgBoxes().size(), 1u);
    const std::string folder = env.CurrentDir().string();
    EXPECT_EQ(host.MsgBoxes()[0].prompt.rfind("Changes cannot be saved in the data folder \"" + folder + "\": ", 0), 0u);
    EXPECT_TRUE(forms::Forms().empty());
    EXPECT_EQ(testsupport::FilesUnder(env.CurrentDir()), before);
}

// The window's place and size are none of the user's data: a failed save of them is said once and
// never keeps the program open; a failed save of calories.INI is said and asked about at each close.
TEST_F(Reliability, FailedSettingsWritesAtShutdownAreReportedOnceEach) {
    WriteFoods({Food("Sirloin", 200)});
    SetPeriod("Mar 09/26", "Mar 15/26", 7, 2);
    Open();
    const fs::path ini = files::ResolveIni("calories.INI");
    fs::remove(ini);
    fs::create_directory(ini);  // no write can succeed
    const fs::path placement = files::SettingsFile("Vantorel 5.0");
    fs::create_directories(placement);
    drive::CloseForm(main());
    drive::CloseForm(main());
    ASSERT_EQ(host.MsgBoxes().size(), 5u);
    EXPECT_EQ(host.MsgBoxes()[0].title, "Vantorel 5.0");
    EXPECT_TRUE(Mentions(host.MsgBoxes()[0], "The diet period could not be saved in \"" + ini.string() + "\""))
        << host.MsgBoxes()[0].prompt;
    EXPECT_TRUE(Mentions(host.MsgBoxes()[1], "place and size could not be saved in \"" + placement.string() + "\""))
        << host.MsgBoxes()[1].prompt;
    EXPECT_TRUE(Mentions(host.MsgBoxes()[2], "\r\n    " + ini.string() + "\r\n\r\n")) << host.MsgBoxes()[2].prompt;
    EXPECT_TRUE(Mentions(host.MsgBoxes()[3], "The diet period could not be saved")) << host.MsgBoxes()[3].prompt;
    EXPECT_EQ(host.MsgBoxes()[4].title, "Not saved");

    fs::remove(ini);
    drive::CloseForm(main());
    EXPECT_EQ(host.MsgBoxes().size(), 5u);
    EXPECT_TRUE(forms::Forms().empty());
}

// A save that fails at shutdown is said, naming the file, and the question that follows keeps the
// program open by default with all it holds, whichever way it is closed; once the file is mended
// the next close saves everything and ends.
TEST_F(Reliability, AFailedSaveAtShutdownKeepsTheProgramOpenUntilItSaves) {
    WriteFoods({Food("Sirloin", 200)});
    WriteFoods({Food("Oat bar", 120, "All Items Personal list")}, "mine.per");
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    SetIni(calories::kOpenFileSection, calories::kPersonalFile, Data("mine.per").string());
    const auto fromTray = [&] {
        drive::Click(main().Command6);
        host.OnPopupMenu([&](forms::Form&, forms::Menu&) -> forms::Menu* { return &main().mnuPopMenuExit; });
        host.SendTrayMessage(services::WM_RBUTTONUP);
    };
    const fs::path ini = files::ResolveIni("calories.INI");
    const struct Row {
        const char* name;
        fs::path file;
        fs::path inTheWay;  // a folder there makes the save fail
        std::function<void()> close;
    } rows[] = {
        {"period log, close box", Data("period1.dat"), files::TempName(Data("period1.dat")),
         [&] { drive::CloseForm(main()); }},
        {"food database, File Exit", Data("fooddata.bok"), files::TempName(Data("fooddata.bok")),
         [&] { drive::ChooseMenu(main().mnuFileExit); }},
        {"personal group, tray Exit", Data("mine.per"), files::TempName(Data("mine.per")), fromTray},
        {"calories.INI, Exit button", ini, ini, [&] { drive::Click(main().Command13); }},
        {"period log, end of the session", Data("period1.dat"), files::TempName(Data("period1.dat")),
         [] { drive::EndSession(); }},
    };
    std::size_t sent = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Open();
        SendFood("Sirloin");
        ++sent;
        // Only what changed is saved: the database and the group too.
        app->fooddata.push_back(Food("Brisket", 250));
        app->personaldata.push_back(Food("Rye", 80, "All Items Personal list"));
        fs::remove(row.inTheWay);
        fs::create_directories(row.inTheWay);
        const std::size_t shown = host.MsgBoxes().size();
        row.close();
        ASSERT_FALSE(forms::Forms().empty()) << "still open";
        ASSERT_EQ(host.MsgBoxes().size(), shown + 2);
        const auto& said = host.MsgBoxes()[shown];
        const auto& asked = host.MsgBoxes()[shown + 1];
        EXPECT_TRUE(Mentions(said, row.file.string())) << said.prompt;
        EXPECT_EQ(asked.title, "Not saved");
        EXPECT_EQ(asked.style, services::vbYesNo | services::vbExclamation | services::vbDefaultButton2);
        EXPECT_TRUE(Mentions(asked, "\r\n    " + row.file.string() + "\r\n")) << asked.prompt;
        EXPECT_TRUE(main().Visible());
        EXPECT_TRUE(host.TrayIcons().empty());
        EXPECT_EQ(Items(main().List2).size(), sent);

        fs::remove(row.inTheWay);
        row.close();
        EXPECT_TRUE(forms::Forms().empty());
        EXPECT_EQ(host.MsgBoxes().size(), shown + 2);
        EXPECT_EQ(ReadLog().size(), sent + 1);
        app.reset();
    }

    Open();  // Yes closes without the file
    fs::create_directories(files::TempName(Data("period1.dat")));
    host.OnMsgBox([](const drive::MsgBoxRecord& box) { return box.title == "Not saved" ? services::vbYes : services::vbOK; });
    EXPECT_TRUE(drive::CloseForm(main()));
}

TEST_F(Reliability, AFailedGoalsWriteIsReportedOncePerOkay) {
    WriteFoods({Food("Sirloin", 200)});
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    Open();
    const fs::path ini = files::ResolveIni("calories.INI");
    fs::remove(ini);
    fs::create_directory(ini);
    for (int round = 1; round <= 2; ++round) {
        app->ShowCaloricNeeds();
        drive::Click(app->calcalintake().Command1);
        ASSERT_EQ(host.MsgBoxes().size(), static_cast<std::size_t>(round));
        EXPECT_TRUE(Mentions(host.MsgBoxes().back(), "Your goals could not be saved in \"" + ini.string() + "\""));
    }
    fs::remove(ini);
}

// The goals go in one save: when it fails the file keeps every old key and the message names it.
TEST_F(Reliability, AGoalsSaveThatFailsLeavesTheOldFileWhole) {
    WriteFoods({Food("Sirloin", 200)});
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    SetGoals();
    Open();
    const fs::path ini = files::ResolveIni("calories.INI");
    const std::string before = IniBytes();
    fs::create_directory(files::TempName(ini));  // the new file cannot be made
    app->ShowCaloricNeeds();
    drive::Click(app->calcalintake().Command1);
    ASSERT_EQ(host.MsgBoxes().size(), 1u);
    EXPECT_EQ(host.MsgBoxes()[0].prompt, "Your goals could not be saved in \"" + ini.string() +
                                             "\".\r\n\r\nPath/File access error (" +
                                             files::TempName(ini).string() + ": Is a directory).");
    EXPECT_EQ(IniBytes(), before);
    fs::remove(files::TempName(ini));
}

TEST_F(Reliability, AFoodDatabaseTooLargeToHoldIsRefusedBeforeItIsRead) {
    drive::TempEnvironment::WriteFile(Data("fooddata.bok"), "");
    ASSERT_EQ(::truncate(Data("fooddata.bok").c_str(), 1LL << 40), 0);  // a sparse terabyte
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    Start();
    ASSERT_EQ(host.MsgBoxes().size(), 1u);
    EXPECT_EQ(host.MsgBoxes()[0].title, " 6:Overflow");
    EXPECT_EQ(app->fooddata.size(), 1u);
    Close();
    EXPECT_EQ(fs::file_size(Data("fooddata.bok")), 1ull << 40) << "not written over";
}

TEST_F(Reliability, ABackupThatCannotBeMadeStopsTheSave) {
    WriteFoods({Food("Sirloin", 200), Food("Gone", 1)});
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    const std::string before = Bytes(Data("fooddata.bok"));
    Open();
    app->fooddata[1].deleted = 1;
    fs::create_directories(Data("fooddata.bak") / "in the way");
    drive::CloseForm(main());
    ASSERT_EQ(host.MsgBoxes().size(), 2u) << "the message and the question";
    EXPECT_EQ(host.MsgBoxes()[0].prompt, "An error occurred saving the file.\r\n\r\n\"" + Data("fooddata.bok").string() +
                                             "\": Path/File access error (the file fooddata.bok could not be kept as "
                                             "fooddata.bak: Is a directory).");
    EXPECT_EQ(Bytes(Data("fooddata.bok")), before);
}

TEST_F(Reliability, SpecialFilesInPlaceOfTheLogOrGroupAreReportedAndLeftAlone) {
    Deadline deadline;
    WriteFoods({Food("Sirloin", 200)});
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    ASSERT_EQ(::mkfifo(Data("period1.dat").c_str(), 0644), 0);
    fs::create_symlink("loop.per", Data("loop.per"));
    SetIni(calories::kOpenFileSection, calories::kPersonalFile, Data("loop.per").string());
    Start();
    ASSERT_EQ(host.MsgBoxes().size(), 2u);
    const std::string causes[] = {Data("loop.per").string() + ": Too many levels of symbolic links",
                                  "period1.dat: not a regular file"};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string file = Data(i == 0 ? "loop.per" : "period1.dat").string();
        EXPECT_EQ(host.MsgBoxes()[i].prompt, "an error occurrred opening the file.\r\n\r\n\"" + file +
                                                 "\": Path/File access error (" + causes[i] + ").");
        EXPECT_EQ(host.MsgBoxes()[i].title, " 75:Path/File access error");
    }
    Close();
    EXPECT_TRUE(fs::is_fifo(Data("period1.dat")));
    EXPECT_TRUE(fs::is_symlink(Data("loop.per")));
}

// Past the file-size limit a save fails like any other failed write (a full disk, named in the
// message) instead of the signal ending the program half-way through its shutdown; the program
// stays open, and with the limit lifted the next close saves.
void CloseBeyondTheSizeLimit(calories::Calories& app, drive::TestHost& host, const fs::path& foods) {
    const std::string before = files::ReadAllBytes(foods);
    app.fooddata[0].deleted = 1;
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t lifted = limit.rlim_cur;
    limit.rlim_cur = 2000;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    drive::CloseForm(app.mainform());
    bool reported = false;
    for (const auto& box : host.MsgBoxes())
        reported = reported || (box.title == " 61:Disk full" &&
                                box.prompt.find("\"" + foods.string() + "\": Disk full (") != std::string::npos);
    const bool kept = files::ReadAllBytes(foods) == before && !forms::Forms().empty();
    limit.rlim_cur = lifted;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    drive::CloseForm(app.mainform());
    const bool saved = forms::Forms().empty() && files::FileLength(foods) == before.size() - calories::kFoodItemSize;
    ::_exit(reported && kept && saved ? 0 : 1);
}

TEST_F(Reliability, AFileSizeLimitFailsTheSaveAndKeepsTheProgramOpen) {
    drive::TempEnvironment::WriteFile(Data("fooddata.bok"), Foods(20));  // 2520 bytes
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    Open();
    EXPECT_EXIT(CloseBeyondTheSizeLimit(*app, host, Data("fooddata.bok")), ::testing::ExitedWithCode(0), "");
}

}  // namespace
