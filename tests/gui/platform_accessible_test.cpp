// What a screen reader is told of a window on the Qt backend (offscreen), read from the
// accessibility interfaces in the process: a scroll bar's own numbers and the change after each
// key, option buttons as radio buttons, a drop-down's name beside its text, a page that another
// one covers as invisible, a label named by its own caption only, a grid that takes the focus
// telling each new name, a bar heard by its read-out, results and drop-down choices said as they
// appear, a window's notice, a text box's focus heard before its caret and its text read whole,
// a list's chosen item told as it takes the focus.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/keyboard_gui.h"
#include "gui/platform_gui.h"
#include "platform/forms/forms.h"
#include "platform/qt/accessible_said.h"
#include "platform/qt/qtui.h"
#include "platform/testing/temp_env.h"

namespace {

using namespace forms;

class Reader : public Form {
public:
    Reader() : Form("frmReader") {
        Caption("Reader");
        ClientSize(7200, 5400);
        lblAge.Caption("Age:").Move(120, 120, 900, 255);
        HScroll1.Min(18).Max(70).LargeChange(10).Value(35).Move(1080, 120, 3000, 255);
        lblQuantity.Caption("Quantity").Move(120, 480, 900, 255);
        VScroll1.Min(1000).Max(0).LargeChange(10).Value(2).Move(1080, 480, 255, 900);
        Option1[0].Caption("&Male").Value(true).Move(1560, 480, 1200, 255);
        Option1[1].Caption("Female").Move(1560, 780, 1200, 255);
        Combo1.Style(vbComboDropdownList).AccessibleName("Food group").Move(3000, 480, 2000, 315);
        lblMeal.Caption("Meal").Move(3000, 900, 900, 255);
        Combo2.Style(vbComboDropdown).Move(3960, 900, 1200, 315);
        for (const char* item : {"Beef", "Fish"}) Combo1.AddItem(item);
        Combo1.ListIndex(0);
        Combo2.AddItem("BREAKFAST");
        Combo2.ListIndex(0);
        for (int i = 0; i < 2; ++i) Page[i].TabStop(false).Move(120, 1800, 4000, 1500);
        Entry0.Move(120, 120, 1500, 315);
        Entry1.Move(120, 120, 1500, 315);
        lblStep.Announced(true).Caption("Now enter the calories").Move(120, 600, 3000, 255);
        fraProjection.Caption("Projection").Move(4320, 1800, 2760, 1500);
        lblWill.Caption("I will").Move(120, 240, 900, 255);
        lblBlank.Caption("").Move(1080, 240, 600, 255);
        lblLink.Caption("").KeyboardLink(true).Move(120, 600, 900, 255);
        picGrid.Move(120, 3480, 2055, 1215);
        picGrid.KeyDown = [](Integer&, Integer) {};  // keys move what it shows: it takes the focus
        lblServings.Caption("Servings").Move(4320, 120, 900, 255);
        VScroll2.ReadOut(lblShown).Min(1000).Max(1).Value(10).Move(5280, 120, 255, 600);
        lblShown.Caption("1").Move(5640, 120, 600, 255);
        VScroll2.Change = [this] { lblShown.Caption(VScroll2.Value() == 5 ? "1/2" : std::to_string(VScroll2.Value() - 9)); };
        VScroll3.ReadOut(txtFraction).Min(9).Max(0).Value(4).Move(6300, 120, 255, 600);
        txtFraction.Locked(true).Text("3/8").Move(6600, 120, 500, 315);
        VScroll3.Change = [this] { txtFraction.Text(VScroll3.Value() == 3 ? "1/3" : "3/8"); };
        lblRange.Announced(true).Move(2280, 3480, 2000, 255);
        lblPlain.Move(2280, 3780, 2000, 255);
        txtAnswer.Announced(true).Move(2280, 4080, 1500, 315);
        lstHits.Announced(true).Move(4320, 3480, 2000, 1500);
    }

