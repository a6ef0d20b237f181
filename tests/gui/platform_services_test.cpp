// The Qt desktop services: message and input boxes, file dialogs, printing to PDF, metrics, help,
// the tray without a tray, modal forms, MDI and big lists.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrinterInfo>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>
#include <functional>
#include <map>

#include "gui/platform_gui.h"
#include "platform/forms/forms.h"
#include "platform/qt/backend.h"
#include "platform/qt/desktop.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/help.h"
#include "platform/qt/printer.h"
#include "platform/qt/qtui.h"
#include "platform/services/commondialog.h"
#include "platform/services/desktop.h"
#include "platform/services/dialogs.h"
#include "platform/services/host.h"
#include "platform/testing/temp_env.h"
#include "support/needed_libraries.h"

namespace {

namespace fs = std::filesystem;
using namespace forms;
using services::MsgBox;

class QtServices : public ::testing::Test {
protected:
    void SetUp() override { App().Title("Vantorel"); }
    void TearDown() override {
        ResetApplication();
        gui::Pump();
    }
    ::drive::TempEnvironment env;
    qtui::QtHost host;
};

QAbstractButton* ButtonOf(QMessageBox* box, QMessageBox::StandardButton b) { return box->button(b); }

// Each row pairs a style, built from a button set, an icon and a default-button flag, with the Qt
// icon and buttons it must show, the button pressed and the answer MsgBox returns. In row two,
// vbYesNoCancel with vbDefaultButton2 makes No, the second of Yes, No and Cancel, the default, and
// pressing Cancel returns vbCancel.
TEST_F(QtServices, MessageBoxesShowStyleAndAnswer) {
    const struct {
        const char* name;
        int style;
        QMessageBox::Icon icon;
        std::vector<QMessageBox::StandardButton> buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButton press;
        int answer;
    } rows[] = {
        {"ok only", services::vbOKOnly, QMessageBox::NoIcon, {QMessageBox::Ok}, QMessageBox::Ok, QMessageBox::Ok, services::vbOK},
        {"question, second default", services::vbYesNoCancel | services::vbQuestion | services::vbDefaultButton2,
         QMessageBox::Question, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::No,
         QMessageBox::Cancel, services::vbCancel},
        {"critical retry", services::vbRetryCancel | services::vbCritical, QMessageBox::Critical,
         {QMessageBox::Retry, QMessageBox::Cancel}, QMessageBox::Retry, QMessageBox::Retry, services::vbRetry},
        {"exclamation, third default", services::vbAbortRetryIgnore | services::vbExclamation | services::vbDefaultButton3,
         QMessageBox::Warning, {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, QMessageBox::Ignore,
         QMessageBox::Abort, services::vbAbort},
        {"information yes/no", services::vbYesNo | services::vbInformation, QMessageBox::Information,
         {QMessageBox::Yes, QMessageBox::No}, QMessageBox::Yes, QMessageBox::No, services::vbNo},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        bool seen = false;
        // The handler is armed before MsgBox is called because MsgBox blocks until a button is
        // pressed; the handler checks the box and then presses the row's button to end it.
        gui::WhenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->windowTitle(), "Vantorel");  // App.Title for an empty title
            // The "\r\n" passed to MsgBox below shows in the box as a single "\n".
            EXPECT_EQ(box->text(), "Save the day?\nIt changed.");
            EXPECT_EQ(box->icon(), r.icon);
            // An equal count means the box shows no buttons beyond the row's, and the loop below
            // checks each of them is there.
            EXPECT_EQ(box->buttons().size(), static_cast<qsizetype>(r.buttons.size()));
            for (auto b : r.buttons) EXPECT_NE(ButtonOf(box, b), nullptr);
            // ButtonOf gives null for a button the box lacks, so this also catches a default that
            // is not among the shown buttons.
            EXPECT_EQ(box->defaultButton(), ButtonOf(box, r.defaultButton));
            // A box of its own size: neither maximized nor resized.
            EXPECT_FALSE(box->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
            // Equal minimum and maximum sizes mean the box cannot be resized.
            EXPECT_EQ(box->minimumSize(), box->maximumSize());
            QTest::mouseClick(ButtonOf(box, r.press), Qt::LeftButton);
        });
        EXPECT_EQ(MsgBox("Save the day?\r\nIt changed.", r.style), r.answer);
        // seen stays false if the modal widget was not a QMessageBox, because the ASSERT returns
        // from the handler before setting it.
        EXPECT_TRUE(seen);
    }
}

