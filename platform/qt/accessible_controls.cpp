// The interfaces that tell a screen reader what each control is, where the widget alone would tell
// it wrong, and the factory that hands them out.
#include "platform/qt/accessible_controls.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <algorithm>
#include <utility>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/qt/accessible_said.h"
#include "platform/qt/convert.h"
#include "platform/qt/focuslabel.h"
#include "platform/qt/formpeer.h"
#include "platform/qt/qtui.h"

namespace qtui {

namespace {

// The name the peer gave (forms/names.h); a widget without one says its caption.
QString NameOf(const QWidget* w, const QString& caption) {
    // The name the peer set wins; otherwise every ampersand is dropped from the caption, so
    // "&Open" reads "Open".
    if (!w->accessibleName().isEmpty()) return w->accessibleName();
    // A copy, because remove() changes the string it is called on.
    QString text = caption;
    return text.remove(QLatin1Char('&'));
}

// A control's text as a screen reader reads it, read-only: what `Shown` returns.
class ShownText : public QAccessibleTextInterface {
public:
    // Called again for every query, so the text always matches the control's current state.
    virtual QString Shown() const = 0;

    // A negative end means "to the end", which mid() takes as -1; for "500", text(1, -1) gives
    // "00".
    QString text(int start, int end) const override { return Shown().mid(start, end < 0 ? -1 : end - start); }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    // No selection: both ends are 0 and selectionCount reports none.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // The caret is reported at 0, and moves asked by the reader are ignored.
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // No character has a place on screen, and -1 tells the reader no offset lies under a point.
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One run with no attributes covering the whole text, the same shape LineEditInterface gives.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }
};

// A line edit as Qt tells it, but with one run of attributes over its whole text: Qt gives each
// offset an empty run, and Orca, joining the runs, reads the text without its last character
// ("50" for "500"). A hidden text (a password) is not read.
class LineEditInterface : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    // Built by Factory for any QLineEdit; the role is fixed as editable text.
    explicit LineEditInterface(QLineEdit* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    // Both text interfaces resolve to this object; other kinds go to QAccessibleWidget.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    // The value is the text for normal echo and one '*' per character for the password modes
    // ("abc" becomes "***"); with NoEcho, or when the text is empty, Qt's own value is used.
    QString text(QAccessible::Text t) const override {
        QString shown;
        if (t == QAccessible::Value && Edit()->echoMode() == QLineEdit::Normal) shown = Edit()->text();
        if (t == QAccessible::Value && Edit()->echoMode() != QLineEdit::Normal && Edit()->echoMode() != QLineEdit::NoEcho)
            shown = QString(Edit()->text().size(), QLatin1Char('*'));
        return shown.isEmpty() ? QAccessibleWidget::text(t) : shown;
    }
    // Only a value the validator fully accepts is set; Intermediate or Invalid results, and
    // read-only edits, leave the text as it is.
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
        QString value = text;
        int at = 0;
        if (Edit()->validator() && Edit()->validator()->validate(value, at) != QValidator::Acceptable) return;
        if (!Edit()->isReadOnly()) Edit()->setText(value);
    }
    // passwordEdit is set for every echo mode except Normal, NoEcho included.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = Edit()->isReadOnly();
        s.editable = !Edit()->isReadOnly();
        s.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        return s;
    }

    // A hidden text gives nothing, and so does a reversed range; for "500", (0, 3) gives "500".
    QString text(int start, int end) const override {
        return Hidden() || start > end ? QString() : Edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    // The run reaches at least to the asked offset, so "500" asked at 3 gets [0, 3], not an empty
    // run at the end.
    QString attributes(int offset, int* start, int* end) const override {
        *start = 0;
        *end = std::max(characterCount(), offset);
        return {};
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    // A line edit has at most one selection.
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    // Any index other than 0, or no selected text, leaves the range at 0 to 0.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !Edit()->hasSelectedText()) return;
        *start = Edit()->selectionStart();
        *end = Edit()->selectionEnd();
    }
    // Adding replaces the single selection rather than making a second.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) Edit()->deselect();
    }
    // QLineEdit takes a start and a length, hence end - start.
    void setSelection(int index, int start, int end) override {
        if (index == 0) Edit()->setSelection(start, end - start);
    }
    // The caret goes to the end first and then to the start, so the line edit scrolls both into
    // view and leaves the caret at the start.
    void scrollToSubstring(int start, int end) override {
        Edit()->setCursorPosition(end);
        Edit()->setCursorPosition(start);
    }
    // The reader gives screen coordinates; the widget wants its own.
    int offsetAtPoint(const QPoint& point) const override { return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point)); }
    // Measured from the caret, the one place the widget tells (scrolled as the text is).
    QRect characterRect(int offset) const override {
        // Empty for an offset past the text or for a hidden text, which then has no rectangle.
        const QString ch = text(offset, offset + 1);
        if (ch.isEmpty()) return {};
        const QFontMetrics fm(Edit()->font());
        const QString all = Edit()->text();
        // The caret rectangle is in the edit's own coordinates and already includes its horizontal
        // scroll.
        const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Back from the caret to the text's start, then forward to the offset: caret centre 20,
        // two 7-pixel characters before it, offset 0 gives x = 20 - 14 + 0 = 6.
        const int x = caret.center().x() - fm.horizontalAdvance(all.left(Edit()->cursorPosition())) +
                      fm.horizontalAdvance(all.left(offset));
        // Mapped to the screen, as wide as the character and as tall as a line.
        return {Edit()->mapToGlobal(QPoint(x, caret.top())), QSize(fm.horizontalAdvance(ch), fm.height())};
    }
    // For a hidden text the boundaries come back as -1 and nothing is read; otherwise the base
    // class finds them from the offset At() resolves.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        if (Unread(start, end)) return {};
        return QAccessibleTextInterface::textBeforeOffset(At(offset), type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        if (Unread(start, end)) return {};
        return QAccessibleTextInterface::textAfterOffset(At(offset), type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        if (Unread(start, end)) return {};
        return QAccessibleTextInterface::textAtOffset(At(offset), type, start, end);
    }

    // Deleting and inserting both go through replaceText, so the read-only check applies to them
    // too.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        // The whole text is set again with the span replaced.
        if (!Edit()->isReadOnly()) Edit()->setText(Edit()->text().replace(start, end - start, text));
    }

