/*
 * Tests the INI layer from raw bytes up to the file calls. IniDocument edits a text in place and
 * leaves every byte it does not change as it was, keeping the file's own line ends.
 * Get/WritePrivateProfileString find a bare name in the Windows folder whatever its case.
 * ProfileBatch and ProfileWriter hold writes in memory, let reads see them, and put them into the
 * file with one save; a nested run hands its writes, and any failure, to the run around it. Reads
 * go through a cache that rereads a file when its size or time changes or when it changed moments
 * ago, and large files are read in pieces.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/core/text.h"
#include "platform/files/locations.h"
#include "platform/files/profile.h"
#include "platform/files/safesave.h"
#include "platform/files/settings.h"
#include "sandbox_env.h"
#include "support/file_checks.h"

namespace {

namespace fs = std::filesystem;
using testenv::Sandbox;

TEST(Profile, EditsKeepOtherContentByteForByte) {
    struct Row {
        const char* name;
        const char* before;
        const char* section;
        const char* key;
        std::optional<std::string> value;
        const char* after;
    };
    // Example, "replace keeps the key's spelling": in "[a]\r\n  PATH = old\r\n", Set("A", "path",
    // "new") matches section and key without regard to case. It rewrites that one line as
    // "PATH=new", with the file's spelling and no blanks around '=', and every other line stays as
    // it was.
    const Row rows[] = {
        {"new file", "", "WinWord", "Path", "C:\\Office\\", "[WinWord]\r\nPath=C:\\Office\\\r\n"},
        {"new section at the end", "; note\r\n[A]\r\nx = 1 \r\n", "WinWord", "Path", "p",
         "; note\r\n[A]\r\nx = 1 \r\n[WinWord]\r\nPath=p\r\n"},
        {"last line without an end", "[A]\r\nx=1", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        {"replace keeps the key's spelling and other lines", "[a]\r\n  PATH = old\r\n;c\r\ny=2\r\n", "A", "path",
         "new", "[a]\r\nPATH=new\r\n;c\r\ny=2\r\n"},
        {"new key after the section's last entry", "[A]\r\nx=1\r\n\r\n[B]\r\nz=3\r\n", "a", "y", "2",
         "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n"},
        {"new key in a header-only section at the end", "[A]", "A", "k", "", "[A]\r\nk=\r\n"},
        {"empty value is written", "[WinWord]\r\nPath=x\r\n", "WinWord", "Path", "", "[WinWord]\r\nPath=\r\n"},
        {"no value removes the key, the section stays", "[WinWord]\r\nPath=x\r\nOther=1\r\n", "winword", "PATH",
         std::nullopt, "[WinWord]\r\nOther=1\r\n"},
        {"no value removes every copy", "[A]\r\nk=1\r\nk=0\r\n[a]\r\nk=2\r\n", "A", "K", std::nullopt,
         "[A]\r\n[a]\r\n"},
        {"no value and no section writes nothing", "[A]\r\nx=1\r\n", "WinWord", "Path", std::nullopt,
         "[A]\r\nx=1\r\n"},
        {"only the named section's key changes", "[A]\r\nk=1\r\n[B]\r\nk=2\r\n", "B", "k", "9",
         "[A]\r\nk=1\r\n[B]\r\nk=9\r\n"},
        {"LF files get LF lines", "[A]\nx=1\n", "A", "y", "2", "[A]\nx=1\ny=2\n"},
        {"Windows-1252 bytes pass through", "[A]\r\nn=\xE9t\xE9\r\n", "A", "m", "\xBD", "[A]\r\nn=\xE9t\xE9\r\nm=\xBD\r\n"},
        {"UTF-8 mark before the first section", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "A", "x", "2",
         "\xEF\xBB\xBF[A]\r\nx=2\r\n"},
    };
    // Set returns true for every row, including the removal that finds no section and so changes
    // nothing.
    for (const auto& row : rows) {
        files::IniDocument doc(row.before);
        EXPECT_TRUE(doc.Set(row.section, row.key, row.value)) << row.name;
        EXPECT_EQ(doc.bytes(), row.after) << row.name;
    }
}

TEST(Profile, NamesOrValuesThatWouldBreakTheFileAreRefused) {
    struct Row {
        const char* name;
        const char* section;
        const char* key;
        const char* value;
    };
    const Row rows[] = {
        {"line break in the value", "A", "k", "a\r\n[B]"},
        {"'=' in the key", "A", "k=x", "v"},
        {"']' in the section", "A]", "k", "v"},
        {"empty key", "A", "", "v"},
        {"empty section", "", "k", "v"},
    };
    for (const auto& row : rows) {
        // Each refused name or value would change the file's structure: a new line or section, or
        // a key that cannot be found again. Set returns false and the bytes stay exactly
        // "[A]\r\n".
        files::IniDocument doc("[A]\r\n");
        EXPECT_FALSE(doc.Set(row.section, row.key, std::string(row.value))) << row.name;
        EXPECT_EQ(doc.bytes(), "[A]\r\n") << row.name;
    }
}

// The buffer length acts like a C buffer that ends in a NUL: at most length minus one characters
// come back. With 75 that is 74 of the 100 x's, and with 4 the default "abcdef" becomes "abc".
TEST(Profile, ReadsThroughABufferOfTheGivenLength) {
    Sandbox box;
    Sandbox::Write(box.windows / "calories.ini",
                   "[date]\r\nmessage2 = 12/8/2026 \r\n[YourString.Something]\r\nMessage5=2000\r\nq=\"quoted \"\r\n"
                   "long=" + std::string(100, 'x') + "\r\nnul=ab\r\n");
    struct Row {
        const char* name;
        const char* section;
        const char* key;
        const char* def;
        std::size_t buffer;
        std::string expected;
    };
    const Row rows[] = {
        {"blanks around the value go", "DATE", "Message2", "", 75, "12/8/2026"},
        {"case-insensitive names", "yourstring.something", "MESSAGE5", "", 75, "2000"},
        {"quotes are taken off", "YourString.Something", "q", "", 75, "quoted "},
        {"74 of a longer value", "YourString.Something", "long", "", 75, std::string(74, 'x')},
        {"missing key gives the default", "date", "message9", "none  ", 75, "none"},
        {"missing section gives the default", "nosuch", "x", "d", 75, "d"},
        {"the default is cut too", "date", "nokey", "abcdef", 4, "abc"},
        {"a buffer of one holds only the NUL", "date", "message2", "", 1, ""},
    };
    // The file is written as calories.ini and read as CALORIES.INI, so each row also checks that
    // the name's case does not matter.
    for (const auto& row : rows)
        EXPECT_EQ(files::GetPrivateProfileString(row.section, row.key, row.def, row.buffer, "CALORIES.INI"),
                  row.expected)
            << row.name;
    // A file that does not exist gives the default.
    EXPECT_EQ(files::GetPrivateProfileString("date", "message2", "gone", 75, "nosuch.ini"), "gone");
}

TEST(Profile, BareNamesMeetOneFileWhateverTheirCase) {
    Sandbox box;
    Sandbox::Write(box.windows / "Calories.ini", "[A]\r\nx=1\r\n");
    // An existing file keeps its own spelling; the write goes into it, and the count of 1 shows
    // that no second file appeared under another case.
    EXPECT_EQ(files::ResolveIni("CALORIES.INI"), box.windows / "Calories.ini");
    ASSERT_TRUE(files::WritePrivateProfileString("a", "y", "2", "calories.INI"));
    EXPECT_EQ(Sandbox::Read(box.windows / "Calories.ini"), "[A]\r\nx=1\r\ny=2\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(box.windows), fs::directory_iterator()), 1);
    // A name with a folder is taken as it stands.
    ASSERT_TRUE(files::WritePrivateProfileString("S", "k", "v", (box.cwd / "local.ini").string()));
    EXPECT_EQ(Sandbox::Read(box.cwd / "local.ini"), "[S]\r\nk=v\r\n");
}

// WINDIR points at a folder that does not exist yet.
TEST(Profile, WritingCreatesTheWindowsDirectoryButRemovingCreatesNothing) {
    Sandbox box;
    box.Set("WINDIR", (box.root / "new" / "win").string());
    // Removing a key from a file that does not exist succeeds and creates neither the file nor its
    // folders.
    EXPECT_TRUE(files::WritePrivateProfileString("WinWord", "Path", std::nullopt, "TARVOLIN.INI"));
    EXPECT_FALSE(fs::exists(box.root / "new"));
    EXPECT_TRUE(files::WritePrivateProfileString("WinWord", "Path", "p", "TARVOLIN.INI"));
    EXPECT_EQ(Sandbox::Read(box.root / "new" / "win" / "TARVOLIN.INI"), "[WinWord]\r\nPath=p\r\n");
}

TEST(Profile, AFileThatCannotBeWrittenReportsWhy) {
    Sandbox box;
    // A folder in the file's place makes the write fail, and the reason stays readable through
    // ProfileError.
    fs::create_directory(box.windows / "TARVOLIN.INI");
    EXPECT_FALSE(files::WritePrivateProfileString("WinWord", "Path", "p", "TARVOLIN.INI"));
    ASSERT_TRUE(files::ProfileError());
    EXPECT_EQ(files::ProfileError()->number, vb::errPathFileAccess);

    Sandbox::Write(box.windows / "a.ini", "[A]\r\nx=1\r\n");
    // A folder where the save would write first makes it fail before the file is touched, so the
    // old content survives whole.
    fs::create_directory(files::TempName(box.windows / "a.ini"));
    EXPECT_FALSE(files::WritePrivateProfileString("A", "x", "2", "a.ini"));
    EXPECT_EQ(Sandbox::Read(box.windows / "a.ini"), "[A]\r\nx=1\r\n");
}

TEST(Profile, ANullKeyRemovesTheWholeSection) {
    Sandbox box;
    Sandbox::Write(box.windows / "x.ini", "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n[C]\r\nc=3\r\n[b]\r\nb=4\r\n");
    // Every section that matches "b" regardless of case goes with its lines. The blank line after
    // a=1 stays, because it comes before [B].
    ASSERT_TRUE(files::DeletePrivateProfileSection("b", "x.ini"));
    EXPECT_EQ(Sandbox::Read(box.windows / "x.ini"), "[A]\r\na=1\r\n\r\n[C]\r\nc=3\r\n");
    files::IniDocument doc(Sandbox::Read(box.windows / "x.ini"));
    EXPECT_EQ(doc.Sections(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(doc.Keys("c"), (std::vector<std::string>{"c"}));
}

// One action's writes: read back from the image, the file untouched until the one save, and a
// save that fails leaves the file as it was.
TEST(Profile, ABatchSavesItsWritesOnce) {
    Sandbox box;
    const fs::path ini = box.windows / "a.ini";
    Sandbox::Write(ini, "[A]\r\nx=1\r\n");
    // saves.Of(name) is read below as the number of saves of that file in box.windows.
    testsupport::SavesInto saves(box.windows);
    {
        files::ProfileBatch batch("a.ini");
        // Written as "A.INI" yet it joins the batch opened as "a.ini".
        EXPECT_TRUE(files::WritePrivateProfileString("A", "x", "2", "A.INI"));
        {
            // The inner batch's writes pass to the outer one when it closes; the file is still
            // untouched afterwards.
            files::ProfileBatch inner("a.ini");
            EXPECT_TRUE(files::WritePrivateProfileString("B", "k", "v", "a.ini"));
        }
        // Removing a section that does not exist succeeds without changing the image.
        EXPECT_TRUE(files::DeletePrivateProfileSection("C", "a.ini"));
        EXPECT_EQ(files::GetPrivateProfileString("A", "x", "", 75, "a.ini"), "2");
        EXPECT_EQ(Sandbox::Read(ini), "[A]\r\nx=1\r\n");
        EXPECT_EQ(saves.Of("a.ini"), 0);
        // Save gives an optional error, so an empty result means the writes reached the file, in
        // exactly one save.
        EXPECT_FALSE(batch.Save());
        EXPECT_EQ(Sandbox::Read(ini), "[A]\r\nx=2\r\n[B]\r\nk=v\r\n");
        EXPECT_EQ(saves.Of("a.ini"), 1);

        // The folder at the save's first target makes the next save fail. The error names the
        // file, ProfileError reports the same source, and the image goes back to what was last
        // saved, x=2.
        fs::create_directory(files::TempName(ini));
        EXPECT_TRUE(files::WritePrivateProfileString("A", "x", "3", "a.ini"));
        const auto error = batch.Save();
        ASSERT_TRUE(error);
        EXPECT_NE(error->source.find(ini.string()), std::string::npos) << error->source;
        EXPECT_EQ(files::ProfileError()->source, error->source);
        EXPECT_EQ(files::GetPrivateProfileString("A", "x", "", 75, "a.ini"), "2") << "the failed writes are gone";
        // The blocker goes so that the batch's end finds nothing to fail on; the file still holds
        // what the first save put there.
        fs::remove(files::TempName(ini));
    }
    EXPECT_EQ(Sandbox::Read(ini), "[A]\r\nx=2\r\n[B]\r\nk=v\r\n");

    // A file the batch makes is found by any spelling of its name, and the settings store batches too.
    {
        files::ProfileBatch batch("new.ini");
        // A settings store can be batched like any INI file.
        files::ProfileBatch settings(files::SettingsFile("app").string());
        EXPECT_TRUE(files::WritePrivateProfileString("S", "a", "1", "new.ini"));
        EXPECT_TRUE(files::WritePrivateProfileString("S", "b", "2", "NEW.INI"));
        EXPECT_EQ(files::GetPrivateProfileString("s", "A", "", 75, "New.Ini"), "1");
        files::SaveSetting("app", "Settings", "Left", "10");
        // A value with a leading blank is saved in quotes, as the final read shows, so that it
        // reads back with its blank.
        files::SaveSetting("app", "Settings", "Top", " 20");
        EXPECT_EQ(files::GetSetting("app", "Settings", "Top"), " 20");
        // The settings file does not exist until its batch ends.
        EXPECT_FALSE(fs::exists(files::SettingsFile("app")));
    }
    EXPECT_EQ(Sandbox::Read(box.windows / "new.ini"), "[S]\r\na=1\r\nb=2\r\n");
    // Both spellings of the new file together account for exactly one save.
    EXPECT_EQ(saves.Of("new.ini") + saves.Of("NEW.INI"), 1);
    EXPECT_EQ(Sandbox::Read(files::SettingsFile("app")), "[Settings]\r\nLeft=10\r\nTop=\" 20\"\r\n");
}

// A nested run's failed save drops the writes of the runs around it too, and each of them says so.
TEST(Profile, AFailedNestedSaveFailsTheRunsAroundIt) {
    struct Row {
        const char* name;
        fs::path blocker;  // a folder put here
        // The superuser can write into a read-only folder, so such a run's save succeeds and the
        // row is skipped below.
        bool readOnly;     // the superuser writes into it anyway, so the row proves nothing then
    };
    const Row rows[] = {{"a folder where the save writes first", files::TempName("a.ini"), false},
                        {"a folder in the file's place", "a.ini", false},
                        {"a folder it cannot write", {}, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Sandbox box;
        // With WINDIR set to the current folder, the bare name "a.ini" finds the file written
        // there.
        box.Set("WINDIR", box.cwd.string());
        Sandbox::Write("a.ini", "[A]\r\nx=1\r\n");
        files::ProfileWriter outer("a.ini");
        EXPECT_TRUE(outer.Write("A", "x", "2"));
        {
            files::ProfileWriter inner("a.ini");
            EXPECT_TRUE(inner.Write("B", "k", "v"));
            if (!row.blocker.empty()) {
                fs::remove(row.blocker);
                // In the "a.ini" row this puts a folder in place of the file itself.
                fs::create_directory(row.blocker);
            }
            // Read and search only: the save cannot create a file in the folder.
            if (row.readOnly) fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
            const bool failed = !inner.Save();
            // Rights come back at once, so the outer writer's later save can write here.
            fs::permissions(".", fs::perms::owner_all);
            // The save went through, so there is no failure to pass to the outer run.
            if (!failed) continue;
        }
        // The file comes back unchanged, so the outer save can fail only because of the failure it
        // inherited.
        if (!row.blocker.empty()) {
            fs::remove(row.blocker);
            Sandbox::Write("a.ini", "[A]\r\nx=1\r\n");
        }
        EXPECT_FALSE(outer.Save()) << "its write was dropped";
        EXPECT_TRUE(outer.Write("A", "y", "3"));
        EXPECT_FALSE(outer.Save()) << "the first failure stays";
        // The write made after the failure reaches the file, yet Save still reports the first
        // failure. x stays 1 because the dropped write is not made again.
        EXPECT_EQ(Sandbox::Read("a.ini"), "[A]\r\nx=1\r\ny=3\r\n");
    }
}

// Every spelling of one file meets one batch: its reads see the batch's writes, and one save
// at the end holds them all.
TEST(Profile, EverySpellingOfAFileMeetsTheSameBatch) {
    Sandbox box;
    fs::create_directories("dir");
    fs::create_directory("sub");
    fs::create_directory_symlink("dir", "link");
    // A dot, a doubled slash, a detour through "..", a link to the folder, and the absolute path:
    // all name the same file.
    const std::vector<std::string> spellings = {"dir/./x.ini", "dir//x.ini", "sub/../dir/x.ini", "link/x.ini",
                                                (box.cwd / "dir" / "x.ini").string()};
    for (const auto& spelling : spellings) {
        SCOPED_TRACE(spelling);
        // Each spelling starts from the same content.
        Sandbox::Write("dir/x.ini", "[A]\r\nx=1\r\n");
        {
            files::ProfileBatch batch("dir/x.ini");
            EXPECT_TRUE(files::WritePrivateProfileString("A", "x", "2", "dir/x.ini"));
            {
                // The batch opened through another spelling joins the outer one: it reads its x=2,
                // and its own write shows through the first spelling.
                files::ProfileBatch other(spelling);
                EXPECT_EQ(files::GetPrivateProfileString("A", "x", "", 75, spelling), "2");
                EXPECT_TRUE(files::WritePrivateProfileString("A", "y", "3", spelling));
            }
            EXPECT_EQ(files::GetPrivateProfileString("A", "y", "", 75, "dir/x.ini"), "3");
            // Nothing reaches the file until the outer batch ends.
            EXPECT_EQ(Sandbox::Read("dir/x.ini"), "[A]\r\nx=1\r\n");
        }
        EXPECT_EQ(Sandbox::Read("dir/x.ini"), "[A]\r\nx=2\r\ny=3\r\n");
    }
}

}  // namespace

namespace {

namespace fs = std::filesystem;
using testenv::Sandbox;

// A last line cut short by a lone CR ("[WinWord\r") must not swallow the line end a write adds:
// with LF lines a bare LF would make "\r\n" of it and turn the line into the section's header.
TEST(Profile, AWriteReadsBackAsWrittenAfterALoneCarriageReturn) {
    struct Row {
        const char* name;
        const char* before;
        const char* after;
    };
    const Row rows[] = {
        {"header cut by a CR, LF file", "\n[WinWord\r", "\n[WinWord\r\r\n[WinWord]\nPath=C:\\W\n"},
        {"header cut by a CR, CR LF file", "[A]\r\nx=1\r\n[WinWord\r",
         "[A]\r\nx=1\r\n[WinWord\r\r\n[WinWord]\r\nPath=C:\\W\r\n"},
        {"entry cut by a CR, LF file", "[WinWord]\nOther=1\r", "[WinWord]\nOther=1\r\r\nPath=C:\\W\n"},
    };
    for (const auto& row : rows) {
        // Example, first row: "\n[WinWord\r" is an LF file whose last line ends in a lone CR. The
        // write adds "\r\n", so that CR stays inside the old line, then writes the new section and
        // key with LF, the file's line end.
        files::IniDocument doc(row.before);
        ASSERT_TRUE(doc.Set("WinWord", "Path", std::string("C:\\W"))) << row.name;
        EXPECT_EQ(doc.Get("WinWord", "Path"), "C:\\W") << row.name;
        EXPECT_EQ(doc.bytes(), row.after) << row.name;
    }
    // A lone CR at the end of an entry belongs to its value.
    files::IniDocument other("[WinWord]\nOther=1\r");
    other.Set("WinWord", "Path", std::string("p"));
    EXPECT_EQ(other.Get("WinWord", "Other"), "1\r") << "the other line keeps its value";

    Sandbox box;
    // The same text read back through the file calls, where the write goes to disk and the read
    // comes from the file.
    Sandbox::Write(box.windows / "TARVOLIN.INI", "\n[WinWord\r");
    ASSERT_TRUE(files::WritePrivateProfileString("WinWord", "Path", std::string("C:\\W"), "TARVOLIN.INI"));
    EXPECT_EQ(files::GetPrivateProfileString("WinWord", "Path", "", 75, "TARVOLIN.INI"), "C:\\W");
}

// Every text of up to five characters from the bytes that shape an INI: a written value reads
// back, a removed one is gone, and the file read once answers as the document does.
TEST(Profile, EveryShortTextKeepsWhatIsWritten) {
    // Eight bytes: every text of length 0 to 5 over them makes 1+8+64+512+4096+32768 = 37449
    // texts.
    const std::string alphabet = "[W]\r\n=P\xE9";
    std::vector<std::string> texts{""};
    // Each round adds one byte to each text from the round before only, from `begin` up to the old
    // size, so no text is extended twice.
    for (std::size_t begin = 0, len = 0; len < 5; ++len) {
        const std::size_t end = texts.size();
        for (std::size_t i = begin; i < end; ++i)
            for (char c : alphabet) texts.push_back(texts[i] + c);
        begin = end;
    }
    int failures = 0;
    for (const std::string& text : texts) {
        files::IniDocument written(text);
        // Only a write that Set accepts has to read back.
        if (written.Set("W", "P", std::string("v")) && written.Get("W", "P") != "v") ++failures;
        files::IniDocument removed(text);
        // Get gives an optional: after an accepted removal it must be empty.
        if (removed.Set("W", "P", std::nullopt) && removed.Get("W", "P")) ++failures;
        const files::IniDocument doc(text);
        // IniFile is a second reader of the same text. It must answer as IniDocument does for
        // every probe, including another letter case and names with an extra byte.
        const files::IniFile file(text);
        for (const char* section : {"W", "w", "P", "\xC9", "W\xE9"})
            for (const char* key : {"P", "W"})
                if (doc.Get(section, key) != file.Get(section, key)) ++failures;
        // Stops at the first failing text and prints it with CR and LF made visible.
        if (failures > 0) {
            ADD_FAILURE() << "first failing text: " << vb::Replace(vb::Replace(text, "\r", "\\r"), "\n", "\\n");
            break;
        }
    }
}

// A file is read once while its identity, size and time stay the same, and read again when any
// of them changes; a file changed within the last moments is always read again.
TEST(Profile, AnUnchangedFileIsReadOnce) {
    Sandbox box;
    // Clears the read cache, so answers kept from earlier tests cannot stand in for this file.
    files::ForgetIniFiles();
    const fs::path ini = box.windows / "calories.INI";
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    Sandbox::Write(ini, "[date]\r\nmessage4=1\r\n");
    EXPECT_EQ(files::GetPrivateProfileString("date", "message4", "", 75, "calories.INI"), "1")
        << "a file written just now is read";
    Sandbox::Write(ini, "[date]\r\nmessage4=2\r\n");  // same size, same clock tick
    // Same size and perhaps the same time stamp, yet the new value is read, because the file
    // changed moments ago.
    EXPECT_EQ(files::GetPrivateProfileString("date", "message4", "", 75, "calories.INI"), "2");

    // An hour back makes the file count as not recently changed; the new time alone makes it read
    // again.
    fs::last_write_time(ini, past);
    EXPECT_EQ(files::GetPrivateProfileString("date", "message4", "", 75, "calories.INI"), "2");
    Sandbox::Write(ini, "[date]\r\nmessage4=3\r\n");
    fs::last_write_time(ini, past);  // only the content differs: the file counts as unchanged
    // Size and time match the cached read, so the cache answers with the old value.
    EXPECT_EQ(files::GetPrivateProfileString("date", "message4", "", 75, "calories.INI"), "2");
    files::ForgetIniFiles();
    // With the cache cleared, the file is read again.
    EXPECT_EQ(files::GetPrivateProfileString("date", "message4", "", 75, "calories.INI"), "3");

    Sandbox::Write(ini, "[date]\r\nmessage4=44\r\n");
    // "44" is one byte longer, so the new size makes it read again even with the old time.
    fs::last_write_time(ini, past);  // a new size
    EXPECT_EQ(files::GetPrivateProfileString("date", "message4", "", 75, "calories.INI"), "44");
    ASSERT_TRUE(files::WritePrivateProfileString("date", "message4", std::string("5"), "calories.INI"));
    // The program's own write is seen by the next read.
    EXPECT_EQ(files::GetPrivateProfileString("date", "message4", "", 75, "calories.INI"), "5");
    fs::remove(ini);
    // A removed file gives the default, not the last cached value.
    EXPECT_EQ(files::GetPrivateProfileString("date", "message4", "gone", 75, "calories.INI"), "gone");
}

}  // namespace

namespace {

// A file is read a piece at a time to find its sections; headers and lines that straddle the
// pieces, blanks, letter case and later copies of a section read as the whole text reads.
TEST(Profile, ALargeFileReadsAsItsWholeText) {
    Sandbox box;
    // A fixed seed makes the same text on every run.
    std::mt19937 random(5);
    std::string text = "\xEF\xBB\xBF";
    std::vector<std::string> names;
    // The text grows until it holds at least 5 << 19 = 2,621,440 bytes, enough to be read in
    // pieces.
    for (int n = 0; text.size() < (5u << 19); ++n) {
        const std::string name = "Section " + std::to_string(n) + std::string(random() % 40, 'x');
        names.push_back(name);
        // Up to two blanks go before a header, and every seventh header is written in capitals to
        // test matching regardless of case.
        text += std::string(random() % 3, ' ') + "[" + (n % 7 == 0 ? vb::UCase(name) : name) + "]\r\n";
        // Each section gets 0 to 5 keys, key0 to key4 at most, so "key5" below is never present
        // and always gives the default.
        for (int k = 0; k < static_cast<int>(random() % 6); ++k)
            text += "key" + std::to_string(k) + " = " + std::string(random() % 300, 'v') + std::to_string(n) + "\r\n";
        // Every eleventh section is followed by a later copy of a section already named, with its
        // own key0, so the answer depends on how copies are combined.
        if (n % 11 == 0) text += "[" + names[random() % names.size()] + "]\r\nkey0=later copy\r\n";
    }
    Sandbox::Write(box.windows / "big.ini", text);
    // An hour-old time keeps the file from counting as just changed, so it is not read again on
    // every lookup.
    fs::last_write_time(box.windows / "big.ini", fs::file_time_type::clock::now() - std::chrono::hours(1));
    files::ForgetIniFiles();
    // The text in memory answers as the document does (the short texts above show it).
    const files::IniFile whole(text);
    const files::IniDocument doc(text);
    for (int probe = 0; probe < 200; ++probe) {
        const std::string& name = names[random() % names.size()];
        for (const char* key : {"key0", "KEY1", "key5"}) {
            const std::string expected = whole.Get(name, key).value_or("none");
            // The document is checked only on the first probe; the short-text test already ties
            // IniFile to it.
            if (probe == 0) {
                EXPECT_EQ(expected, doc.Get(name, key).value_or("none"));
            }
            // 1000 is more than any value here, so no value is cut.
            EXPECT_EQ(files::GetPrivateProfileString(name, key, "none", 1000, "big.ini"), expected) << name << key;
        }
    }
    EXPECT_EQ(files::GetPrivateProfileString("no such section", "key0", "none", 1000, "big.ini"), "none");
}

}  // namespace