// Finding an icon searches the icon theme: each of a box's (its own, its buttons') is asked of the
// style once, however many boxes show it.
TEST_F(QtServices, MessageBoxIconsAreLoadedOnce) {
    // Wraps the style in use and counts how often each standard icon is asked for; asked is
    // mutable because standardIcon is const.
    class Counting : public QProxyStyle {
    public:
        using QProxyStyle::QProxyStyle;
        QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
            ++asked[icon];
            return QProxyStyle::standardIcon(icon, option, widget);
        }
        mutable std::map<StandardPixmap, int> asked;
    };
    // A new instance of the current style, found by name, keeps the look unchanged while the proxy
    // counts the calls.
    const QString name = QApplication::style()->name();
    auto* counting = new Counting(QStyleFactory::create(name));
    QApplication::setStyle(counting);
    // Three rounds of four icon styles show twelve boxes, yet every icon must still have been
    // asked for exactly once.
    for (int round = 0; round < 3; ++round) {
        for (int icon : {services::vbInformation, services::vbExclamation, services::vbCritical, services::vbQuestion}) {
            // Each box is answered No; its result is not what this test checks.
            gui::WhenModal([](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::No)->click(); });
            MsgBox("Save the day?", services::vbYesNo | icon);
        }
    }
    EXPECT_FALSE(counting->asked.empty());
    // Any count above 1 means an icon was looked up again for a later box.
    for (const auto& [icon, times] : counting->asked) EXPECT_EQ(times, 1) << icon;
    // A fresh, uncounted instance of the same style goes back in, so later tests do not run under
    // the proxy.
    QApplication::setStyle(QStyleFactory::create(name));
}

TEST_F(QtServices, MessageBoxHelpShowsTheTopicAndKeepsTheQuestion) {
    fs::create_directories("help");
    ::drive::TempEnvironment::WriteFile("help/330.html", "<html><head><title>Units</title></head><body>Units</body></html>");
    int shown = 0;
    // answer is a std::function so it can arm itself again. On the first showing it presses Help
    // and re-arms for the next modal showing of the box; on the second it presses Ok. shown ending
    // at 2 proves the box came back after Help, and MsgBox still returned vbOK.
    std::function<void(QWidget*)> answer = [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        if (++shown == 1) {
            QTest::mouseClick(box->button(QMessageBox::Help), Qt::LeftButton);
            gui::WhenModal(answer);
        } else {
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        }
    };
    gui::WhenModal(answer);
    EXPECT_EQ(MsgBox("Bad unit", services::vbOKOnly, "Units", "Sorvella Help.HLP", 330), services::vbOK);
    EXPECT_EQ(shown, 2);
    ASSERT_NE(host.Desktop().Help(), nullptr);
    // The help window was left on the page for context 330.
    EXPECT_EQ(fs::path(host.Desktop().Help()->CurrentPage()).filename(), "330.html");
}

TEST_F(QtServices, InputBoxReturnsTheTextOrNothing) {
    gui::WhenModal([](QWidget* w) {
        auto* dlg = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->labelText(), "Name of the food:");
        // Selecting all first makes the typed text replace the default "Oats" instead of adding to
        // it.
        auto* edit = dlg->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClicks(edit, "Cr");
        edit->insert(QString::fromUtf8("\xC3\xAA"));  // typed with a dead key
        QTest::keyClicks(edit, "pe");
        dlg->accept();
    });
    // The two UTF-8 bytes inserted above come back as one byte, so InputBox returns its text in a
    // single-byte encoding, not in UTF-8.
    EXPECT_EQ(services::InputBox("Name of the food:", "", "Oats"), "Cr\xEApe");
    // Rejecting gives an empty string, not the default "Oats".
    gui::WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(services::InputBox("Name of the food:", "", "Oats"), "");
}

// Each "description|patterns" pair becomes one Qt filter: semicolons between patterns become
// spaces, "*.*" becomes "*", and a description already ending in its pattern in parentheses is not
// given it twice. "Text|*.txt;*.text" becomes "Text (*.txt *.text)", "All (*.*)|*.*" becomes "All
// (*)", and an empty filter gives no filters.
TEST_F(QtServices, FilterTextsBecomeQtNameFilters) {
    const struct {
        const char* filter;
        QStringList expected;
    } rows[] = {
        {"Day files (*.dat)|*.dat", {"Day files (*.dat)"}},
        {"Text|*.txt;*.text|All Files|*.*", {"Text (*.txt *.text)", "All Files (*)"}},
        {"Recipes (*.rcp)|*.rcp|All (*.*)|*.*", {"Recipes (*.rcp)", "All (*)"}},
        {"", {}},
    };
    for (const auto& r : rows) EXPECT_EQ(qtui::NameFilters(r.filter), r.expected) << r.filter;
}

