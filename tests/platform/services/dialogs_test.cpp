// Message boxes, input boxes and the common dialog.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/services/commondialog.h"
#include "platform/services/dialogs.h"
#include "platform/testing/test_host.h"

namespace {

using namespace services;

// Style numbers are sums of button, icon and default-button values, and each case checks how they
// are decoded.
TEST(MsgBoxStyles, ButtonsIconsAndDefaults) {
    const struct {
        const char* name;
        int style;
        std::vector<int> buttons;
        int defaultAnswer;
        MsgBoxIcon icon;
        int escape;  // 0: Escape and the close box do nothing
    } cases[] = {
        {"plain", 0, {vbOK}, vbOK, MsgBoxIcon::None, vbOK},
        {"confirmation 276", vbYesNo + vbCritical + vbDefaultButton2, {vbYes, vbNo}, vbNo, MsgBoxIcon::Critical, 0},
        {"question 36", vbYesNo + vbQuestion, {vbYes, vbNo}, vbYes, MsgBoxIcon::Question, 0},
        {"exclamation", vbExclamation, {vbOK}, vbOK, MsgBoxIcon::Exclamation, vbOK},
        {"information", vbInformation, {vbOK}, vbOK, MsgBoxIcon::Information, vbOK},
        {"three buttons, third default", vbYesNoCancel + vbDefaultButton3, {vbYes, vbNo, vbCancel}, vbCancel,
         MsgBoxIcon::None, vbCancel},
        {"a default past the buttons is the first", vbOKCancel + vbDefaultButton3, {vbOK, vbCancel}, vbOK,
         MsgBoxIcon::None, vbCancel},
        {"abort retry ignore", vbAbortRetryIgnore, {vbAbort, vbRetry, vbIgnore}, vbAbort, MsgBoxIcon::None, 0},
        {"retry cancel", vbRetryCancel, {vbRetry, vbCancel}, vbRetry, MsgBoxIcon::None, vbCancel},
    };
    // SCOPED_TRACE puts the case name on every failure in the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MsgBoxButtons(c.style), c.buttons);
        EXPECT_EQ(MsgBoxDefault(c.style), c.defaultAnswer);
        EXPECT_EQ(MsgBoxIconOf(c.style), c.icon);
        EXPECT_EQ(MsgBoxEscape(c.style), c.escape);
    }
}

TEST(MessageBoxes, ScriptedAnswersAndTheProgramTitle) {
    drive::TestHost host;
    forms::App().Title("Vantorel 5.0");
    host.AnswerMsgBox(vbYes);
    // One queued answer serves only the next box, and the help file and context are recorded as
    // given.
    EXPECT_EQ(MsgBox("Sure?", 276, "Warning", "DEMO.HLP", 1000), vbYes);
    EXPECT_EQ(MsgBox("Saved"), vbOK);  // unscripted: the default button
    // With the queue empty, style 276 answers with its second button, No.
    EXPECT_EQ(MsgBox("Clear?", 276, "Clearing"), vbNo);
    ASSERT_EQ(host.MsgBoxes().size(), 3u);
    EXPECT_EQ(host.MsgBoxes()[0].title, "Warning");
    EXPECT_EQ(host.MsgBoxes()[0].helpFile, "DEMO.HLP");
    EXPECT_EQ(host.MsgBoxes()[0].context, 1000);
    // A box given no title is shown with the program's title.
    EXPECT_EQ(host.MsgBoxes()[1].title, "Vantorel 5.0");
    EXPECT_EQ(host.MsgBoxes()[1].prompt, "Saved");
    // A callback answers from each box's record in place of the queue.
    host.OnMsgBox([](const drive::MsgBoxRecord& r) { return r.prompt == "a" ? vbRetry : vbCancel; });
    EXPECT_EQ(MsgBox("a", vbRetryCancel), vbRetry);
    EXPECT_EQ(MsgBox("b", vbRetryCancel), vbCancel);
    // Escape: Cancel where there is one; a Yes/No box stays for the next answer.
    host.OnMsgBox(nullptr);
    host.AnswerMsgBox(drive::kEscapeKey);
    EXPECT_EQ(MsgBox("c", vbRetryCancel), vbCancel);
    // Style 276 ignores Escape, so the box stays open, counts one ignored Escape, and takes the
    // queued Yes.
    host.AnswerMsgBox(drive::kEscapeKey);
    host.AnswerMsgBox(vbYes);
    EXPECT_EQ(MsgBox("d", 276), vbYes);
    EXPECT_EQ(host.MsgBoxes().back().escapesIgnored, 1);
}