private:
    // Safe to cast because Factory builds this interface only for a QLineEdit.
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    // Every echo mode other than Normal counts as hidden, NoEcho and the password modes alike.
    bool Hidden() const { return Edit()->echoMode() != QLineEdit::Normal; }
    // Sets both ends to -1 when hidden, so callers can return at once.
    bool Unread(int* start, int* end) const {
        if (Hidden()) *start = *end = -1;
        return Hidden();
    }
    int At(int offset) const { return offset == -2 ? cursorPosition() : offset; }  // -2: the caret
};

// The range lowest first, whichever end the bar's Min is (the value lies inside it as it is).
// A bar with a read-out is a spin button showing that text, which a reader speaks for the value
// (a scroll bar's value it speaks as a bare number).
class BarInterface : public QAccessibleWidget, public QAccessibleValueInterface, public ShownText {
public:
    // The role given here is only the default; role() picks between spin box and scroll bar each
    // time it is asked.
    explicit BarInterface(ReaderScrollBar* w) : QAccessibleWidget(w, QAccessible::ScrollBar) {}

    // The text interface is offered only while the bar has a read-out, so a plain scroll bar keeps
    // its bare number.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::TextInterface && ReadOut()) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::Role role() const override { return ReadOut() ? QAccessible::SpinBox : QAccessible::ScrollBar; }
    using ShownText::text;
    // An unbound widget has no value text at all.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Bar() ? Shown() : QString();
        return QAccessibleWidget::text(t);
    }
    // A label's caption or a text box's text, whitespace collapsed by simplified(): "  50 %"
    // becomes "50 %"; any other kind of read-out, or a blank one, falls back to the bar's value,
    // e.g. "7".
    QString Shown() const override {
        if (!Bar()) return {};
        const forms::Control* r = ReadOut();
        QString shown;
        if (r && r->Kind() == forms::ControlKind::Label) shown = ToQ(static_cast<const forms::Label*>(r)->Caption());
        if (r && r->Kind() == forms::ControlKind::TextBox) shown = ToQ(static_cast<const forms::TextBox*>(r)->Text());
        shown = shown.simplified();
        return shown.isEmpty() ? QString::number(Bar()->Value()) : shown;  // a blank read-out shows nothing: 0
    }
    // These report a null QVariant while no bar is bound, and otherwise the bar's figures cast to
    // int.
    QVariant currentValue() const override { return Number([](const forms::ScrollBar& b) { return b.Value(); }); }
    QVariant minimumValue() const override { return Number([](const forms::ScrollBar& b) { return b.Low(); }); }
    QVariant maximumValue() const override { return Number([](const forms::ScrollBar& b) { return b.High(); }); }
    // A SmallChange of 0 or below is reported as a step of 1.
    QVariant minimumStepSize() const override {
        return Number([](const forms::ScrollBar& b) { return std::max<int>(1, b.SmallChange()); });
    }
    // A value that is not an integer, or a bar with no moveTo, is ignored.
    void setCurrentValue(const QVariant& value) override {
        auto* w = static_cast<ReaderScrollBar*>(widget());
        bool ok = false;
        const int v = value.toInt(&ok);
        if (ok && w->moveTo) {
            auto move = w->moveTo;  // the move may end the peer that set it
            move(v);
        }
    }