TEST_F(QtServices, FileDialogReturnsThePathAndFilter) {
    // A bare form only to own the dialog control.
    class Host : public Form {
    public:
        Host() : Form("frmHost") {}
    } form;
    services::CommonDialog dlg(form, "CommonDialog1");
    // FilterIndex counts from 1, so 2 picks the second filter, shown by Qt as "All files (*)".
    // DefaultExt is added to a name typed without an extension, and CancelError makes a cancel
    // raise instead of returning false.
    dlg.Filter("Day files (*.dat)|*.dat|All files (*.*)|*.*").FilterIndex(2).DefaultExt("dat").CancelError(true);
    dlg.InitDir(env.CurrentDir().string());
    gui::WhenModal([](QWidget* w) {
        auto* fd = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(fd, nullptr);
        EXPECT_EQ(fd->selectedNameFilter(), "All files (*)");
        fd->selectFile(QStringLiteral("monday"));
        static_cast<QDialog*>(fd)->accept();  // as the Save button does
    });
    // "monday" comes back as a full path in the starting folder with ".dat" added, and FileTitle
    // is the name alone.
    ASSERT_TRUE(dlg.ShowSave());
    EXPECT_EQ(fs::path(dlg.FileName()), env.CurrentDir() / "monday.dat");
    EXPECT_EQ(dlg.FileTitle(), "monday.dat");
    // With CancelError set, a cancelled Open raises errCancel.
    gui::WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    try {
        dlg.ShowOpen();
        ADD_FAILURE() << "Cancel with CancelError must raise";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, vb::errCancel);
    }
}

// An open dialog that may create its file asks first when the chosen file is not there; No goes
// back to the dialog.
TEST_F(QtServices, OpenDialogAsksBeforeNamingAFileThatIsNotThere) {
    class Host : public Form {
    public:
        Host() : Form("frmHost") {}
    } form;
    services::CommonDialog dlg(form, "CommonDialog1");
    dlg.Filter("PER files (*.per)|*.per").DefaultExt("PER").CancelError(true);
    dlg.Flags(services::cdlOFNCreatePrompt).InitDir(env.CurrentDir().string());
    // choose arms two handlers in turn: the file dialog picks the name and accepts, then the
    // question that follows must name the file and gets the given answer. next then arms whatever
    // comes after; after No the file dialog shows again, so it is rejected there and ShowOpen
    // raises.
    auto choose = [](const char* name, QMessageBox::StandardButton answer, std::function<void()> next) {
        gui::WhenModal([=](QWidget* w) {
            auto* fd = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(fd, nullptr);
            fd->selectFile(QString::fromUtf8(name));
            static_cast<QDialog*>(fd)->accept();
            gui::WhenModal([=](QWidget* box) {
                auto* mb = qobject_cast<QMessageBox*>(box);
                ASSERT_NE(mb, nullptr);
                EXPECT_TRUE(mb->text().contains(QString::fromUtf8(name))) << mb->text().toStdString();
                mb->button(answer)->click();
                if (next) next();
            });
        });
    };
    choose("fresh.per", QMessageBox::No, [] { gui::WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }); });
    EXPECT_THROW(dlg.ShowOpen(), vb::Error);
    // With Yes, ShowOpen returns true and FileName holds the new file's path.
    choose("fresh.per", QMessageBox::Yes, nullptr);
    ASSERT_TRUE(dlg.ShowOpen());
    EXPECT_EQ(fs::path(dlg.FileName()), env.CurrentDir() / "fresh.per");
    EXPECT_FALSE(fs::exists(env.CurrentDir() / "fresh.per")) << "the caller creates it";

    // A file that is there is taken without a question.
    ::drive::TempEnvironment::WriteFile(env.CurrentDir() / "old.per", "");
    // Only the file dialog is answered here: if a question showed for a file that exists, nothing
    // would answer it.
    gui::WhenModal([](QWidget* w) {
        auto* fd = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(fd, nullptr);
        fd->selectFile(QStringLiteral("old.per"));
        static_cast<QDialog*>(fd)->accept();
    });
    ASSERT_TRUE(dlg.ShowOpen());
    EXPECT_EQ(fs::path(dlg.FileName()), env.CurrentDir() / "old.per");
}