TEST(MessageBoxes, WithoutAHostTheDefaultButtonAnswers) {
    // Without a TestHost, MsgBox answers with the default button and InputBox returns an empty
    // string.
    EXPECT_EQ(MsgBox("x", vbYesNo + vbDefaultButton2), vbNo);
    EXPECT_EQ(InputBox("name?"), "");
}

TEST(InputBoxes, TextOrEmptyOnCancel) {
    drive::TestHost host;
    host.AnswerInputBox("Lisa");
    // A nullopt answer acts as Cancel and gives an empty string, while an unscripted box returns
    // its default text.
    host.AnswerInputBox(std::nullopt);
    EXPECT_EQ(InputBox("Name?", "Who", "Bob"), "Lisa");
    EXPECT_EQ(InputBox("Name?", "Who", "Bob"), "");
    EXPECT_EQ(InputBox("Name?", "Who", "Bob"), "Bob");  // unscripted: OK with the default
    EXPECT_EQ(host.InputBoxes().at(0).defaultText, "Bob");
}

TEST(Filters, PairsOfDescriptionAndPatterns) {
    // Parts split on "|" alternate between description and patterns, and a pattern list splits on
    // ";" with spaces dropped.
    auto f = ParseFilter("Day files (*.dat)|*.dat|Text|*.txt; *.log|All|*.*");
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].description, "Day files (*.dat)");
    EXPECT_EQ(f[0].patterns, std::vector<std::string>{"*.dat"});
    EXPECT_EQ(f[1].patterns, (std::vector<std::string>{"*.txt", "*.log"}));
    EXPECT_TRUE(ParseFilter("").empty());
}

// Members are built in the order declared, so the host exists before the form and its dialog.
class Dialogs : public ::testing::Test {
protected:
    drive::TestHost host;
    forms::Form form{"calmain"};
    CommonDialog dlg{form, "CommonDialog1"};
};

TEST_F(Dialogs, FileNameIsKeptBetweenUsesAndDefaultExtIsAdded) {
    dlg.Filter("Day files (*.dat)|*.dat").DefaultExt("dat").DialogTitle("Open Day").Flags(cdlOFNFileMustExist);
    // The answer has no extension, so DefaultExt adds ".dat".
    host.AnswerFileDialog("/home/u/monday");
    EXPECT_TRUE(dlg.ShowOpen());
    EXPECT_EQ(dlg.FileName(), "/home/u/monday.dat");
    EXPECT_EQ(dlg.FileTitle(), "monday.dat");
    host.CancelFileDialog();
    EXPECT_FALSE(dlg.ShowSave());
    EXPECT_EQ(dlg.FileName(), "/home/u/monday.dat");  // a cancel keeps the last choice
    // The second request reuses the kept file name, the title and the flags, even though the title
    // was set for opening.
    const auto& second = host.FileDialogs().at(1).request;
    EXPECT_EQ(second.kind, FileDialogKind::Save);
    EXPECT_EQ(second.fileName, "/home/u/monday.dat");
    EXPECT_EQ(second.title, "Open Day");
    EXPECT_EQ(second.flags, cdlOFNFileMustExist);
    // An answer that already has an extension keeps it and gets no ".dat".
    host.AnswerFileDialog("/tmp/has.ext");
    dlg.ShowSave();
    EXPECT_EQ(dlg.FileName(), "/tmp/has.ext");
}

// With CancelError set, a cancel in any of the three dialogs raises vb::Error 32755 instead of
// returning false; Action(2) takes the save path.
TEST_F(Dialogs, CancelErrorRaises32755) {
    dlg.CancelError(true);
    const struct {
        const char* name;
        std::function<void()> show;
    } cases[] = {
        {"open", [&] { host.CancelFileDialog(); dlg.ShowOpen(); }},
        {"save", [&] { host.CancelFileDialog(); dlg.Action(2); }},
        {"print", [&] { host.AnswerPrintDialog(false); dlg.ShowPrinter(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.show();
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number, 32755);
        }
    }
    // No answer is queued here, yet ShowPrinter returns true, and the count of two includes the
    // print dialog cancelled in the loop above.
    dlg.Flags(0x14000C);
    EXPECT_TRUE(dlg.ShowPrinter());
    EXPECT_EQ(host.PrintDialogsShown(), 2);
}

}  // namespace
