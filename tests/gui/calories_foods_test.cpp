// The food windows of the food diary on the Qt desktop, offscreen, with the sample food database:
// the Add-food and Search Options windows, and the keys of the food list and the search results.
// Every control gets a widget, and screenshots land under the build folder.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>

#include <filesystem>
#include <string>

#include "calories/foods/Search.h"
#include "calories/foods/addfood.h"
#include "gui/calories_gui.h"
#include "gui/keyboard_gui.h"

namespace {

namespace fs = std::filesystem;

// The main window up over a one-day period.
class CaloriesFoodsGui : public gui::CaloriesGui {
protected:
    CaloriesFoodsGui() {
        SetIni(calories::kDateSection, calories::kStartDate, "Mar 09/26");
        SetIni(calories::kDateSection, calories::kEndDate, "Mar 09/26");
        SetIni(calories::kDateSection, calories::kNumberOfDays, "1");
        Open();
    }

    // The window active, as the window manager makes it.
    static void Activate(const forms::Form& f) {
        QApplication::setActiveWindow(qtui::WindowOf(f));
        gui::Pump(20);
    }
    static void Shoot(const forms::Form& form, const std::string& name) {
        gui::Pump(50);
        CheckWidgets(form);
        CaloriesGui::Shoot(form, name);
    }
};

TEST_F(CaloriesFoodsGui, AddFoodWindow) {
    drive::ChooseMenu(app->mainform().mnuaddmaindatabase);
    calories::addfood& w = app->addfood();
    drive::ChooseItem(w.Combo1, "Ice cream, Cheese, Pudding, Milk products");
    const char* typed[7] = {"Frozen yoghurt, strawberry, 100 g", "127", "3", "12", "0", "22", "3"};
    for (int i = 0; i < 7; ++i) drive::TypeText(w.Text1[i], typed[i]);
    Shoot(w, "addfood");
}

TEST_F(CaloriesFoodsGui, SearchWindow) {
    ASSERT_TRUE(fs::exists(env.CurrentDir() / "fooddata.bok")) << "build the sample_data target first";
    drive::Click(app->mainform().Command16);
    calories::Search& w = app->Search();
    drive::Click(w.Option1[5]);
    drive::Click(w.Option2[0]);
    drive::TypeText(w.Text2[0], "60");
    drive::Click(w.Command1);
    ASSERT_GT(w.List1.ListCount(), 3);
    drive::ChooseItem(w.List1, 2);
    EXPECT_FALSE(w.Label1.Caption().empty());
    Shoot(w, "search");

    drive::Click(w.Option3);
    drive::TypeText(w.Text1, "rice");
    drive::Click(w.Command1);
    EXPECT_GT(w.List1.ListCount(), 0);
    Shoot(w, "search_name");
}

// Return in Search Options' results is the list's own: the search is not run again, and the food
// chosen by the arrows stays chosen and shown.
TEST_F(CaloriesFoodsGui, ReturnInTheSearchResultsKeepsTheChosenFood) {
    drive::Click(app->mainform().Command16);
    calories::Search& w = app->Search();
    Activate(w);
    drive::Click(w.Option3);
    drive::TypeText(w.Text1, "rice");
    drive::Click(w.Command1);
    const int found = w.List1.ListCount();
    ASSERT_GT(found, 1);
    qtui::WidgetOf(w.List1)->setFocus();
    gui::Press(Qt::Key_Down);
    gui::Press(Qt::Key_Down);
    ASSERT_EQ(w.List1.ListIndex(), 1);
    const std::string shown = w.Label6.Caption();
    gui::Press(Qt::Key_Return);
    gui::Pump(20);
    EXPECT_EQ(w.List1.ListCount(), found);
    EXPECT_EQ(w.List1.ListIndex(), 1);
    EXPECT_EQ(w.Label6.Caption(), shown);
}

// Tab into the food list with nothing chosen names no food, and Return sends none; the first Down
// chooses the first food, which is heard, and Return sends it.
TEST_F(CaloriesFoodsGui, TheFoodHeardInTheFoodListIsTheOneReturnSends) {
    calories::calmain& main = app->mainform();
    Activate(main);
    ASSERT_EQ(main.List1.ListIndex(), -1);
    for (int i = 0; i < 30 && !gui::FocusOn(main.List1); ++i) gui::Press(Qt::Key_Tab);
    gui::Pump(20);
    ASSERT_TRUE(gui::FocusOn(main.List1));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(qtui::WidgetOf(main.List1));
    ASSERT_NE(list, nullptr);
    const QString first = QString::fromStdString(vb::RTrim(main.List1.List(0)));
    const int sent = main.List2.ListCount();
    const struct {
        Qt::Key key;  // after Tab: none
        QString heard;  // the item a reader is on, chosen
        int sent;
    } rows[] = {
        {Qt::Key_unknown, "", 0}, {Qt::Key_Return, "", 0}, {Qt::Key_Down, first, 0}, {Qt::Key_Return, first, 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        if (r.key != Qt::Key_unknown) gui::Press(r.key);
        gui::Pump(20);
        QAccessibleInterface* item = list->focusChild();
        EXPECT_EQ(item ? item->text(QAccessible::Name).trimmed() : QString(), r.heard);
        EXPECT_TRUE(!item || item->state().selected);
        EXPECT_EQ(main.List1.ListIndex(), r.heard.isEmpty() ? -1 : 0);
        EXPECT_EQ(main.List2.ListCount(), sent + r.sent);
    }
}

}  // namespace