// Whatever printers the machine has, the tests see none (and so never print on them).
TEST_F(QtServices, TheMachinesPrintersAreNotSeen) {
    // No printer names and a null default printer, so printing can only go to PDF.
    EXPECT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty());
    EXPECT_TRUE(QPrinterInfo::defaultPrinter().isNull());
    EXPECT_EQ(host.Printer().Device().outputFormat(), QPrinter::PdfFormat);
}

TEST_F(QtServices, PrintingWithoutPrinterWritesPdfAndSaysWhere) {
    std::vector<std::string> notices;
    // The PDF goes to a folder under the temporary root, and the notice callback records each path
    // it reports.
    host.Printer().SetPdfFolder((env.Root() / "pdf").string());
    host.Printer().SetPdfNotice([&](const std::string& path) { notices.push_back(path); });
    services::Printer& p = services::printer();
    services::PageSetup page = host.Printer().Page();
    // Width less printable width is 720, two quarter-inch margins at 1440 units per inch.
    EXPECT_NEAR(page.width - page.printableWidth, 720, 1);  // quarter-inch margins
    p.FontName("Arial");
    p.FontSize(12);
    p.FontBold(true);
    p.Print({"Day report"});
    p.FontBold(false);
    p.FontSize(10);
    // Each line has a name, a tab to column 40 and a number; with the heading that is 81 lines,
    // more than one page holds.
    for (int i = 0; i < 80; ++i) p.Print({"Food " + std::to_string(i), Tab(40), 100 + i});
    // A box 1440 by 720 units: an inch wide and half an inch high.
    p.Box(0, 0, 1440, 720);
    p.EndDoc();
    // EndDoc wrote one file and gave exactly one notice for it.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], host.Printer().LastPdf());
    EXPECT_EQ(fs::path(notices[0]).parent_path(), env.Root() / "pdf");
    QFile pdf(QString::fromStdString(notices[0]));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // A newline or carriage return right after "/Type /Page" counts only page objects, not the
    // "/Type /Pages" tree, so 2 means the 81 lines took two pages.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 2);  // 81 lines of 10-point text
}

TEST_F(QtServices, PrintDialogChoosesWhereTheNextDocumentGoes) {
    class Host : public Form {
    public:
        Host() : Form("frmHost") {}
    } form;
    services::CommonDialog dlg(form, "CommonDialog1");
    dlg.CancelError(true);
    // The first print dialog is cancelled, and with CancelError that raises.
    gui::WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_THROW(dlg.ShowPrinter(), vb::Error);
    std::string chosen = (env.Root() / "chosen.pdf").string();
    host.Printer().SetPdfFolder((env.Root() / "pdf").string());
    gui::WhenModal([&](QWidget* w) {
        auto* file = w->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(file, nullptr);
        // The offered file name lies in the PDF folder and begins with the application title
        // "Vantorel".
        EXPECT_TRUE(file->text().startsWith(QString::fromStdString((env.Root() / "pdf" / "Vantorel ").string())));
        file->setText(QString::fromStdString(chosen));  // the user names the file
        qobject_cast<QDialog*>(w)->accept();
    });
    EXPECT_TRUE(dlg.ShowPrinter());
    // With no notice callback, EndDoc only writes the file.
    host.Printer().SetPdfNotice(nullptr);
    services::printer().Print({"One line"});
    services::printer().EndDoc();
    // The next document went to the path the user chose, not to the PDF folder.
    EXPECT_EQ(host.Printer().LastPdf(), chosen);
    EXPECT_TRUE(fs::exists(chosen));
}

TEST_F(QtServices, RealArialMetricsAgreeWithTheHelveticaTable) {
    qtui::QtFontMetrics screen, paper(1200);
    FixedMetrics table;
    Font arial{"Arial", 10};
    for (const char* text : {"Food Name", "Total calories 1234", "Wm"}) {
        // At 1200 dots per inch the real Arial widths are within 2% of the table; on screen, at
        // far fewer dots, only within 10%.
        EXPECT_NEAR(paper.TextWidth(arial, text), table.TextWidth(arial, text), table.TextWidth(arial, text) * 0.02) << text;
        EXPECT_NEAR(screen.TextWidth(arial, text), table.TextWidth(arial, text), table.TextWidth(arial, text) * 0.1) << text;
    }
    EXPECT_GT(paper.LineHeight(arial), 200);
    EXPECT_LT(paper.LineHeight(arial), 260);
}