    Label lblAge{*this, "lblAge"};
    HScrollBar HScroll1{*this, "HScroll1"};
    Label lblQuantity{*this, "lblQuantity"};
    VScrollBar VScroll1{*this, "VScroll1"};
    ControlArray<OptionButton> Option1{*this, "Option1", 2};
    ComboBox Combo1{*this, "Combo1"};
    Label lblMeal{*this, "lblMeal"};
    ComboBox Combo2{*this, "Combo2"};
    ControlArray<PictureBox> Page{*this, "Page", 2};
    TextBox Entry0{Page[0], "Entry0"};
    TextBox Entry1{Page[1], "Entry1"};
    Label lblStep{Page[1], "lblStep"};  // the page's instructions
    Frame fraProjection{*this, "fraProjection"};
    Label lblWill{fraProjection, "lblWill"};
    Label lblBlank{fraProjection, "lblBlank"};  // a figure not worked out yet
    Label lblLink{fraProjection, "lblLink"};
    PictureBox picGrid{*this, "picGrid"};
    Label lblServings{*this, "lblServings"};
    VScrollBar VScroll2{*this, "VScroll2"};
    Label lblShown{*this, "lblShown"};  // the bar's read-out
    VScrollBar VScroll3{*this, "VScroll3"};
    TextBox txtFraction{*this, "txtFraction"};  // a locked box as the read-out
    Label lblRange{*this, "lblRange"};
    Label lblPlain{*this, "lblPlain"};
    TextBox txtAnswer{*this, "txtAnswer"};
    ListBox lstHits{*this, "lstHits"};
};

class QtReader : public ::testing::Test {
protected:
    void SetUp() override {
        f.Show();
        QApplication::setActiveWindow(qtui::WindowOf(f));
        gui::Pump();
        qtui::ListenAccessible([this](QAccessibleEvent& e) {
            if (e.type() == QAccessible::ValueChanged)
                heard.emplace_back(e.object(), static_cast<QAccessibleValueChangeEvent&>(e).value().toInt());
            if (e.type() == QAccessible::NameChanged || e.type() == QAccessible::Focus)
                told.emplace_back(e.type(), e.accessibleInterface()->text(QAccessible::Name).toStdString());
            if (e.type() == QAccessible::ObjectShow && e.accessibleInterface()->role() == QAccessible::Notification) {
                // said as a status line's notification, which a reader speaks by its name alone
                EXPECT_EQ(e.accessibleInterface()->parent()->role(), QAccessible::StatusBar);
                said.push_back(e.accessibleInterface()->text(QAccessible::Name).toStdString());
            }
        });
    }
    void TearDown() override {
        qtui::ListenAccessible(nullptr);
        ResetApplication();
        gui::Pump();
    }
    static QAccessibleInterface* Of(const Control& c) { return QAccessible::queryAccessibleInterface(qtui::WidgetOf(c)); }
    // The value of the last change heard from the control's widget (-1: none).
    int LastHeard(const Control& c) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->first == qtui::WidgetOf(c)) return it->second;
        return -1;
    }

    ::drive::TempEnvironment env;
    qtui::QtHost host;
    Reader f;
    std::vector<std::pair<QObject*, int>> heard;
    std::vector<std::pair<QAccessible::Event, std::string>> told;  // names and focus moves, with the name
    std::vector<std::string> said;  // announced at once
};

