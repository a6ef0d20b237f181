// The food diary's keys and default answers on the Qt desktop, offscreen: none of them loses work.
// Save Day offers no other file and asks before it replaces one; a Yes/No question waits for Yes or
// No; Return in the search results keeps the chosen food; the food list taken by Tab names only a
// chosen item, and Return sends what was heard.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>

#include <functional>

#include <filesystem>
#include <string>
#include <vector>

#include "calories/foods/Search.h"
#include "gui/calories_gui.h"
#include "gui/keyboard_gui.h"

namespace {

namespace fs = std::filesystem;
using caltest::Eaten;
using gui::Press;
using gui::Pump;

class CaloriesKeysGui : public gui::CaloriesGui {
protected:
    CaloriesKeysGui() {
        SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
        SetGoals();
        WriteLog({Eaten("Oats, rolled, 100 g", "BREAKFAST", 1, "1", {380, 7, 0, 10, 66, 13})});
    }
    // Opened, with its window active as the window manager makes it.
    calories::calmain& OpenActive() {
        calories::calmain& main = Open();
        Activate(main);
        return main;
    }
    static void Activate(const forms::Form& f) {
        QApplication::setActiveWindow(qtui::WindowOf(f));
        Pump(20);
    }
    // The next box or dialog gets the key where its focus is.
    static void KeyTo(QWidget* w, Qt::Key key) { QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, key); }
};

// With a personal group opened by the shared dialog, Save Day's dialog offers no name (Return
// there writes nothing), and naming the group's file asks first: Escape leaves the question,
// Return answers its No and goes back to the dialog, so the group is never written over.
TEST_F(CaloriesKeysGui, SaveDayOffersNoOtherFileAndAsksBeforeReplacingOne) {
    const fs::path group = Data("mine.PER");
    WriteFoods({caltest::Food("Rye crackers", 50, "All Items Personal list")}, "mine.PER");
    const std::string kept = Bytes(group);
    calories::calmain& main = OpenActive();
    gui::WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(QString::fromStdString(group.string()));
        static_cast<QDialog*>(dialog)->accept();
    });
    drive::ChooseMenu(main.mnuopenpersonal);
    Pump(20);
    ASSERT_EQ(app->personalfile, group.string());

    QString offered = "?";
    std::vector<bool> stayed;
    gui::WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        offered = name->text();
        KeyTo(dialog, Qt::Key_Return);
        Pump(20);
        ASSERT_TRUE(dialog->isVisible()) << "Return with no name chooses nothing";
        name->setText("mine.PER");
        gui::WhenModal([&](QWidget* box) {
            auto* question = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(question, nullptr);
            EXPECT_TRUE(question->text().startsWith(QString::fromStdString(group.string()) + " already exists."));
            KeyTo(question, Qt::Key_Escape);
            Pump(20);
            stayed.push_back(question->isVisible());
            gui::WhenModal([&](QWidget* again) { qobject_cast<QDialog*>(again)->reject(); });
            KeyTo(question, Qt::Key_Return);
        });
        KeyTo(dialog, Qt::Key_Return);
    });
    drive::Click(main.Command4);
    Pump(20);
    EXPECT_EQ(offered, "");
    EXPECT_EQ(stayed, std::vector<bool>{true});
    EXPECT_EQ(Bytes(group), kept);
    Quit();
    EXPECT_EQ(Bytes(group), kept) << "the group written back at the end is the group";
}

// New Day's "Do you want to save this day ?" has no Cancel: Escape and the close box leave it up,
// and the day goes only on No.
TEST_F(CaloriesKeysGui, AYesNoQuestionWaitsForYesOrNo) {
    calories::calmain& main = OpenActive();
    ASSERT_EQ(main.Label23[0].Caption(), "380");
    std::vector<std::string> stayed;
    gui::WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->text().toStdString(), "Do you want to save this day ?");
        const struct {
            const char* name;
            std::function<void()> act;
        } rows[] = {
            {"Escape", [box] { KeyTo(box, Qt::Key_Escape); }},
            {"the close box", [box] { box->close(); }},
        };
        for (const auto& r : rows) {
            r.act();
            Pump(20);
            if (box->isVisible()) stayed.push_back(r.name);
        }
        EXPECT_EQ(main.Label23[0].Caption(), "380") << "the day is there while the question is";
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    drive::Click(main.Command2);
    Pump(20);
    EXPECT_EQ(stayed, (std::vector<std::string>{"Escape", "the close box"}));
    EXPECT_EQ(main.Label23[0].Caption(), "") << "No clears the day";
}

// Return in Search Options' results is the list's own: the search is not run again, and the food
// chosen by the arrows stays chosen and shown.
TEST_F(CaloriesKeysGui, ReturnInTheSearchResultsKeepsTheChosenFood) {
    drive::Click(OpenActive().Command16);
    calories::Search& w = app->Search();
    Activate(w);
    drive::Click(w.Option3);
    drive::TypeText(w.Text1, "rice");
    drive::Click(w.Command1);
    const int found = w.List1.ListCount();
    ASSERT_GT(found, 1);
    qtui::WidgetOf(w.List1)->setFocus();
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    ASSERT_EQ(w.List1.ListIndex(), 1);
    const std::string shown = w.Label6.Caption();
    Press(Qt::Key_Return);
    Pump(20);
    EXPECT_EQ(w.List1.ListCount(), found);
    EXPECT_EQ(w.List1.ListIndex(), 1);
    EXPECT_EQ(w.Label6.Caption(), shown);
}

// Tab into the food list with nothing chosen names no food, and Return sends none; the first Down
// chooses the first food, which is heard, and Return sends it.
TEST_F(CaloriesKeysGui, TheFoodHeardInTheFoodListIsTheOneReturnSends) {
    calories::calmain& main = OpenActive();
    ASSERT_EQ(main.List1.ListIndex(), -1);
    for (int i = 0; i < 30 && !gui::FocusOn(main.List1); ++i) Press(Qt::Key_Tab);
    Pump(20);
    ASSERT_TRUE(gui::FocusOn(main.List1));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(qtui::WidgetOf(main.List1));
    ASSERT_NE(list, nullptr);
    const QString first = QString::fromStdString(vb::RTrim(main.List1.List(0)));
    const int sent = main.List2.ListCount();
    const struct {
        const char* name;
        Qt::Key key;
        QString heard;  // the item a reader is on, chosen
        int sent;
    } rows[] = {
        {"taken by Tab", Qt::Key_unknown, "", 0},
        {"Return with nothing chosen", Qt::Key_Return, "", 0},
        {"the first Down", Qt::Key_Down, first, 0},
        {"Return on the food heard", Qt::Key_Return, first, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.key != Qt::Key_unknown) Press(r.key);
        Pump(20);
        QAccessibleInterface* item = list->focusChild();
        EXPECT_EQ(item ? item->text(QAccessible::Name).trimmed() : QString(), r.heard);
        EXPECT_TRUE(!item || item->state().selected);
        EXPECT_EQ(main.List1.ListIndex(), r.heard.isEmpty() ? -1 : 0);
        EXPECT_EQ(main.List2.ListCount(), sent + r.sent);
    }
}

}  // namespace