TEST_F(QtServices, HelpPagesAreFoundBesideTheDataOrTheProgram) {
    fs::create_directories("help/Sorvella Help");
    fs::create_directories("prog/help");
    ::drive::TempEnvironment::WriteFile("help/Sorvella Help/1000.html", "x");
    ::drive::TempEnvironment::WriteFile("help/320.html", "x");
    ::drive::TempEnvironment::WriteFile("prog/help/index.html", "x");
    // App.Path points at "prog", so the folder beside the program is searched as well as the one
    // beside the data.
    App().Path((env.CurrentDir() / "prog").string());
    const struct {
        int command;
        long context;
        std::string expected;
    } rows[] = {
        {services::HELP_CONTEXT, 1000, "help/Sorvella Help/1000.html"},
        {services::HELP_CONTEXT, 320, "help/320.html"},
        {services::HELP_CONTENTS, 0, "prog/help/index.html"},
        {services::HELP_CONTEXT, 999, ""},
        {services::HELP_QUIT, 0, ""},
    };
    for (const auto& r : rows) {
        std::string found = qtui::FindHelpPage({"Sorvella Help.HLP", r.command, r.context});
        // Expected paths are relative to the current folder; an empty one means no page was found.
        std::string expected = r.expected.empty() ? "" : (env.CurrentDir() / r.expected).string();
        // Context 1000 is found in a folder named after the help file without its extension and
        // 320 directly in help; Contents falls back to the index beside the program, 999 finds
        // nothing, and HELP_QUIT names no page.
        EXPECT_EQ(found, expected) << r.context;
    }
    services::ShowHelp("Sorvella Help.HLP", services::HELP_CONTEXT, 320);
    ASSERT_NE(host.Desktop().Help(), nullptr);
    EXPECT_TRUE(host.Desktop().Help()->isVisible());
    EXPECT_EQ(host.Desktop().Help()->CurrentPage(), (env.CurrentDir() / "help/320.html").string());
    // HELP_QUIT hides the help window but keeps it, so Help() can still be asked whether it is
    // visible.
    services::ShowHelp("Sorvella Help.HLP", services::HELP_QUIT);
    EXPECT_FALSE(host.Desktop().Help()->isVisible());
    // A shipped page, for the look.
    App().Path(std::string(VT_SOURCE_DIR) + "/data/help");
    services::ShowHelp("recipe.hlp", services::HELP_CONTEXT, 320);
    // Pumping lets the page load, so the window title has been taken from the page's own title
    // before it is read.
    gui::Pump();
    EXPECT_EQ(host.Desktop().Help()->windowTitle(), "Building and analysing a recipe");
    EXPECT_TRUE(host.Desktop().Help()->grab().save(QString::fromStdString(gui::ScreenshotPath("platform_help"))));
}