TEST_F(QtReader, AScrollBarTellsItsOwnValueMinAndMaxAndEachChange) {
    struct Row {
        ScrollBar* bar;
        int value, low, high;  // the range lowest first, whichever end Min is
        Qt::Key key;
        int after;  // the value after the key
        QAccessible::Role role;
        const char *shown, *shownAfter;  // what the reader says for the value
    };
    const Row rows[] = {
        {&f.HScroll1, 35, 18, 70, Qt::Key_Right, 36, QAccessible::ScrollBar, "35", "36"},
        {&f.VScroll1, 2, 0, 1000, Qt::Key_Up, 3, QAccessible::ScrollBar, "2", "3"},  // Min above Max: up counts up
        {&f.VScroll2, 10, 1, 1000, Qt::Key_Up, 11, QAccessible::SpinBox, "1", "2"},  // heard as its read-out
        {&f.VScroll3, 4, 0, 9, Qt::Key_Down, 3, QAccessible::SpinBox, "3/8", "1/3"},  // or a locked box
    };
    for (const Row& r : rows) {
        QAccessibleInterface* a = Of(*r.bar);
        ASSERT_TRUE(a && a->valueInterface()) << r.bar->Name();
        EXPECT_EQ(a->role(), r.role) << r.bar->Name();
        EXPECT_EQ(a->valueInterface()->currentValue().toInt(), r.value) << r.bar->Name();
        EXPECT_EQ(a->valueInterface()->minimumValue().toInt(), r.low) << r.bar->Name();
        EXPECT_EQ(a->valueInterface()->maximumValue().toInt(), r.high) << r.bar->Name();
        EXPECT_EQ(a->text(QAccessible::Value).toStdString(), r.shown) << r.bar->Name();
        if (r.role == QAccessible::SpinBox) {
            ASSERT_NE(a->textInterface(), nullptr) << "a reader speaks a spin button's text";
            EXPECT_EQ(a->textInterface()->text(0, -1).toStdString(), r.shown);
        }

        qtui::WidgetOf(*r.bar)->setFocus(Qt::OtherFocusReason);
        gui::Pump();
        gui::Press(r.key);
        ASSERT_EQ(r.bar->Value(), r.after) << r.bar->Name();
        EXPECT_EQ(LastHeard(*r.bar), r.after) << r.bar->Name();
        EXPECT_EQ(a->valueInterface()->currentValue().toInt(), r.after) << r.bar->Name();
        EXPECT_EQ(a->text(QAccessible::Value).toStdString(), r.shownAfter) << r.bar->Name();

        // A screen reader that sets the value moves the control as the user does.
        a->valueInterface()->setCurrentValue(r.value);
        EXPECT_EQ(r.bar->Value(), r.value) << r.bar->Name();
        EXPECT_EQ(LastHeard(*r.bar), r.value) << r.bar->Name();
    }
}

TEST_F(QtReader, OptionButtonsAreRadioButtonsWithTheirCheckedState) {
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* a = Of(f.Option1[i]);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::RadioButton) << i;
        EXPECT_TRUE(a->state().checkable) << i;
        EXPECT_EQ(a->state().checked, i == 0) << i;
    }
    EXPECT_EQ(Of(f.Option1[0])->text(QAccessible::Name), QStringLiteral("Male"));
    Of(f.Option1[1])->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(f.Option1[1].Value()) << "pressed through the screen reader, as by a click";
    EXPECT_FALSE(Of(f.Option1[0])->state().checked);
    EXPECT_TRUE(Of(f.Option1[1])->state().checked);
}

TEST_F(QtReader, ADropDownTellsItsNameAndItsTextAsTheValue) {
    struct Row {
        ComboBox* combo;
        const char* name;
        const char* value;
    };
    const Row rows[] = {{&f.Combo1, "Food group", "Beef"}, {&f.Combo2, "Meal", "BREAKFAST"}};
    for (const Row& r : rows) {
        qtui::WidgetOf(*r.combo)->setFocus(Qt::OtherFocusReason);
        gui::Pump();
        QAccessibleInterface* a = Of(*r.combo);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::ComboBox);
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), r.name);
        EXPECT_EQ(a->text(QAccessible::Value).toStdString(), r.value);
        ASSERT_NE(a->textInterface(), nullptr) << "where a reader on Linux looks for the choice";
        EXPECT_EQ(a->textInterface()->text(0, a->textInterface()->characterCount()).toStdString(), r.value);
        EXPECT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::setFocusAction()))
            << "a screen reader moves the focus to it";
    }
    f.Combo1.ListIndex(1);
    EXPECT_EQ(Of(f.Combo1)->text(QAccessible::Value), QStringLiteral("Fish"));
    EXPECT_EQ(Of(f.Combo1)->text(QAccessible::Name), QStringLiteral("Food group"));
}

