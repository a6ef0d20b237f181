/*
 * Tests Dornwick, which takes the Path value of the WINWORD.EXE App Paths entry from a registry
 * file and records it as Path in the [WinWord] section of TARVOLIN.INI. The registry file is
 * either a regedit export named by $REGISTRY_FILE or a hive at $WINEPREFIX/system.reg. Each case
 * builds its files and variables in a fresh Sandbox, using its wine, windows and root folders and
 * its Set, and then runs dornwick::Main in this process. The retry test injects its own writer
 * through SetProfileWriter and must clear it afterwards. The last test runs the built program
 * through the shell.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "dornwick/Dornwick.h"
#include "platform/files/safesave.h"
#include "platform/files/sandbox_env.h"
#include "support/file_checks.h"

namespace {

namespace fs = std::filesystem;
using testenv::Sandbox;

// The default key for Export, written as regedit shows it, without the HKEY_LOCAL_MACHINE root
// that Export adds.
const char* const kKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WINWORD.EXE";

// A regedit export holding the App Paths key with the given value lines.
std::string Export(const std::string& values, const std::string& key = kKey) {
    // Value lines are appended exactly as given, so callers supply their own CRLF endings and
    // double every backslash the way regedit escapes them.
    return "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\" + key + "]\r\n" + values;
}

// One registry state: where the registry file goes, what the INI holds before and after Main, and
// whether GetKeyValue reports a read.
struct Branch {
    const char* name;
    std::string registry;  // empty: no registry file at all
    bool wineHive;         // as $WINEPREFIX/system.reg instead of $REGISTRY_FILE
    std::string iniBefore;  // empty: no TARVOLIN.INI yet
    std::optional<std::string> iniAfter;  // nullopt: still no file
    bool read;
};

// Main returns 0 in every row, including those with no key, no value or no registry at all. In
// those rows Path is still written, as an empty value.
TEST(Dornwick, EveryRegistryStateEndsInTheIniFileAsExpected) {
    const std::string before = "[Other]\r\nx=1\r\n";
    // The boundary sits between 1023 characters, which are read and written whole, and 1024, which
    // fails the read and replaces "old" with an empty Path. dword 00000010 is hexadecimal and
    // becomes 16, and ffffffff becomes 4294967295, not -1. The hex(2) and hex(7) rows give
    // UTF-16LE bytes as regedit writes them. A multi-string drops the Path line but keeps the
    // section and its other keys. A binary value creates no INI file.
    const Branch rows[] = {
        {"text", Export("\"Path\"=\"C:\\\\Office\\\\\"\r\n"), false, before,
         before + "[WinWord]\r\nPath=C:\\Office\\\r\n", true},
        {"text in a Wine hive, names in other case",
         "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n"
         "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\winword.exe] 1700000000\n"
         "#time=1da0000000000\n\"path\"=\"C:\\\\Program Files\\\\Office\\\\\"\n",
         true, "", "[WinWord]\r\nPath=C:\\Program Files\\Office\\\r\n", true},
        {"empty text", Export("\"Path\"=\"\"\r\n"), false, "", "[WinWord]\r\nPath=\r\n", true},
        {"text of no bytes at all", Export("\"Path\"=hex(1):\r\n"), false, "", "[WinWord]\r\nPath=\r\n", true},
        {"key missing", Export("\"Path\"=\"x\"\r\n", "SOFTWARE\\Other"), false, "", "[WinWord]\r\nPath=\r\n", false},
        {"value missing", Export("@=\"C:\\\\Office\\\\WINWORD.EXE\"\r\n"), false, "", "[WinWord]\r\nPath=\r\n", false},
        {"no registry", "", false, "", "[WinWord]\r\nPath=\r\n", false},
        {"longer than the buffer", Export("\"Path\"=\"" + std::string(1024, 'p') + "\"\r\n"), false,
         "[WinWord]\r\nPath=old\r\n", "[WinWord]\r\nPath=\r\n", false},
        {"longest that fits", Export("\"Path\"=\"" + std::string(1023, 'p') + "\"\r\n"), false, "",
         "[WinWord]\r\nPath=" + std::string(1023, 'p') + "\r\n", true},
        {"dword sixteen keeps its zero bytes", Export("\"Path\"=dword:00000010\r\n"), false, "",
         "[WinWord]\r\nPath=16\r\n", true},
        {"dword with the top bit set is unsigned", Export("\"Path\"=dword:ffffffff\r\n"), false, "",
         "[WinWord]\r\nPath=4294967295\r\n", true},
        {"expandable text is expanded", Export("\"Path\"=hex(2):25,00,44,00,57,00,5f,00,44,00,52,00,49,00,56,00,45,00,"
                                               "25,00,5c,00,4f,00,00,00\r\n"),
         false, "", "[WinWord]\r\nPath=D:\\O\r\n", true},
        {"multi-string removes the key, the section stays", Export("\"Path\"=hex(7):61,00,00,00,00,00\r\n"), false,
         "[WinWord]\r\nPath=old\r\nOther=1\r\n", "[WinWord]\r\nOther=1\r\n", true},
        {"binary with no section writes nothing", Export("\"Path\"=hex:01,02\r\n"), false, "", std::nullopt, true},
        {"32-bit registration", Export("\"Path\"=\"C:\\\\Office32\\\\\"\r\n",
                                       "SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WINWORD.EXE"),
         false, "", "[WinWord]\r\nPath=C:\\Office32\\\r\n", true},
    };
    // The table runs in order, and SCOPED_TRACE names the failing row.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own Sandbox, so no files or variables carry over from the row before.
        Sandbox box;
        // The expandable-text row's expected D: comes from this variable.
        box.Set("DW_DRIVE", "D:");
        if (!row.registry.empty()) {
            // A Wine hive must be found with no variable naming it. An export is found only
            // through REGISTRY_FILE.
            fs::path file = row.wineHive ? box.wine / "system.reg" : box.root / "word.reg";
            Sandbox::Write(file, row.registry);
            if (!row.wineHive) box.Set("REGISTRY_FILE", file.string());
        }
        fs::path ini = box.windows / "TARVOLIN.INI";
        // An empty iniBefore means no file is written, so Main must create TARVOLIN.INI itself.
        if (!row.iniBefore.empty()) Sandbox::Write(ini, row.iniBefore);

        // The key and value names here are upper case while the files use other cases, so lookup
        // must ignore case. Only the returned flag is checked, not what lands in path.
        files::HKEY root = files::HKEY_LOCAL_MACHINE;
        std::optional<std::string> path;
        EXPECT_EQ(dornwick::GetKeyValue(root, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\WINWORD.EXE",
                                        "PATH", path),
                  row.read);
        EXPECT_EQ(dornwick::Main(), 0);
        if (row.iniAfter) EXPECT_EQ(Sandbox::Read(ini), *row.iniAfter);
        else EXPECT_FALSE(fs::exists(ini));
    }
}

// Every unreadable form, in either location, must make Main return 1, print one line on stderr
// that starts with the file's path, and leave the stored Path untouched.
TEST(Dornwick, ARegistryThatCannotBeReadLeavesTheStoredPathAlone) {
    const std::string good = Export("\"Path\"=\"C:\\\\Office\\\\\"\r\n");
    struct Row {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // The random-bytes row writes eight bytes that are no registry format. "cut short" drops the
    // last eight characters of a good export.
    const Row rows[] = {
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"random bytes", [](const fs::path& f) { Sandbox::Write(f, std::string("\x7F\x45\x4C\x46\x02\x01\x01\x00", 8)); }},
        {"empty", [](const fs::path& f) { Sandbox::Write(f, ""); }},
        {"cut short", [&](const fs::path& f) { Sandbox::Write(f, good.substr(0, good.size() - 8)); }},
        {"256 MB", [](const fs::path& f) {
             // 256u << 20 is 268435456 bytes: a valid REGEDIT4 header followed by zero bytes.
             Sandbox::Write(f, "REGEDIT4\r\n");
             fs::resize_file(f, 256u << 20);
         }},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
    };
    // The INI already holds a Path so the test can tell that nothing was written over it.
    const std::string ini = "[WinWord]\r\nPath=C:\\Office\\\r\n";
    for (const auto& row : rows) {
        // Each way of breaking the file is tried both as the Wine hive and as $REGISTRY_FILE.
        for (bool wineHive : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (wineHive ? " as system.reg" : " as $REGISTRY_FILE"));
            Sandbox box;
            fs::path file = wineHive ? box.wine / "system.reg" : box.root / "word.reg";
            // The FIFO row has no writer, yet Main is expected to return 1 rather than wait.
            row.make(file);
            if (!wineHive) box.Set("REGISTRY_FILE", file.string());
            Sandbox::Write(box.windows / "TARVOLIN.INI", ini);

            testing::internal::CaptureStderr();
            EXPECT_EQ(dornwick::Main(), 1);
            std::string err = testing::internal::GetCapturedStderr();
            // rfind with position 0 matches only at the start, so this is a prefix test.
            EXPECT_EQ(err.rfind("Dornwick: could not read the registry in " + file.string() + ": ", 0), 0u) << err;
            // The only newline is the final character: exactly one line, ending in a newline.
            EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line";
            EXPECT_EQ(Sandbox::Read(box.windows / "TARVOLIN.INI"), ini);
        }
    }
}

// Wine hive files: the machine's with the App Paths entry's expandable Path and the keys given,
// the user's with the keys given.
std::string MachineHive(const std::string& path, const std::string& keys) {
    // The Path is stored as str(2), Wine's expandable string. path is inserted as it stands, so
    // callers double its backslashes.
    return "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n"
           "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\WINWORD.EXE] 1700000000\n"
           "\"Path\"=str(2):\"" + path + "\"\n\n" + keys;
}
// A user hive header. Its keys, such as [Environment], are relative to that user.
std::string UserHive(const std::string& keys) {
    return "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n" + keys;
}
// The machine's Environment key header. The value lines of each row follow it.
const std::string kMachineEnv = "[System\\\\CurrentControlSet\\\\Control\\\\Session Manager\\\\Environment] 1700000000\n";
// As Wine writes it: CurrentControlSet is a link to ControlSet001.
std::string LinkedMachineEnv() {
    // Builds the hex(6) link target as UTF-16LE, each character followed by a 00 byte. For
    // example, a backslash becomes "5c,00", and every pair after the first gets a leading comma.
    std::string hex;
    for (char c : std::string("\\Registry\\Machine\\System\\ControlSet001")) {
        char b[8];
        // The longest piece, ",xx,00", is six characters plus the terminator, which fits in b.
        std::snprintf(b, sizeof b, "%s%02x,00", hex.empty() ? "" : ",", static_cast<unsigned char>(c));
        hex += b;
    }
    return "[System\\\\CurrentControlSet] 1700000000\n#link\n\"SymbolicLinkValue\"=hex(6):" + hex + "\n\n"
           "[System\\\\ControlSet001\\\\Control\\\\Session Manager\\\\Environment] 1700000000\n";
}

// The variable names in the rows vary in case (%PROGRAMFILES%), so names must match without regard
// to case. A name defined nowhere is left as written, and a name the prefix lacks falls back to
// the process environment.
TEST(Dornwick, AnExpandablePathTakesTheWinePrefixsOwnEnvironment) {
    const std::string programFiles = "\"ProgramFiles\"=\"C:\\\\Program Files\"\n";
    const struct {
        const char* name;
        std::string path, machine, user;
        const char* expected;
    } rows[] = {
        {"the machine's variable", "%ProgramFiles%\\\\Office\\\\", kMachineEnv + programFiles, "",
         "C:\\Program Files\\Office\\"},
        {"through the control set link", "%PROGRAMFILES%\\\\Office", LinkedMachineEnv() + programFiles, "",
         "C:\\Program Files\\Office"},
        {"the user's over the machine's", "%Office%", kMachineEnv + "\"Office\"=\"C:\\\\Machine\"\n",
         "[Environment] 1700000000\n\"Office\"=\"D:\\\\Mine\"\n", "D:\\Mine"},
        {"a variable made of another", "%OfficeDir%\\\\Winword",
         kMachineEnv + programFiles + "\"OfficeDir\"=str(2):\"%ProgramFiles%\\\\Office\"\n", "",
         "C:\\Program Files\\Office\\Winword"},
        {"defined nowhere stays as it stands", "%NoSuchPlace%\\\\Office\\\\", kMachineEnv + programFiles, "",
         "%NoSuchPlace%\\Office\\"},
        {"the process's when the prefix has none", "%DW_DRIVE%\\\\Office", kMachineEnv + programFiles, "",
         "D:\\Office"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Sandbox box;
        box.Set("DW_DRIVE", "D:");
        // Clearing these in the process makes the hive the only source. Otherwise NoSuchPlace or
        // ProgramFiles from the host could change the result.
        box.Set("ProgramFiles", std::nullopt);
        box.Set("NoSuchPlace", std::nullopt);
        Sandbox::Write(box.wine / "system.reg", MachineHive(row.path, row.machine));
        if (!row.user.empty()) Sandbox::Write(box.wine / "user.reg", UserHive(row.user));
        EXPECT_EQ(dornwick::Main(), 0);
        EXPECT_EQ(Sandbox::Read(box.windows / "TARVOLIN.INI"), std::string("[WinWord]\r\nPath=") + row.expected + "\r\n");
    }

    // Variables defined by each other end.
    Sandbox box;
    // Loop's value names itself. Only the end of Main and the line's prefix are checked, not the
    // text it expands to.
    Sandbox::Write(box.wine / "system.reg", MachineHive("%Loop%", kMachineEnv + "\"Loop\"=str(2):\"%Loop%x\"\n"));
    EXPECT_EQ(dornwick::Main(), 0);
    EXPECT_EQ(Sandbox::Read(box.windows / "TARVOLIN.INI").rfind("[WinWord]\r\nPath=", 0), 0u);
}

std::string Repeat(std::string_view part, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += part;
    return out;
}

// A machine variable line for the hive: expandable unless `plain`.
std::string Var(const std::string& name, const std::string& value, bool plain = false) {
    return "\"" + name + "\"=" + (plain ? "\"" : "str(2):\"") + value + "\"\n";
}

TEST(Dornwick, ExpandingThePathEndsWithBoundedTextWhateverTheRegistryHolds) {
    // DwV0 gives 10 copies of %DwV1%, then 100 of %DwV2%, then 1000 of %DwV3% (6000 characters).
    // The expected result stops there.
    std::string chain;  // each names the next ten times: ten levels would make 2 * 10^10 characters
    for (int i = 0; i < 10; ++i) chain += Var("DwV" + std::to_string(i), Repeat("%DwV" + std::to_string(i + 1) + "%", 10));
    chain += Var("DwV10", "ab", true);
    // DwC8 reaches "end" after 32 levels, while DwC0 would need 40 and keeps "%DwC1%" after one
    // step. The two orders in the table show this holds whichever name is met first.
    std::string forty;  // each names the next, forty deep: DwC8 nests 32 deep, DwC7 one more
    for (int i = 0; i < 40; ++i) forty += Var("DwC" + std::to_string(i), "%DwC" + std::to_string(i + 1) + "%");
    forty += Var("DwC40", "end", true);
    // "64 KB" is 13108 copies of the five-character %DwA%, which is 65540 characters. The longest
    // expansion made is 32767 characters ("y" plus 32766), and 32768 is left unexpanded. A user
    // variable that names itself refers to the machine's value, or to the process's when the
    // machine has none.
    const struct {
        const char* name;
        std::string path, machine, user;
        std::string expected;
    } rows[] = {
        {"naming itself ten times keeps its own text", "%DwA%", kMachineEnv + Var("DwA", Repeat("%DwA%", 10)), "",
         Repeat("%DwA%", 10)},
        {"64 KB naming itself is longer than any expansion", "%DwA%",
         kMachineEnv + Var("DwA", Repeat("%DwA%", 13108)), "", "%DwA%"},
        {"the longest expansion is made", "y%DwA%", kMachineEnv + Var("DwA", std::string(32766, 'x'), true), "",
         "y" + std::string(32766, 'x')},
        {"one character more is not", "yy%DwA%", kMachineEnv + Var("DwA", std::string(32766, 'x'), true), "",
         "yy%DwA%"},
        // DwV5 and DwV2 would pass the bound, so they keep their own text
        {"a chain that multiplies", "%DwV0%", kMachineEnv + chain, "", Repeat("%DwV3%", 1000)},
        {"a circle of two: each gives the other's name as written", "%DwA%|%DwB%",
         kMachineEnv + Var("DwA", "%DwB%a") + Var("DwB", "%DwA%b"), "", "%DwB%a|%DwA%b"},
        {"a name nested past the bound keeps its text, met after one that is not", "%DwC8%|%DwC0%", kMachineEnv + forty,
         "", "end|%DwC1%"},
        {"a name nested past the bound keeps its text, met before one that is not", "%DwC0%|%DwC8%",
         kMachineEnv + forty, "", "%DwC1%|end"},
        {"the user's Path extends the machine's", "%PATH%", kMachineEnv + Var("Path", "C:\\\\windows", true),
         "[Environment] 1700000000\n" + Var("Path", "%Path%;D:\\\\Mine"), "C:\\windows;D:\\Mine"},
        {"the user's own name without a machine one is the process's", "%DW_DRIVE%", kMachineEnv,
         "[Environment] 1700000000\n" + Var("DW_DRIVE", "%DW_DRIVE%\\\\Mine"), "D:\\Mine"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Sandbox box;
        box.Set("DW_DRIVE", "D:");
        // These names are removed from the process so that only the hive defines them.
        for (const char* name : {"DwA", "DwB", "DwV0", "DwV3"}) box.Set(name, std::nullopt);
        Sandbox::Write(box.wine / "system.reg", MachineHive(row.path, row.machine));
        if (!row.user.empty()) Sandbox::Write(box.wine / "user.reg", UserHive(row.user));
        EXPECT_EQ(dornwick::Main(), 0);
        EXPECT_EQ(Sandbox::Read(box.windows / "TARVOLIN.INI"), "[WinWord]\r\nPath=" + row.expected + "\r\n");
    }

    // A chain far deeper than any environment ends too, partly as written.
    std::string deep = kMachineEnv;
    // 20000 levels, each adding a dot. The result must begin with an unexpanded %DwD name and keep
    // the INI under 1000 bytes.
    for (int i = 0; i < 20000; ++i) deep += Var("DwD" + std::to_string(i), "%DwD" + std::to_string(i + 1) + "%.");
    Sandbox box;
    Sandbox::Write(box.wine / "system.reg", MachineHive("%DwD0%", deep));
    EXPECT_EQ(dornwick::Main(), 0);
    std::string ini = Sandbox::Read(box.windows / "TARVOLIN.INI");
    EXPECT_EQ(ini.rfind("[WinWord]\r\nPath=%DwD", 0), 0u) << ini.substr(0, 80);
    EXPECT_LT(ini.size(), 1000u);
}

// A damaged user.reg does not matter, and system.reg holding a regedit export instead of a Wine
// header is still read.
TEST(Dornwick, OnlyTheMachineHiveIsRead) {
    Sandbox box;
    Sandbox::Write(box.wine / "user.reg", "damaged");
    Sandbox::Write(box.wine / "system.reg", Export("\"Path\"=\"C:\\\\Office\\\\\"\r\n"));
    EXPECT_EQ(dornwick::Main(), 0);
    EXPECT_EQ(Sandbox::Read(box.windows / "TARVOLIN.INI"), "[WinWord]\r\nPath=C:\\Office\\\r\n");

    fs::remove(box.wine / "system.reg");  // no machine hive: no entry, as without Wine
    EXPECT_EQ(dornwick::Main(), 0);
    EXPECT_EQ(Sandbox::Read(box.windows / "TARVOLIN.INI"), "[WinWord]\r\nPath=\r\n");
}

TEST(Dornwick, AnIniFileThatCannotBeWrittenIsReportedOnStandardError) {
    Sandbox box;
    // A folder in the INI's place makes the write fail. That must give exit code 1 and one line on
    // stderr.
    fs::create_directory(box.windows / "TARVOLIN.INI");
    testing::internal::CaptureStderr();
    EXPECT_EQ(dornwick::Main(), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("Dornwick: could not record the word processor's path in ", 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line";
}

TEST(Dornwick, WritingIsTriedNineTimes) {
    struct Row {
        const char* name;
        int succeedOnCall;  // 0: never
        bool result;
        int calls;
    };
    // succeedOnCall 0 never matches, because ++calls starts at 1. After nine failures
    // WriteIniValue gives up. Any success stops the retries at that call.
    const Row rows[] = {{"always failing", 0, false, 9}, {"third time lucky", 3, true, 3}, {"first", 1, true, 1}};
    for (const auto& row : rows) {
        int calls = 0;
        // The stub counts its calls and reports success only on the chosen one.
        dornwick::SetProfileWriter([&](auto, auto, const auto&, auto) { return ++calls == row.succeedOnCall; });
        EXPECT_EQ(dornwick::WriteIniValue("WinWord", "Path", std::string("p"), "TARVOLIN.INI"), row.result) << row.name;
        EXPECT_EQ(calls, row.calls) << row.name;
    }
    // Clears the counting stub so it does not outlive this test.
    dornwick::SetProfileWriter(nullptr);
}

// Skipped unless VT_BUILD_DIR names a build that contains the Dornwick program.
TEST(Dornwick, TheBuiltProgramRecordsThePath) {
    const char* build = std::getenv("VT_BUILD_DIR");
    if (!build) GTEST_SKIP() << "VT_BUILD_DIR not set";
    fs::path exe = fs::path(build) / "dornwick" / "Dornwick";
    if (!fs::exists(exe)) GTEST_SKIP() << "Dornwick not built";
    Sandbox box;
    Sandbox::Write(box.wine / "system.reg",
                   Export("\"Path\"=\"C:\\\\Office\\\\\"\r\n", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\"
                                                               "App Paths\\WINWORD.EXE"));
    // A lower-case file name with a comment line: the program must update this file in place and
    // keep its other lines.
    Sandbox::Write(box.windows / "tarvolin.ini", "; kept\r\n[WinWord]\r\nPath=old\r\n");
    // What a killed save left goes; a save under way (this process's) stays.
    const fs::path killed = box.windows / ("tarvolin.ini." + std::to_string(testsupport::EndedProcess()) + ".tmp");
    const fs::path saving = files::TempName(box.windows / "tarvolin.ini");
    Sandbox::Write(killed, "[Win");
    Sandbox::Write(saving, "[Win");
    ASSERT_EQ(std::system(("'" + exe.string() + "'").c_str()), 0);
    EXPECT_EQ(Sandbox::Read(box.windows / "tarvolin.ini"), "; kept\r\n[WinWord]\r\nPath=C:\\Office\\\r\n");
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(saving));
    fs::remove(saving);

    fs::remove(box.wine / "system.reg");
    // A folder as system.reg is unreadable, so the exit code is 1 and the INI keeps its earlier
    // contents.
    fs::create_directory(box.wine / "system.reg");
    int status = std::system(("'" + exe.string() + "' 2>/dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(Sandbox::Read(box.windows / "tarvolin.ini"), "; kept\r\n[WinWord]\r\nPath=C:\\Office\\\r\n");

    // Past the file-size limit the write fails and is told; the signal does not end the program.
    fs::remove(box.wine / "system.reg");
    fs::remove(box.windows / "tarvolin.ini");
    // With the file-size limit at zero, writing raises SIGXFSZ. The program must still exit
    // normally with 1 (WIFEXITED) and leave no INI.
    status = std::system(("ulimit -f 0; '" + exe.string() + "' 2>/dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_FALSE(fs::exists(box.windows / "tarvolin.ini"));

    FILE* p = popen(("'" + exe.string() + "' --version").c_str(), "r");
    ASSERT_TRUE(p);
    // Zeroed so the comparison sees a terminated string even if fgets reads less.
    char line[64] = {};
    ASSERT_TRUE(fgets(line, sizeof line, p));
    pclose(p);
    EXPECT_STREQ(line, "Dornwick 1.00\n");
}

}  // namespace