// Escape, pressed where the keyboard is in the active window, closes the help (on its page and in
// its search box) and the no-tray notice.
TEST_F(QtServices, EscapeClosesTheHelpAndTheNoTrayNotice) {
    ::drive::TempEnvironment::WriteFile("help/index.html", "<html><title>Contents</title><body>Tray icon</body></html>");
    qtui::QtDesktop& desktop = host.Desktop();
    const auto help = [&](int command) {
        services::ShowHelp("Sorvella Help.HLP", command);
        return static_cast<QWidget*>(desktop.Help());
    };
    const struct {
        const char* name;
        std::function<QWidget*()> open;  // the window, with the keyboard where it should be
    } rows[] = {
        {"help page",
         [&] {
             QWidget* w = help(services::HELP_CONTENTS);
             // Escape goes to whatever has the keyboard, so the page itself is given it.
             desktop.Help()->Browser()->setFocus();
             return w;
         }},
        {"help search box", [&] { return help(services::HELP_PARTIALKEY); }},
        {"no-tray notice",
         [&] {
             desktop.ShowNoTrayNotice();
             return desktop.NoTrayNotice();
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A QPointer turns null if the window is deleted, so the check below accepts a window that
        // was either deleted or only hidden.
        QPointer<QWidget> window = r.open();
        ASSERT_FALSE(window.isNull());
        window->activateWindow();
        // Activation need not happen at once, so this waits up to 5000 ms for it.
        ASSERT_TRUE(gui::PumpUntil([&] { return QApplication::activeWindow() == window; }, 5000));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // The keyboard must be inside the window under test, or the Escape below would go
        // elsewhere.
        ASSERT_EQ(focus->window(), window.data());
        QTest::keyClick(focus, Qt::Key_Escape);
        gui::Pump();
        EXPECT_TRUE(window.isNull() || !window->isVisible()) << "focus in " << focus->metaObject()->className();
    }
}

// Tab and Shift+Tab in a help page go from link to link, and each is said as the keyboard reaches
// it, by the words the page shows for it.
TEST_F(QtServices, TheHelpPagesLinksAreSaidAsTheKeyboardReachesThem) {
    fs::create_directories("help");
    ::drive::TempEnvironment::WriteFile("help/index.html", "<html><title>Contents</title><body><p>Read "
                                        "<a href=\"320.html\">Building a recipe</a> or "
                                        "<a href=\"330.html\">Headings</a>.</p></body></html>");
    services::ShowHelp("Sorvella Help.HLP", services::HELP_CONTENTS);
    QTextBrowser* page = host.Desktop().Help()->Browser();
    // The help window is made active and the page given the keyboard, so Tab moves between its
    // links.
    QApplication::setActiveWindow(host.Desktop().Help());
    page->setFocus();
    const struct {
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> said;
    } rows[] = {
        {Qt::NoModifier, {"Building a recipe link"}},
        {Qt::NoModifier, {"Headings link"}},
        {Qt::ShiftModifier, {"Building a recipe link"}},
    };
    // Said gives the phrases announced while the key press runs. Tab reaches the first link and
    // then the second, and Shift+Tab goes back to the first; each is the link's words followed by
    // "link".
    for (const auto& r : rows)
        EXPECT_EQ(gui::Said(host.Desktop().Help(), [&] { QTest::keyClick(page, Qt::Key_Tab, r.modifiers); }), r.said);
}

class MainWindow : public Form {
public:
    MainWindow() : Form("frmMain") {
        Caption("Main");
        ClientSize(4500, 3000);
        Command1.Caption("Hide").Move(120, 120, 1200, 390);
    }
    CommandButton Command1{*this, "Command1"};
};

TEST_F(QtServices, WithoutTrayTheWindowStaysReachable) {
    int notices = 0;
    // The callback counts notices; adding the icon twice below shows the notice only once.
    host.Desktop().SetNoTrayNotice([&] { ++notices; });
    MainWindow main;
    main.Show();
    std::vector<int> messages;
    services::TrayIcon icon;
    // The length 50 copies the 48 characters of text and the NUL bytes after them, so the tip ends
    // in two NULs.
    icon.tip = std::string("Vantorel (double click or right click to select)\0", 50);
    // Each message is recorded; a double click shows the main window and deletes icon 1.
    icon.callback = [&](int m) {
        messages.push_back(m);
        if (m == services::WM_LBUTTONDBLCLK) {
            main.Show();
            services::TrayDelete(1);
        }
    };
    EXPECT_TRUE(services::TrayAdd(icon));  // offscreen has no tray: the task bar stands in
    EXPECT_TRUE(services::TrayAdd(icon));
    EXPECT_EQ(notices, 1);
    // While the task bar stands in for the icon, hiding minimises instead, so the window stays
    // reachable.
    main.Hide();
    gui::Pump();
    QWidget* w = qtui::WindowOf(main);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isMinimized());
    w->showNormal();  // the user restores it from the task bar
    gui::Pump();
    EXPECT_EQ(messages, services::TrayMessages(services::TrayActivation::DoubleClick));
    EXPECT_TRUE(main.Visible());
    EXPECT_FALSE(host.Desktop().StandInActive());
    main.Hide();
    gui::Pump();
    EXPECT_FALSE(w->isVisible());  // no icon any more: hiding hides
}

class Dialog : public Form {
public:
    // OK is the default button; its Click asks a nested question and then hides the form, which is
    // what ends ShowModal.
    Dialog() : Form("frmDialog") {
        Caption("Pick");
        BorderStyle(vbFixedDialog);
        ClientSize(3000, 1500);
        cmdOK.Caption("OK").Default(true).Move(900, 600, 1200, 390);
        cmdOK.Click = [this] {
            answer = services::MsgBox("Sure?", services::vbYesNo);
            Hide();
        };
    }
    CommandButton cmdOK{*this, "cmdOK"};
    int answer = 0;
};

TEST_F(QtServices, ShowModalRunsUntilTheFormHides) {
    MainWindow main;
    main.Show();
    Dialog dialog;
    // The message-box handler is armed before OK is clicked, because the click opens the box
    // modally and does not return until it is answered.
    gui::WhenModal([&](QWidget* w) {
        EXPECT_EQ(w, qtui::WindowOf(dialog));
        gui::WhenModal([](QWidget* box) {
            QTest::mouseClick(qobject_cast<QMessageBox*>(box)->button(QMessageBox::No), Qt::LeftButton);
        });
        QTest::mouseClick(qtui::WidgetOf(dialog.cmdOK), Qt::LeftButton);
    });
    // ShowModal returns only once Click has hidden the form.
    dialog.ShowModal();
    EXPECT_EQ(dialog.answer, services::vbNo);
    EXPECT_FALSE(dialog.Visible());
    EXPECT_FALSE(qtui::WindowOf(dialog)->isVisible());
}

class MdiParent : public Form {
public:
    MdiParent() : Form("frmMDI") {
        MDIForm(true);
        Caption("Recipes");
        ClientSize(9000, 6000);
        mnuFile.Caption("&File");
        mnuFileExit.Caption("E&xit");
        // The toolbar is 450 units high, 30 pixels at 15 units per pixel.
        Toolbar1.Move(0, 0, 9000, 450);
        Toolbar1.AddTool("New").Caption("New");
    }
    Menu mnuFile{*this, "mnuFile"};
    Menu mnuFileExit{mnuFile, "mnuFileExit"};
    Toolbar Toolbar1{*this, "Toolbar1"};
};

class MdiChild : public Form {
public:
    explicit MdiChild(MdiParent& parent) : Form("frmChild") {
        MDIParent(parent);
        Caption("Analysis");
        Move(300, 300, 4500, 3000);
        mnuEdit.Caption("&Edit");
        mnuEditCopy.Caption("&Copy");
        Label1.Caption("Servings").Move(120, 120, 1500, 270);
    }
    Menu mnuEdit{*this, "mnuEdit"};
    Menu mnuEditCopy{mnuEdit, "mnuEditCopy"};
    Label Label1{*this, "Label1"};
};

TEST_F(QtServices, MdiChildrenLiveInTheirParent) {
    MdiParent parent;
    MdiChild child(parent);
    // Showing a child shows its parent first.
    child.Show();  // shows the parent first
    gui::Pump();
    ASSERT_TRUE(parent.Visible());
    auto* sub = qobject_cast<QMdiSubWindow*>(qtui::WindowOf(child));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->mdiArea(), qtui::ClientAreaOf(parent)->findChild<QMdiArea*>());
    // 450 units over 15 units per pixel gives 30, so the MDI area starts just below the toolbar.
    EXPECT_EQ(sub->mdiArea()->geometry().top(), 30);  // below the toolbar
    // 15 units per pixel: a ScaleWidth of 4500 would be 300 pixels.
    EXPECT_EQ(qtui::ClientAreaOf(child)->size(), QSize(static_cast<int>(child.ScaleWidth()) / 15, static_cast<int>(child.ScaleHeight()) / 15));
    // The active child's menus take the parent's menu bar.
    auto* bar = static_cast<QMainWindow*>(qtui::WindowOf(parent))->menuBar();
    // With the child active, its Edit menu replaces the parent's File menu, leaving one entry.
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions().at(0)->text(), "&Edit");
    EXPECT_TRUE(qtui::Screenshot(parent, gui::ScreenshotPath("platform_mdi")));
    // The area around the child shows the MDI background, the child its own colour.
    const QImage shot = qtui::ClientAreaOf(parent)->grab().toImage();
    const QMdiArea* area = sub->mdiArea();
    // A point 5 pixels in from the area's bottom-right corner lies outside the child and shows the
    // area's background.
    EXPECT_EQ(shot.pixel(area->geometry().bottomRight() - QPoint(5, 5)), area->background().color().rgb());
    // The child's point is mapped into the parent's client area so it can be read from the same
    // grab.
    const QPoint inChild = sub->mapTo(qtui::ClientAreaOf(parent), qtui::ClientAreaOf(child)->geometry().bottomRight() - QPoint(5, 5));
    EXPECT_EQ(shot.pixel(inChild), qtui::ClientAreaOf(child)->palette().color(QPalette::Window).rgb());
    Unload(child);
    gui::Pump();
    ASSERT_EQ(bar->actions().size(), 1);
    // With the child unloaded, the parent's own File menu comes back.
    EXPECT_EQ(bar->actions().at(0)->text(), "&File");
}