TEST_F(QtReader, APageAnotherCoversIsInvisible) {
    for (int top = 0; top < 2; ++top) {
        f.Page[top].ZOrder(vbBringToFront);
        gui::Pump();
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(Of(f.Page[i])->state().invisible, i != top) << "page " << i << " under " << top;
            EXPECT_EQ(Of(f.Page[i])->childCount() > 0, i == top) << "its controls, only when on top";
        }
    }
}

TEST_F(QtReader, ALabelIsNamedByItsOwnCaptionOnly) {
    struct Row {
        Label* label;
        const char* name;
    };
    const Row rows[] = {{&f.lblWill, "I will"}, {&f.lblBlank, ""}, {&f.lblLink, ""}};  // not "Projection"
    for (const Row& r : rows) {
        ASSERT_NE(Of(*r.label), nullptr) << r.label->Name();
        EXPECT_EQ(Of(*r.label)->text(QAccessible::Name).toStdString(), r.name) << r.label->Name();
    }
    EXPECT_EQ(Of(f.lblWill)->role(), QAccessible::StaticText);
    EXPECT_EQ(Of(f.lblLink)->role(), QAccessible::Link) << "one used as a link is heard as one";
}

TEST_F(QtReader, AGridThatTakesTheFocusTellsEachNewNameAsItsChosenItem) {
    using Told = std::pair<QAccessible::Event, std::string>;
    QAccessibleInterface* grid = Of(f.picGrid);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::Pane) << "a control, not a window";
    f.picGrid.AccessibleName("Tuesday, December 15 2026");  // before it has the focus: its name
    EXPECT_EQ(grid->text(QAccessible::Name).toStdString(), "Tuesday, December 15 2026");
    EXPECT_EQ(told, (std::vector<Told>{{QAccessible::NameChanged, "Tuesday, December 15 2026"}}));

    qtui::WidgetOf(f.picGrid)->setFocus(Qt::OtherFocusReason);
    gui::Pump();
    told.clear();
    for (const char* day : {"Wednesday, December 16 2026", "Wednesday, December 23 2026"}) f.picGrid.AccessibleName(day);
    f.picGrid.AccessibleName("Wednesday, December 23 2026");  // no move: nothing to tell
    EXPECT_EQ(told, (std::vector<Told>{{QAccessible::NameChanged, "Wednesday, December 16 2026"},
                                       {QAccessible::Focus, "Wednesday, December 16 2026"},
                                       {QAccessible::NameChanged, "Wednesday, December 23 2026"},
                                       {QAccessible::Focus, "Wednesday, December 23 2026"}}));
    ASSERT_EQ(grid->childCount(), 1) << "the day chosen last, and no other";
    QAccessibleInterface* chosen = grid->child(0);
    EXPECT_EQ(chosen->text(QAccessible::Name).toStdString(), "Wednesday, December 23 2026");
    EXPECT_TRUE(chosen->state().focused);
    EXPECT_EQ(chosen->parent(), grid);
    EXPECT_EQ(grid->indexOfChild(chosen), 0);
}

}  // namespace