private:
    // The widget's bar may be null, and every query checks for that first.
    const forms::ScrollBar* Bar() const { return static_cast<ReaderScrollBar*>(widget())->bar; }
    const forms::Control* ReadOut() const { return Bar() ? Bar()->ReadOut() : nullptr; }
    template <class F>
    QVariant Number(F f) const {
        return Bar() ? QVariant(static_cast<int>(f(*Bar()))) : QVariant();
    }
};

// A radio button whose name comes from the peer or from its own text, and which is always
// checkable.
class OptionInterface : public QAccessibleWidget {
public:
    explicit OptionInterface(ReaderOption* w) : QAccessibleWidget(w, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override {
        // The accelerator comes from the mark in the text, e.g. "&Yes" gives Alt+Y in the
        // platform's own notation.
        if (t == QAccessible::Name) return NameOf(widget(), Button()->text());
        if (t == QAccessible::Accelerator) return QKeySequence::mnemonic(Button()->text()).toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Button()->isChecked();
        return s;
    }
    // press comes first, ahead of the widget's own actions.
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    // Press clicks the button, so the usual toggled signals follow; other actions go to the base
    // class.
    void doAction(const QString& action) override {
        if (action == pressAction()) Button()->click();
        else QAccessibleWidget::doAction(action);
    }

private:
    QRadioButton* Button() const { return static_cast<QRadioButton*>(widget()); }
};

// Its name, and its text as the value; the list and the edit box are its children. The text is
// also its read-only text, where screen readers on Linux look for a closed list's choice.
class ComboInterface : public QAccessibleWidget, public ShownText {
public:
    // Built only for a ReaderCombo, through Make.
    explicit ComboInterface(ReaderCombo* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    // The text interface is offered whether or not the combo is editable.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    // An editable combo shows its line edit's text; otherwise the current item's text.
    QString Shown() const override { return Combo()->lineEdit() ? Combo()->lineEdit()->text() : Combo()->currentText(); }
    using ShownText::text;

    // The list view is always child 0; the line edit is child 1 only when the combo is editable.
    int childCount() const override { return Combo()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(Combo()->view());
        if (index == 1 && Combo()->lineEdit()) return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
        return nullptr;
    }
    // The reverse of child(): anything else, or null, is -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (child->object() == Combo()->view()) return 0;
        if (Combo()->lineEdit() && child->object() == Combo()->lineEdit()) return 1;
        return -1;
    }
    QString text(QAccessible::Text t) const override {
        // With an empty caption, the name is the peer's name or nothing, never the shown text.
        if (t == QAccessible::Name) return NameOf(widget(), QString());
        if (t == QAccessible::Value) return Shown();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // Expanded exactly while the drop-down list is visible.
        s.expanded = Combo()->view()->isVisible();
        s.editable = Combo()->isEditable();
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    // Both actions toggle the list: they close it when it is open and open it otherwise.
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) return QAccessibleWidget::doAction(action);
        if (Combo()->view()->isVisible()) Combo()->hidePopup();
        else Combo()->showPopup();
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

// What a canvas that takes the focus has chosen: its name, over the whole canvas.
class ChosenItem : public QAccessibleInterface {
public:
    // Held by a QPointer, so the item turns invalid once the canvas is destroyed.
    ChosenItem(ReaderCanvas* canvas, QString name) : canvas_(canvas), name_(std::move(name)) {}