class BigList : public Form {
public:
    BigList() : Form("frmBig") {
        ClientSize(4500, 4500);
        List1.Move(0, 0, 4500, 4500);
    }
    ListBox List1{*this, "List1"};
};

TEST_F(QtServices, BigListsScrollAndChoose) {
    BigList f;
    f.Show();
    for (int i = 0; i < 30000; ++i) f.List1.AddItem("Item " + std::to_string(i));
    auto* view = qobject_cast<QListView*>(qtui::WidgetOf(f.List1));
    ASSERT_NE(view, nullptr);
    gui::Pump();  // a fill reaches the view in one go
    EXPECT_EQ(view->model()->rowCount(), 30000);
    // Inserting at index 0 reaches the view without a pump, unlike the fill above.
    f.List1.AddItem("One more", 0);  // a single change reaches it at once
    EXPECT_EQ(view->model()->rowCount(), 30001);
    EXPECT_EQ(view->model()->index(0, 0).data().toString(), "One more");
    // Removing it leaves 30000 rows with "Item 0" first, so row 29999 is "Item 29999".
    f.List1.RemoveItem(0);
    f.List1.ListIndex(29990);  // scrolls it into view
    gui::Pump();
    // A TopIndex above 29900 shows the list scrolled near its end to bring 29990 into view.
    EXPECT_GT(f.List1.TopIndex(), 29900);
    // The scroll bar moves one step per row, so its value equals TopIndex.
    EXPECT_EQ(view->verticalScrollBar()->value(), f.List1.TopIndex());
    QModelIndex last = view->model()->index(29999, 0);
    view->scrollTo(last);
    gui::Pump();
    // Clicking the centre of the last row, once scrolled into view, selects it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(last).center());
    EXPECT_EQ(f.List1.ListIndex(), 29999);
    EXPECT_EQ(f.List1.Text(), "Item 29999");
    view->verticalScrollBar()->setValue(100);  // the user drags the thumb
    // Moving the scroll bar changes TopIndex at once, without a pump.
    EXPECT_EQ(f.List1.TopIndex(), 100);
}