namespace {

TEST_F(QtReader, ResultsAndDropDownChoicesAreSaidAsTheyAppear) {
    struct Row {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> said;
    };
    const Row rows[] = {
        {"a result label", [&] { f.lblRange.Caption(" 93 to 116 lb  or  42 to 52 kg"); }, {"93 to 116 lb or 42 to 52 kg"}},
        {"its last caption only", [&] { f.lblRange.Caption("a"); f.lblRange.Caption("b"); }, {"b"}},
        {"a plain label", [&] { f.lblPlain.Caption("not a result"); }, {}},
        {"a result set while no window is active, as a box over it has just closed", [&] {
             QApplication::setActiveWindow(nullptr);
             f.lblRange.Caption("Changes Saved");
             gui::Pump();
             EXPECT_TRUE(said.empty()) << "not before its window is back";
             QApplication::setActiveWindow(qtui::WindowOf(f));
         }, {"Changes Saved"}},
        {"a result box", [&] { f.txtAnswer.Text("454."); }, {"454."}},
        {"a page's instructions as it comes to the front", [&] {
             f.Page[0].ZOrder(vbBringToFront);
             gui::Pump();
             EXPECT_TRUE(said.empty()) << "nothing while it goes under";
             f.Page[1].ZOrder(vbBringToFront);
         }, {"Now enter the calories"}},
        {"a list of hits", [&] { for (const char* hit : {"Apple juice", "Pie, apple"}) f.lstHits.AddItem(hit); }, {"2 items"}},
        {"hits cleared", [&] { f.lstHits.Clear(); }, {"No items"}},
        {"a drop-down moved by the keys", [&] {
             qtui::WidgetOf(f.Combo1)->setFocus(Qt::TabFocusReason);
             gui::Pump();
             gui::Press(Qt::Key_Down);
         }, {"Fish"}},
        {"a drop-down set by code while it has the focus, which the reader reads with it", [&] {
             qtui::WidgetOf(f.Combo1)->setFocus(Qt::TabFocusReason);
             f.Combo1.ListIndex(0);
         }, {}},
        {"a drop-down set by code elsewhere", [&] {
             qtui::WidgetOf(f.txtAnswer)->setFocus(Qt::TabFocusReason);
             f.Combo1.ListIndex(0);
         }, {}},
    };
    for (const Row& r : rows) {
        said.clear();
        r.act();
        gui::Pump();
        EXPECT_EQ(said, r.said) << r.what;
    }
}

// Qt tells a reader only that a list took the focus; the item chosen in it is told after, so the
// reader says the food and not only the list's name and size.
TEST_F(QtReader, AListTakingTheFocusTellsTheItemChosenInIt) {
    for (const char* hit : {"Apple juice", "Pie, apple"}) f.lstHits.AddItem(hit);
    f.lstHits.ListIndex(1);
    qtui::WidgetOf(f.txtAnswer)->setFocus(Qt::TabFocusReason);
    gui::Pump();
    told.clear();
    qtui::WidgetOf(f.lstHits)->setFocus(Qt::TabFocusReason);
    gui::Pump();
    EXPECT_EQ(told, (std::vector<std::pair<QAccessible::Event, std::string>>{{QAccessible::Focus, "Pie, apple"}}));
}

TEST_F(QtReader, AWindowThatHoldsANoticeIsADialogNamedByItsForm) {
    EXPECT_EQ(QAccessible::queryAccessibleInterface(qtui::WindowOf(f))->role(), QAccessible::Window);
    class Splash : public Form {
    public:
        Splash() : Form("frmSplash") {
            Caption("");
            AccessibleName("Vantorel");
            HoldsNotice(true);
            Label1.Caption("An easy to use Nutrient Counter").Move(120, 120, 3000, 255);
        }
        Label Label1{*this, "Label1"};
    } splash;
    splash.Show();
    gui::Pump();
    QAccessibleInterface* w = QAccessible::queryAccessibleInterface(qtui::WindowOf(splash));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->role(), QAccessible::Dialog) << "a reader reads a dialog's text as it opens";
    EXPECT_EQ(w->text(QAccessible::Name), QStringLiteral("Vantorel"));
}