    bool isValid() const override { return canvas_; }
    // Not backed by any QObject; the canvas owns its registration.
    QObject* object() const override { return nullptr; }
    // The handle of the window the canvas stands in.
    QWindow* window() const override { return canvas_ ? canvas_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(canvas_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Only the name is told; every other text is empty.
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? name_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    // The whole canvas in screen coordinates, as the item has no smaller place.
    QRect rect() const override {
        return canvas_ ? QRect(canvas_->mapToGlobal(QPoint(0, 0)), canvas_->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    // Focused exactly while the canvas itself has the focus.
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        s.focused = canvas_ && canvas_->hasFocus();
        return s;
    }

private:
    QPointer<ReaderCanvas> canvas_;
    QString name_;
};

// A covered picture box is invisible, and so are its controls: the reader walking the window
// does not reach them. One that takes the focus (a grid moved by the keys) is a canvas, which a
// reader speaks as a control by its name; as a border it would take it for a window.
class CanvasInterface : public QAccessibleWidget {
public:
    // Border is only the default; role() answers Pane when the control takes the focus.
    explicit CanvasInterface(ReaderCanvas* w) : QAccessibleWidget(w, QAccessible::Border) {}

    QAccessible::Role role() const override {
        auto* w = static_cast<ReaderCanvas*>(widget());
        return w->control && w->control->TakesFocus() ? QAccessible::Pane : QAccessible::Border;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // A covered canvas is marked invisible, and the methods below give it no children.
        if (Covered()) s.invisible = true;
        return s;
    }
    // The chosen item comes after the controls in it.
    int childCount() const override { return Covered() ? 0 : QAccessibleWidget::childCount() + (Chosen() ? 1 : 0); }
    // The chosen item sits just past the widget's children: with 3 controls it is index 3.
    QAccessibleInterface* child(int index) const override {
        if (Covered()) return nullptr;
        return index == QAccessibleWidget::childCount() ? Chosen() : QAccessibleWidget::child(index);
    }
    // The reverse of child(); nothing is found while covered.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (Covered() || !child) return -1;
        return child == Chosen() ? QAccessibleWidget::childCount() : QAccessibleWidget::indexOfChild(child);
    }
    // The chosen item is reported as the focus child while it is focused; otherwise the widget
    // decides.
    QAccessibleInterface* focusChild() const override {
        QAccessibleInterface* chosen = Chosen();
        return chosen && chosen->state().focused ? chosen : QAccessibleWidget::focusChild();
    }

private:
    // An id of 0 means no item is registered.
    QAccessibleInterface* Chosen() const {
        const QAccessible::Id id = static_cast<ReaderCanvas*>(widget())->Chosen();
        return id ? QAccessible::accessibleInterface(id) : nullptr;
    }
    // A canvas with no control is never covered.
    bool Covered() const {
        auto* w = static_cast<ReaderCanvas*>(widget());
        return w->control && w->control->Covered();
    }
};

// A label or picture says its own text (or the name its peer gave it as a link) and nothing
// else: Qt would name a blank one by the frame it stands in.
class LabelInterface : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    // Qt's own label interface is replaced only for FocusLabel, as Factory checks.
    explicit LabelInterface(QLabel* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    // The image interface is always offered; its size is that of the label's pixmap.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ImageInterface) return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    // One that takes the focus is a link (only a link does), which a reader calls so.
    QAccessible::Role role() const override {
        // A picture is a graphic even when it takes the focus; the focus test applies only to
        // text.
        if (!Label()->pixmap().isNull()) return QAccessible::Graphic;
        return Label()->focusPolicy() == Qt::NoFocus ? QAccessible::StaticText : QAccessible::Link;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
    // The raw label text is used when no name was given.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return widget()->accessibleName().isEmpty() ? Label()->text() : widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }
    // The tool tip serves as the picture's description.
    QString imageDescription() const override { return widget()->toolTip(); }
    QSize imageSize() const override { return Label()->pixmap().size(); }
    QPoint imagePosition() const override { return widget()->mapToGlobal(QPoint(0, 0)); }

private:
    QLabel* Label() const { return static_cast<QLabel*>(widget()); }
};

// An MDI child window, named by its form when that form gives a name.
class SubWindowInterface : public QAccessibleWidget {
public:
    explicit SubWindowInterface(ReaderSubWindow* w) : QAccessibleWidget(w, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override {
        // Only the name is replaced; other texts come from the widget.
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        // The first form with a name whose window is this widget wins.
        for (const forms::Form* f : forms::Forms())
            if (!f->AccessibleName().empty() && WindowOf(*f) == widget()) return ToQ(f->AccessibleName());
        // "[*]" is Qt's placeholder for the modified mark in a window title, which should not be
        // read aloud.
        return widget()->windowTitle().remove(QStringLiteral("[*]"));
    }
};

// A top-level window: named by its form's AccessibleName when it gives one (a splash without a
// title), and a dialog when it holds text to read, which a reader then reads as it opens.
class WindowInterface : public QAccessibleWidget {
public:
    // Built by Factory only for a QMainWindow that is a TopWindow.
    explicit WindowInterface(TopWindow* w) : QAccessibleWidget(w, QAccessible::Window) {}

    QAccessible::Role role() const override {
        const forms::Form* f = Form();
        // A form that holds a notice is told as a dialog; every other form as a window.
        return f && f->HoldsNotice() ? QAccessible::Dialog : QAccessible::Window;
    }
    QString text(QAccessible::Text t) const override {
        const forms::Form* f = Form();
        // With no form shown, or no name given, Qt's own name is used.
        if (t == QAccessible::Name && f && !f->AccessibleName().empty()) return ToQ(f->AccessibleName());
        return QAccessibleWidget::text(t);
    }

private:
    // ShownForm can be null, and every caller checks.
    const forms::Form* Form() const { return static_cast<TopWindow*>(widget())->ShownForm(); }
};

// Pairs a widget class with the interface built for it.
template <class W, class I>
QAccessibleInterface* Make(const QString& name, QObject* object) {
    // Matches only the exact class name, so a subclass is not taken for its base here.
    if (name != QLatin1String(W::staticMetaObject.className())) return nullptr;
    auto* w = qobject_cast<W*>(object);
    // qobject_cast confirms the object is in fact a W before the interface is built.
    return w ? new I(w) : nullptr;
}

// Qt calls each factory with the object's class name and then with its base classes' names; a null
// answer lets Qt use its own interfaces.
QAccessibleInterface* Factory(const QString& name, QObject* object) {
    if (name == QLatin1String("QLabel")) {
        // Only labels that are FocusLabel get this interface; every other QLabel keeps Qt's.
        auto* label = dynamic_cast<FocusLabel*>(object);  // a control's, not one of Qt's dialogs
        return label ? new LabelInterface(label) : nullptr;
    }
    if (name == QLatin1String("QLineEdit")) {
        // Any QLineEdit qualifies, the one inside an editable combo included.
        auto* edit = qobject_cast<QLineEdit*>(object);
        return edit ? new LineEditInterface(edit) : nullptr;
    }
    if (auto* i = Make<ReaderScrollBar, BarInterface>(name, object)) return i;
    if (auto* i = Make<ReaderOption, OptionInterface>(name, object)) return i;
    if (auto* i = Make<ReaderCombo, ComboInterface>(name, object)) return i;
    if (auto* i = Make<ReaderSubWindow, SubWindowInterface>(name, object)) return i;
    if (name == QLatin1String("QMainWindow")) {
        // Only a TopWindow; any other QMainWindow keeps Qt's interface.
        auto* w = dynamic_cast<TopWindow*>(object);
        return w ? new WindowInterface(w) : nullptr;
    }
    // The last check; it returns null for anything that is not a ReaderCanvas.
    return Make<ReaderCanvas, CanvasInterface>(name, object);
}


}  // namespace

// Every reader widget calls this from its constructor, so the factory is in place before Qt asks
// for an interface.
void InstallAccessible() {
    // The static's initializer runs once, so the factory is installed a single time however many
    // widgets are made.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
}

// Installed in the constructor, before Qt can ask for this widget's interface.
ReaderScrollBar::ReaderScrollBar(Qt::Orientation orientation) : QScrollBar(orientation) { InstallAccessible(); }

// Nothing is told without a bar; an unmoved bar is told only when its value differs from the last
// told, while moved tells it even unchanged: told 5, value 5, not moved gives no event.
void ReaderScrollBar::ValueShown(bool moved) {
    if (!bar || (!moved && bar->Value() == told_)) return;
    // Remembered so the next unmoved call can tell whether the value changed.
    told_ = bar->Value();
    // The event carries the value as an int.
    QAccessibleValueChangeEvent event(this, static_cast<int>(told_));
    Tell(event);
}

// An item still registered is removed along with the canvas.
ReaderCanvas::~ReaderCanvas() {
    if (chosen_) QAccessible::deleteAccessibleInterface(chosen_);
}

// Only while it has the focus: the name it has on taking the focus is heard with the canvas.
void ReaderCanvas::AnnounceChosen() {
    // The item from any earlier call is removed first, so at most one exists at a time.
    if (chosen_) QAccessible::deleteAccessibleInterface(chosen_);
    chosen_ = 0;
    // Without the focus or a name, no item is made and the id stays 0.
    if (!hasFocus() || accessibleName().isEmpty()) return;
    auto* item = new ChosenItem(this, accessibleName());
    // The registry owns the item from here; the id is what chosen_ keeps.
    chosen_ = QAccessible::registerAccessibleInterface(item);
    // A focus event on the item makes the reader speak its name.
    QAccessibleEvent event(item, QAccessible::Focus);
    Tell(event);
}

// Each of these constructors also installs the factory before Qt queries the widget.
ReaderOption::ReaderOption() { InstallAccessible(); }
ReaderCombo::ReaderCombo() { InstallAccessible(); }
ReaderCanvas::ReaderCanvas() { InstallAccessible(); }
ReaderSubWindow::ReaderSubWindow() { InstallAccessible(); }

}  // namespace qtui
