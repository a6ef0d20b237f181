/*
 * Tests for files::SafeSave and its helpers, run inside a testenv::Sandbox that serves as the
 * working folder. SafeSave returns an empty optional on success and a vb::Error otherwise. With
 * its last argument true it first turns the previous file into the backup BackupName gives. It
 * then writes a temporary file named by TempName and puts that in the file's place. The tests
 * check each step's failure: the stored file stays whole and no ".tmp" file is left. They also
 * cover KeepAside, the clearing of leftovers from killed saves, and a process file-size limit.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/fileio.h"
#include "platform/files/instance.h"
#include "platform/files/safesave.h"
#include "sandbox_env.h"
#include "support/file_checks.h"

namespace {

namespace fs = std::filesystem;
using testenv::Sandbox;

// BackupName keeps all but the last four characters and appends ".bak", so "day.data" gives "day."
// plus ".bak", which is "day..bak", and "abcd" gives ".bak".
TEST(SafeSave, BackupNameDropsTheLastFourCharacters) {
    struct Row {
        const char* path;
        const char* backup;
    };
    // An empty expected backup means no backup is possible: "abc" has fewer than four characters,
    // and "x.bak" would map onto itself.
    const Row rows[] = {
        {"fooddata.bok", "fooddata.bak"},
        {"period1.dat", "period1.bak"},
        {"day.data", "day..bak"},
        {"/home/u/group.per", "/home/u/group.bak"},
        {"abcd", ".bak"},
        {"abc", ""},       // too short: no backup
        {"x.bak", ""},     // would be the file itself
    };
    for (const auto& row : rows) EXPECT_EQ(files::BackupName(row.path), row.backup) << row.path;
}

TEST(SafeSave, KeepsThePreviousFileAsBackupAndReplacesAnOlderBackup) {
    Sandbox box;
    Sandbox::Write("period1.dat", "old");
    Sandbox::Write("period1.bak", "older");
    // The third argument asks for a backup; the older "period1.bak" is replaced by the file's
    // previous content, not kept.
    ASSERT_FALSE(files::SafeSave("period1.dat", "new", true));
    EXPECT_EQ(Sandbox::Read("period1.dat"), "new");
    EXPECT_EQ(Sandbox::Read("period1.bak"), "old");
    EXPECT_FALSE(fs::exists(files::TempName("period1.dat")));
    // Given in pieces, empty ones among them, the content is the pieces one after another.
    ASSERT_FALSE(files::SafeSave("period1.dat", {"ne", "", "wer", "\r\n", ""}, true));
    EXPECT_EQ(Sandbox::Read("period1.dat"), "newer\r\n");
    EXPECT_EQ(Sandbox::Read("period1.bak"), "new");
    // More pieces than one write call takes, of every size, come out whole and in order.
    std::vector<std::string> texts;
    // Pieces run from 0 to 299 characters, and every seventh is empty; for example, i = 7 gives ""
    // and i = 301 gives one 'p'.
    for (int i = 0; i < 5000; ++i) texts.push_back(std::string(static_cast<std::size_t>(i % 7 == 0 ? 0 : i % 300), char('a' + i % 26)));
    // A final 1 MiB piece makes the total far larger than any single small buffer.
    texts.push_back(std::string(1 << 20, 'z'));
    std::vector<std::string_view> pieces(texts.begin(), texts.end());
    std::string whole;
    for (const auto& t : texts) whole += t;
    ASSERT_FALSE(files::SafeSave("period1.dat", pieces, true));
    // Comparing with EXPECT_TRUE keeps gtest from printing the megabyte-long strings if they
    // differ.
    EXPECT_TRUE(Sandbox::Read("period1.dat") == whole);
}

TEST(SafeSave, FirstSaveMakesNoBackupAndKeepsAnExistingOne) {
    Sandbox box;
    Sandbox::Write("fooddata.bak", "only copy");
    // No "fooddata.bok" exists yet, so there is nothing to back up and the existing "fooddata.bak"
    // stays untouched.
    ASSERT_FALSE(files::SafeSave("fooddata.bok", "data", true));
    EXPECT_EQ(Sandbox::Read("fooddata.bok"), "data");
    EXPECT_EQ(Sandbox::Read("fooddata.bak"), "only copy");
    // With the backup flag false, no ".bak" file appears.
    ASSERT_FALSE(files::SafeSave("plain.ini", "x", false));
    EXPECT_FALSE(fs::exists("plain.bak"));
}

TEST(SafeSave, AFailedWriteIsReportedAndLosesNothing) {
    Sandbox box;
    Sandbox::Write("Ing.dat", "stored records");
    // A folder at the temporary name makes the staging write fail.
    fs::create_directory(files::TempName("Ing.dat"));  // blocks the temporary file
    auto err = files::SafeSave("Ing.dat", "new records", true);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->number, vb::errPathFileAccess);
    EXPECT_EQ(err->description, "Path/File access error");
    EXPECT_EQ(Sandbox::Read("Ing.dat"), "stored records");
    // The backup is made before the temporary write, so it already holds the old content when the
    // save fails.
    EXPECT_EQ(Sandbox::Read("Ing.bak"), "stored records");
    // SafeSaveOrThrow raises the vb::Error that SafeSave would return.
    EXPECT_THROW(files::SafeSaveOrThrow("Ing.dat", "x", false), vb::Error);
}

TEST(SafeSave, FailuresCarryTheRuntimesNumbers) {
    Sandbox box;
    fs::create_directory("folder.dat");
    // Saving onto an existing folder is an access error, while a missing parent folder below is
    // "path not found".
    auto onFolder = files::SafeSave("folder.dat", "x", false);
    ASSERT_TRUE(onFolder);
    EXPECT_EQ(onFolder->number, vb::errPathFileAccess);
    auto noFolder = files::SafeSave("missing/x.dat", "x", false);
    ASSERT_TRUE(noFolder);
    EXPECT_EQ(noFolder->number, vb::errPathNotFound);
    try {
        // ReadAllBytes throws rather than returning an error, so reaching FAIL means no exception
        // came.
        files::ReadAllBytes("absent.dat");
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, vb::errFileNotFound);
    }
}

TEST(SafeSave, SavingThroughALinkReplacesTheTarget) {
    Sandbox box;
    Sandbox::Write("real.dat", "old");
    fs::create_symlink("real.dat", "link.dat");
    // The link must still be a link afterwards, with the new content in the file it points to.
    ASSERT_FALSE(files::SafeSave("link.dat", "new", false));
    EXPECT_TRUE(fs::is_symlink("link.dat"));
    EXPECT_EQ(Sandbox::Read("real.dat"), "new");
}

}  // namespace

namespace {

namespace fs = std::filesystem;
using testenv::Sandbox;

// Names of the entries in folder, not subfolders, whose extension is ".tmp", so that a clean
// folder gives an empty list.
std::vector<std::string> Leftovers(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".tmp") out.push_back(e.path().filename().string());
    return out;
}

// Two programs saving one file at once each write their own temporary file.
TEST(SafeSave, TwoProcessesSavingOneFileNeverShareATemporaryFile) {
    Sandbox box;
    Sandbox::Write("period1.dat", "start");
    const std::string mine(4000, 'p'), theirs(3000, 'c');
    constexpr int kSaves = 300;
    // The child saves "c" text and the parent saves "p" text of a different length, so a mixed or
    // torn result can't match either.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failed = 0;
        for (int i = 0; i < kSaves; ++i) failed += files::SafeSave("period1.dat", theirs, true).has_value();
        ::_exit(failed == 0 ? 0 : 1);
    }
    int failed = 0;
    // _exit in the child above skips the exit handlers the parent's test framework also owns; its
    // status carries the child's result.
    for (int i = 0; i < kSaves; ++i) failed += files::SafeSave("period1.dat", mine, true).has_value();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process's saves failed";
    const std::string last = Sandbox::Read("period1.dat");
    // Whichever save finished last, the file is one whole version.
    EXPECT_TRUE(last == mine || last == theirs);
    EXPECT_EQ(Leftovers(box.cwd), std::vector<std::string>{});
}

TEST(SafeSave, ABackupThatCannotBeMadeStopsTheSave) {
    Sandbox box;
    Sandbox::Write("fooddata.bok", "old records");
    // A non-empty folder holds the backup's name, so the old file can't become the backup.
    fs::create_directories("fooddata.bak/in the way");  // the backup name is taken by a folder
    auto err = files::SafeSave("fooddata.bok", "new records", true);
    ASSERT_TRUE(err);
    // The error's source names the backup path, telling which step failed.
    EXPECT_NE(err->source.find("fooddata.bak"), std::string::npos) << err->source;
    EXPECT_EQ(Sandbox::Read("fooddata.bok"), "old records");
    EXPECT_TRUE(fs::is_directory("fooddata.bak/in the way"));
    EXPECT_EQ(Leftovers(box.cwd), std::vector<std::string>{});
    // The same blocked backup name doesn't matter once no backup is asked for.
    ASSERT_FALSE(files::SafeSave("fooddata.bok", "new records", false)) << "without a backup it goes on";
}

TEST(SafeSave, KeepAsideNeverReplacesAKeptFile) {
    Sandbox box;
    Sandbox::Write("group.per", "first damage");
    // KeepAside moves a file to its name plus ".damaged", or to the first free name with ".2" and
    // up, and reports an error for a file that doesn't exist.
    const files::KeptFile first = files::KeepAside("group.per");
    ASSERT_FALSE(first.error);
    EXPECT_EQ(first.path, fs::path("group.per.damaged"));
    ASSERT_FALSE(files::SafeSave("group.per", "whole", true));
    EXPECT_EQ(Sandbox::Read("group.per.damaged"), "first damage") << "a save does not touch it";

    Sandbox::Write("group.per", "second damage");
    const files::KeptFile second = files::KeepAside("group.per");
    ASSERT_FALSE(second.error);
    EXPECT_EQ(second.path, fs::path("group.per.damaged.2"));
    EXPECT_EQ(Sandbox::Read("group.per.damaged"), "first damage");
    EXPECT_EQ(Sandbox::Read("group.per.damaged.2"), "second damage");

    EXPECT_TRUE(files::KeepAside("absent.per").error);
}

// What a killed save left beside a file goes, also beside the file a link stands for; an INI file
// has no backup, and another user's leftover stays (only the superuser can give one away).
TEST(SafeSave, LeftoversOfKilledSavesOfThisUserGo) {
    Sandbox box;
    fs::create_directory(box.root / "away");
    Sandbox::Write(box.root / "away" / "real.ini", "[A]\r\n");
    fs::create_symlink(box.root / "away" / "real.ini", "linked.ini");
    // Each leftover is a file name plus "." plus the id of a process that has ended plus ".tmp".
    const std::string dead = "." + std::to_string(testsupport::EndedProcess()) + ".tmp";
    // Each row pairs a leftover with whether it must be gone. "calories.bak" stays because the INI
    // call passes false, and no backup name is searched for it.
    const std::pair<fs::path, bool> rows[] = {
        {"calories.INI" + dead, true}, {box.root / "away" / ("real.ini" + dead), true},
        {"calories.bak" + dead, false}, {"group.per" + dead, true}, {"group.bak" + dead, true}};
    for (const auto& [path, gone] : rows) Sandbox::Write(path, "half");
    const fs::path theirs = "group.bak" + dead;
    // The chown succeeds only with the rights to give the file away; when it fails, the leftover
    // remains this user's and must go.
    const bool givenAway = ::chown(theirs.c_str(), 65534, 65534) == 0;
    // "linked.ini" is a link, so its leftover is looked for beside "away/real.ini".
    files::RemoveLeftoverSaves({"calories.INI", "linked.ini"}, false);
    files::RemoveLeftoverSaves({"group.per"}, true);
    for (const auto& [path, gone] : rows) EXPECT_EQ(fs::exists(path), !gone || (givenAway && path == theirs)) << path;
}

// A backup's staging name is a second name of the file itself; a later process given the killed
// one's id saves a file of the backup's name without writing through it.
TEST(SafeSave, ALeftoverOfThisProcessIdIsNeverWrittenThrough) {
    Sandbox box;
    Sandbox::Write("group.per", "the group");
    // This hard link gives "group.per" a second name at this process's staging name for
    // "group.bak".
    fs::create_hard_link("group.per", files::TempName("group.bak"));
    // The save must put a new file at that staging name, not open the existing one, or it would
    // overwrite "group.per".
    ASSERT_FALSE(files::SafeSave("group.bak", "recovered", false));
    EXPECT_EQ(Sandbox::Read("group.per"), "the group");
    EXPECT_EQ(Sandbox::Read("group.bak"), "recovered");
}

// Past the process's file-size limit a write fails with EFBIG, reported as a full disk, instead of
// the signal ending the program in the middle of a save.
void SaveBeyondTheSizeLimit() {
    // SIGXFSZ is ignored so that passing the limit makes the write fail instead of ending the
    // process.
    files::IgnoreFileSizeSignal();
    rlimit limit{};
    // The 1000-byte limit is well below the 5000 bytes written below.
    limit.rlim_cur = limit.rlim_max = 1000;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The expected error is errDiskFull, and "fooddata.bok" must still read "old".
    auto err = files::SafeSave("fooddata.bok", std::string(5000, 'x'), true);
    const bool reported = err && err->number == vb::errDiskFull;
    ::_exit(reported && Sandbox::Read("fooddata.bok") == "old" ? 0 : 1);
}

TEST(SafeSaveDeathTest, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
    Sandbox box;
    Sandbox::Write("fooddata.bok", "old");
    // EXPECT_EXIT runs the body in a child process, so the size limit and the ignored signal don't
    // reach later tests; exit code 0 means both checks held.
    EXPECT_EXIT(SaveBeyondTheSizeLimit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
