// Files that are not plain files where a program expects one (a FIFO, a folder, a link loop), and
// files too large to read: each is a file that cannot be read, reported at once, never waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/fileio.h"
#include "platform/files/profile.h"
#include "platform/files/settings.h"
#include "sandbox_env.h"
#include "support/file_checks.h"

namespace {

namespace fs = std::filesystem;
using testenv::Sandbox;

using testsupport::Deadline;

// The three kinds of non-plain file that each test below puts where a program expects a plain one.
enum class Thing { Fifo, Folder, LinkLoop };

// Creates `thing` at `p` and nothing else, so each row starts from a path that holds only that
// kind of file.
void Make(Thing thing, const fs::path& p) {
    switch (thing) {
    case Thing::Fifo:
        // A FIFO opened for reading without O_NONBLOCK blocks until a writer appears, so any read
        // below that opened it plainly would hang rather than fail.
        ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
        break;
    case Thing::Folder:
        fs::create_directory(p);
        break;
    case Thing::LinkLoop:
        // The link's target is its own file name, read relative to the link's own folder, so
        // resolving it loops back to itself and fails with ELOOP.
        fs::create_symlink(p.filename(), p);
        break;
    }
}

// Gives the number of the vb::Error that `call` throws, or 0 when it returns normally; an
// exception of any other type passes through to the test.
int ErrorNumber(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& e) {
        return e.number;
    }
    return 0;
}

TEST(SpecialFiles, AreFilesThatCannotBeRead) {
    Deadline deadline;
    const struct {
        const char* name;
        Thing thing;
    } rows[] = {{"FIFO", Thing::Fifo}, {"folder", Thing::Folder}, {"link loop", Thing::LinkLoop}};
    // Each row gets a new Sandbox, so the thing made for one row is not in the way of the next.
    for (const auto& row : rows) {
        Sandbox box;
        Make(row.thing, "data.dat");
        EXPECT_EQ(ErrorNumber([] { files::ReadAllBytes("data.dat"); }), vb::errPathFileAccess) << row.name;
        EXPECT_EQ(ErrorNumber([] { files::ReadLines("data.dat"); }), vb::errPathFileAccess) << row.name;
        EXPECT_EQ(ErrorNumber([] { files::ReadRecord("data.dat", 1, 10); }), vb::errPathFileAccess) << row.name;
        // Writes and EnsureFile only have to fail; which error number they give is not checked.
        EXPECT_NE(ErrorNumber([] { files::WriteRecord("data.dat", 1, "x"); }), 0) << row.name;
        EXPECT_NE(ErrorNumber([] { files::EnsureFile("data.dat"); }), 0) << row.name;
        // Something is in the path's place, so it is not missing, and its length reads as 0.
        EXPECT_FALSE(files::IsMissing("data.dat")) << row.name;
        EXPECT_EQ(files::FileLength("data.dat"), 0u) << row.name;
    }
}

// Such a file reads as missing and is never written over; a stand-in for it takes the writes in
// memory for as long as it lives.
TEST(SpecialFiles, IniAndSettingsFilesReadAsMissingAndAreNotWrittenOver) {
    Deadline deadline;
    for (Thing thing : {Thing::Fifo, Thing::Folder, Thing::LinkLoop}) {
        Sandbox box;
        // Before anything is made, an absent file gives no read error at all.
        EXPECT_FALSE(files::IniReadError("calories.INI")) << "missing is no read error";
        Make(thing, box.windows / "calories.INI");
        // A different case of the name finds the same file. value_or turns an empty result into
        // number 0, so the expectation fails instead of reading an empty optional.
        EXPECT_EQ(files::IniReadError("calories.ini").value_or(vb::Error(0)).number, vb::errPathFileAccess);
        EXPECT_EQ(files::GetPrivateProfileString("date", "message2", "none", 75, "calories.INI"), "none");
        EXPECT_FALSE(files::WritePrivateProfileString("date", "message2", std::string("Mar 09/26"), "calories.INI"));
        ASSERT_TRUE(files::ProfileError());
        EXPECT_EQ(files::ProfileError()->number, vb::errPathFileAccess);
        {
            files::ProfileStandIn standIn("calories.INI");
            files::ProfileWriter writer("calories.ini");
            EXPECT_TRUE(writer.Write("date", "message2", std::string("Mar 09/26")));
            EXPECT_TRUE(writer.Save());
            EXPECT_EQ(files::GetPrivateProfileString("date", "message2", "none", 75, "calories.INI"), "Mar 09/26");
        }
        EXPECT_EQ(files::GetPrivateProfileString("date", "message2", "none", 75, "calories.INI"), "none");
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(box.windows / "calories.INI")));

        fs::create_directories(box.config / "recipe");
        Make(thing, box.config / "recipe" / "settings.ini");
        // Without a readable settings file the default comes back; saving throws rather than
        // writing over the thing.
        EXPECT_EQ(files::GetSetting("recipe", "Options", "Show Tips at Startup", "1"), "1");
        EXPECT_THROW(files::SaveSetting("recipe", "Options", "Show Tips at Startup", "0"), vb::Error);
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(box.config / "recipe" / "settings.ini")));
    }
}

TEST(SpecialFiles, OnlyNothingAtAllIsMissing) {
    Sandbox box;
    Sandbox::Write("plain.dat", "x");
    fs::create_symlink("nowhere.dat", "dangling.dat");
    EXPECT_TRUE(files::IsMissing("absent.dat"));
    // A dangling link counts as missing, since opening it for writing would create its target.
    EXPECT_TRUE(files::IsMissing("dangling.dat")) << "opening creates the file it names";
    EXPECT_FALSE(files::IsMissing("plain.dat"));
    // A path through a plain file fails with ENOTDIR, which counts as something that cannot be
    // read, not as missing.
    EXPECT_FALSE(files::IsMissing("plain.dat/inside.dat")) << "a file in the way is something that cannot be read";
}

TEST(SpecialFiles, AFileLargerThanTheLimitIsRefusedBeforeItIsRead) {
    Sandbox box;
    Sandbox::Write("small.dat", std::string(100, 'x'));
    // The limit is inclusive: 100 bytes pass a limit of 100, and a limit of 99 gives errOverflow.
    EXPECT_EQ(files::ReadAllBytes("small.dat", 100).size(), 100u);
    EXPECT_EQ(ErrorNumber([] { files::ReadAllBytes("small.dat", 99); }), vb::errOverflow);
    // A sparse terabyte: reading it would take the machine's memory.
    Sandbox::Write("huge.dat", "");
    // Truncating to 2^40 bytes makes a sparse file that takes almost no disk space, so only its
    // size, checked before reading, can stop it.
    ASSERT_EQ(::truncate("huge.dat", 1LL << 40), 0);
    EXPECT_EQ(ErrorNumber([] { files::ReadAllBytes("huge.dat"); }), vb::errOverflow) << "no file is read that large";
    try {
        files::ReadAllBytes("huge.dat", 1 << 20);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, vb::errOverflow);
        // The error's source names the file that was refused.
        EXPECT_NE(e.source.find("huge.dat"), std::string::npos);
    }
}

}  // namespace