TEST_F(QtServices, ProgramsStartDetached) {
    EXPECT_GT(services::StartProgram("true --ignored \"two words\""), 0);
    try {
        // A program that is not there raises errFileNotFound instead of returning a number.
        services::StartProgram("no-such-program-here");
        ADD_FAILURE() << "a missing program must raise";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, vb::errFileNotFound);
    }
}

// The sound library is opened on the first sound, not at start-up; without it there is no sound.
TEST(QtSoundLibrary, OpenedOnFirstUseAndMissingOneNamed) {
    std::string why;
    // LoadCanberra gives the library's functions, or null with the reason written into why.
    const qtui::CanberraApi* ca = qtui::LoadCanberra(qtui::kCanberraLibrary, &why);
    ASSERT_NE(ca, nullptr) << why;
    // A second load gives the same pointer, and why may be null when the reason is not wanted.
    EXPECT_EQ(qtui::LoadCanberra(qtui::kCanberraLibrary, nullptr), ca);  // loaded once
    EXPECT_NE(ca->context_play_full, nullptr);

    // A library that is not there gives null, and the reason names it.
    EXPECT_EQ(qtui::LoadCanberra("libcanberra-not-installed.so.0", &why), nullptr);
    EXPECT_NE(why.find("libcanberra-not-installed.so.0 could not be loaded"), std::string::npos) << why;

    // Neither the programs nor this test program have the sound or the mail library linked in.
    for (const std::string exe : {"/proc/self/exe", VT_BUILD_DIR "/calories/calories", VT_BUILD_DIR "/recipe/recipe"}) {
        SCOPED_TRACE(exe);
        // /proc/self/exe is this test program and is always checked; the program files are skipped
        // when they were not built.
        if (exe != "/proc/self/exe" && !fs::exists(exe)) continue;
        EXPECT_TRUE(testsupport::Needs(exe, "libQt6Widgets"));
        // Only Qt Widgets is linked in; the sound and mail libraries must be opened at run time,
        // not linked.
        EXPECT_FALSE(testsupport::Needs(exe, "libcanberra"));
        EXPECT_FALSE(testsupport::Needs(exe, "libcurl"));
    }
}

TEST_F(QtServices, SoundFailsQuietly) {
    // A missing sound file gives false rather than raising.
    EXPECT_FALSE(services::PlaySound("no such.wav", true));
    // The result is not checked, since the machine may have no sound device.
    services::PlaySound(std::string(VT_SOURCE_DIR) + "/data/recipe/LV6.wav", false);  // with or without a device
}

}  // namespace