// Qt tells a line edit's caret and selection as it takes the focus, before the focus, and the
// selection the box it leaves clears; a reader that hears them first takes the new box as focused
// already and says nothing of it, or says the old box's "Text unselected". (Offscreen, Qt tells
// nothing: the events it would tell go to the update handler here as Qt would send them.)
std::vector<QAccessible::Event>* heardByReader = nullptr;

TEST_F(QtReader, ATextBoxTakingTheFocusIsHeardBeforeItsCaret) {
    QWidget* answer = qtui::WidgetOf(f.txtAnswer);
    QWidget* mealBox = static_cast<QComboBox*>(qtui::WidgetOf(f.Combo2))->lineEdit();  // an editable drop-down's
    struct Row {
        const char* what;
        Control *from, *to;
        QWidget *fromBox, *toBox;  // where the caret and selection are
    };
    const Row rows[] = {
        {"box to box", &f.txtFraction, &f.txtAnswer, qtui::WidgetOf(f.txtFraction), answer},
        {"drop-down to box", &f.Combo2, &f.txtAnswer, mealBox, answer},
        {"box to drop-down", &f.txtAnswer, &f.Combo2, answer, mealBox},
    };
    auto qtTells = [](QAccessibleEvent&& e) {
        const QAccessible::UpdateHandler now = QAccessible::installUpdateHandler(nullptr);
        QAccessible::installUpdateHandler(now);
        now(&e);
    };
    for (const Row& r : rows) {
        qtui::WidgetOf(*r.from)->setFocus(Qt::TabFocusReason);
        gui::Pump();
        std::vector<QAccessible::Event> reader;
        heardByReader = &reader;
        const QAccessible::UpdateHandler old =
            QAccessible::installUpdateHandler([](QAccessibleEvent* e) { heardByReader->push_back(e->type()); });
        r.to->GotFocus = [&] {  // the old box's selection went; the new one's caret and selection
            qtTells(QAccessibleTextSelectionEvent(r.fromBox, -1, -1));
            qtTells(QAccessibleTextCursorEvent(r.toBox, 0));
            qtTells(QAccessibleTextSelectionEvent(r.toBox, 0, 4));
        };
        qtui::WidgetOf(*r.to)->setFocus(Qt::TabFocusReason);
        qtTells(QAccessibleEvent(qtui::WidgetOf(*r.to), QAccessible::Focus));  // then the focus
        qtTells(QAccessibleTextCursorEvent(r.toBox, 4));                      // a later move is heard as ever
        gui::Pump();
        QAccessible::installUpdateHandler(old);
        heardByReader = nullptr;
        r.to->GotFocus = nullptr;
        EXPECT_EQ(reader, (std::vector<QAccessible::Event>{QAccessible::Focus, QAccessible::TextCaretMoved})) << r.what;
    }
}

// Orca reads a text by joining its attribute runs, from the first run's start to the last one's
// end; a line edit's runs must cover its text, or the text is read short ("50" for "500").
TEST_F(QtReader, ATextBoxIsReadWhole) {
    QLineEdit qtOwn;  // one of Qt's own dialogs
    qtOwn.setText(QStringLiteral("Apple pie"));
    QLineEdit hidden;
    hidden.setEchoMode(QLineEdit::Password);
    hidden.setText(QStringLiteral("secret"));
    f.txtAnswer.Text("500");
    const std::pair<QWidget*, const char*> rows[] = {{qtui::WidgetOf(f.txtAnswer), "500"}, {&qtOwn, "Apple pie"}, {&hidden, ""}};
    for (const auto& [box, read] : rows) {
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(box)->textInterface();
        ASSERT_NE(text, nullptr) << read;
        int first = -1, last = 0;
        for (int offset = 0, start = 0, end = 0; offset < text->characterCount(); offset = std::max(end, offset + 1)) {
            text->attributes(offset, &start, &end);
            if (first < 0) first = std::max(start, offset);
            last = end;
        }
        EXPECT_EQ(text->text(std::max(first, 0), last).toStdString(), read);
    }
}

}  // namespace
