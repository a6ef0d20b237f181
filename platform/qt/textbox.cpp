// Text boxes: a QLineEdit, or a QPlainTextEdit for multi-line boxes (CR LF in the model).
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <algorithm>

#include "platform/forms/controls.h"
#include "platform/forms/input.h"
#include "platform/qt/accessible_said.h"
#include "platform/qt/convert.h"
#include "platform/qt/kinds.h"

namespace qtui {

using forms::Property;

namespace {

// A single-line box on a QLineEdit. User edits and caret moves go to the model through
// forms::input, and the widget is then redrawn from the model, which may have kept, changed or
// refused what was typed.
class LineEditPeer : public ControlPeer {
public:
    explicit LineEditPeer(forms::TextBox& box)
        : ControlPeer(box, new QLineEdit), box_(box), w_(static_cast<QLineEdit*>(widget_.data())) {
        // textEdited comes from the user's typing; the caret is read before the model call, and
        // ShowText afterwards puts back whatever text and selection the model ended with.
        QObject::connect(w_, &QLineEdit::textEdited, Context(), [this](const QString& text) {
            if (syncing_) return;
            std::string t = FromQ(text);
            long caret = w_->cursorPosition();
            if (Call([&] { forms::input::Edit(box_, t, caret); })) ShowText();
        });
        // One handler for both signals: with no selection the caret counts as a selection of
        // length 0 at cursorPosition. It stops when the model already has this selection, so a
        // signal that only echoes a model change does not call Select again.
        auto selection = [this] {
            if (syncing_) return;
            long start = w_->hasSelectedText() ? w_->selectionStart() : w_->cursorPosition();
            long length = w_->hasSelectedText() ? w_->selectionLength() : 0;
            if (start == box_.SelStart() && length == box_.SelLength()) return;
            Call([&] { forms::input::Select(box_, start, length); });
        };
        QObject::connect(w_, &QLineEdit::selectionChanged, Context(), selection);
        QObject::connect(w_, &QLineEdit::cursorPositionChanged, Context(), selection);
    }
    void Init() override {
        ControlPeer::Init();
        for (Property p : {Property::Text, Property::MaxLength, Property::Locked, Property::Style,
                           Property::Alignment, Property::Appearance, Property::Selection})
            Update(p, -1);
    }

protected:
    void Update(Property what, int) override {
        Syncing s(*this);
        switch (what) {
        case Property::Text:
            ShowText();
            // Announce gets the widget's text as ShowText has just set it, and only while the box
            // is not focused.
            if (box_.Announced() && !w_->hasFocus()) Announce(w_, w_->text());
            break;
        case Property::Selection: ShowSelection(); break;
        case Property::MaxLength: ShowText(); break;
        case Property::Locked: w_->setReadOnly(box_.Locked()); break;
        // Any non-empty PasswordChar turns on Qt's password echo; which character the model holds
        // is not used here.
        case Property::Style: w_->setEchoMode(box_.PasswordChar().empty() ? QLineEdit::Normal : QLineEdit::Password); break;
        case Property::Alignment: w_->setAlignment(box_.Alignment() == forms::vbRightJustify ? Qt::AlignRight
                                                   : box_.Alignment() == forms::vbCenter     ? Qt::AlignHCenter
                                                                                             : Qt::AlignLeft);
            break;
        case Property::Appearance: w_->setFrame(box_.BorderStyle() != forms::vbBSNone); break;
        default: break;
        }
    }
    void InsertText(const QString& text) override { w_->insert(text); }

private:
    void ShowText() {
        Syncing s(*this);
        QString t = ToQ(box_.Text());
        // Typing stops where the model would cut it; a longer text that code sets still shows whole.
        const int most = box_.MaxLength() > 0 ? std::max(static_cast<int>(box_.MaxLength()), static_cast<int>(t.size()))
                                              : kNoLimit;
        // Each setter runs only on a difference, so showing the same state again neither moves the
        // caret nor emits signals.
        if (w_->maxLength() != most) w_->setMaxLength(most);
        if (w_->text() != t) w_->setText(t);
        ShowSelection();
    }
    // A selection is set as a whole; with none, the caret moves only when it is elsewhere or text
    // is selected, so repeating the show changes nothing.
    void ShowSelection() {
        Syncing s(*this);
        int start = static_cast<int>(box_.SelStart()), length = static_cast<int>(box_.SelLength());
        if (length > 0) w_->setSelection(start, length);
        else if (w_->hasSelectedText() || w_->cursorPosition() != start) w_->setCursorPosition(start);
    }
    static constexpr int kNoLimit = 32767;  // QLineEdit's own
    forms::TextBox& box_;
    QLineEdit* w_;
};

// A multi-line box shows that it has the focus as a single-line one does: the style draws a line
// edit's focus in its frame, and none on the frame of a text edit.
class MemoEdit : public QPlainTextEdit {
protected:
    // The base paints first and the line-edit focus frame is drawn over it, only while focused and
    // framed; the focus handlers repaint so the frame follows the focus.
    bool event(QEvent* e) override {
        const bool done = QPlainTextEdit::event(e);
        if (e->type() == QEvent::Paint && hasFocus() && frameShape() != QFrame::NoFrame) {
            QStyleOptionFrame option;
            initStyleOption(&option);
            option.state |= QStyle::State_HasFocus;
            QPainter painter(this);
            style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, this);
        }
        return done;
    }
    void focusInEvent(QFocusEvent* e) override {
        QPlainTextEdit::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QPlainTextEdit::focusOutEvent(e);
        update();
    }
};

// Multi-line: positions differ by one for every line break before them (CR LF vs "\n").
class MemoPeer : public ControlPeer {
public:
    explicit MemoPeer(forms::TextBox& box)
        : ControlPeer(box, new MemoEdit), box_(box), w_(static_cast<QPlainTextEdit*>(widget_.data())) {
        // Tab and Shift+Tab go on to the next control, as from every other box.
        w_->setTabChangesFocus(true);
        // Mouse events of a QPlainTextEdit arrive at its viewport, so the viewport is watched as
        // well.
        Watch(w_->viewport());
        // textChanged also fires when setPlainText runs, so besides syncing_ the text is compared
        // with the model's after turning line breaks into CR LF. The caret is turned into a model
        // position before Edit.
        QObject::connect(w_, &QPlainTextEdit::textChanged, Context(), [this] {
            if (syncing_) return;
            std::string t = FromQLines(w_->toPlainText());
            if (t == box_.Text()) return;
            long caret = ToModelPos(w_->textCursor().position());
            if (Call([&] { forms::input::Edit(box_, t, caret); })) ShowText();
        });
        // Both ends are converted: a selection of "cd" in "ab\ncd", Qt 3 to 5, becomes start 4,
        // length 2 in the model's "ab\r\ncd".
        auto selection = [this] {
            if (syncing_) return;
            QTextCursor c = w_->textCursor();
            long start = ToModelPos(c.selectionStart());
            long length = ToModelPos(c.selectionEnd()) - start;
            if (start == box_.SelStart() && length == box_.SelLength()) return;
            Call([&] { forms::input::Select(box_, start, length); });
        };
        QObject::connect(w_, &QPlainTextEdit::selectionChanged, Context(), selection);
        QObject::connect(w_, &QPlainTextEdit::cursorPositionChanged, Context(), selection);
    }
    void Init() override {
        ControlPeer::Init();
        for (Property p : {Property::Text, Property::Locked, Property::Style, Property::Appearance}) Update(p, -1);
    }

protected:
    void Update(Property what, int) override {
        Syncing s(*this);
        switch (what) {
        case Property::Text: ShowText(); break;
        case Property::Selection: ShowSelection(); break;
        case Property::Locked: w_->setReadOnly(box_.Locked()); break;
        case Property::Style: {
            // Horizontal bars also turn wrapping off, since wrapped lines never need one; vbBoth
            // shows both bars and does not wrap.
            Integer bars = box_.ScrollBars();
            bool h = bars == forms::vbHorizontal || bars == forms::vbBoth;
            bool v = bars == forms::vbVertical || bars == forms::vbBoth;
            w_->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            w_->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            w_->setLineWrapMode(h ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
            break;
        }
        case Property::Appearance:
            w_->setFrameStyle(box_.BorderStyle() == forms::vbBSNone ? QFrame::NoFrame : QFrame::StyledPanel | QFrame::Sunken);
            break;
        default: break;
        }
    }
    void InsertText(const QString& text) override { w_->insertPlainText(text); }
    // Ctrl+Tab types the tab character instead, through the key events as any other character.
    bool BeforeEvent(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() != Qt::Key_Tab || k->modifiers() != Qt::ControlModifier) return false;
        // A read-only box eats Ctrl+Tab, so it neither types a tab nor passes the key on.
        if (w_->isReadOnly()) return true;
        Integer left = forms::vbKeyTab, typed = 0;
        // KeyDown returning 0 cancels the key; KeyPress may return 0 to drop it or another code to
        // type instead. When a Call fails the peer is gone, so the event is eaten and nothing else
        // runs.
        if (!Call([&] { left = forms::input::KeyDown(box_, forms::vbKeyTab, forms::vbCtrlMask); })) return true;
        if (left == 0) return true;
        if (!Call([&] { typed = forms::input::KeyPress(box_, forms::vbKeyTab); })) return true;
        if (typed != 0) {
            // The code from KeyPress goes in as one character, through InsertText as any replaced
            // key would.
            const char ch = static_cast<char>(typed);
            InsertText(ToQ(std::string_view(&ch, 1)));
        }
        return true;
    }

private:
    // Adds one for each "\n" before the Qt position: position 5 in "ab\ncd" has one before it, so
    // it becomes 6, the same spot in "ab\r\ncd".
    long ToModelPos(int qtPos) const {
        QString t = w_->toPlainText().left(qtPos);
        return qtPos + t.count(QChar('\n'));
    }
    // Counts model characters up to modelPos, skipping the CR of each CR LF pair; positions past
    // the end are clamped to the text's length. Example: 6 in "ab\r\ncd" skips index 2 and gives
    // 5. A CR not followed by LF counts as a character.
    int ToQtPos(long modelPos) const {
        const std::string& t = box_.Text();
        long n = std::min<long>(modelPos, static_cast<long>(t.size()));
        int pos = 0;
        for (long i = 0; i < n; ++i) {
            if (t[static_cast<std::size_t>(i)] == '\r' && i + 1 < static_cast<long>(t.size()) && t[static_cast<std::size_t>(i) + 1] == '\n') continue;
            ++pos;
        }
        return pos;
    }
    void ShowText() {
        Syncing s(*this);
        // The widget is reset only when its text really differs, since setPlainText also clears
        // the undo history and moves the cursor.
        if (FromQLines(w_->toPlainText()) != box_.Text()) w_->setPlainText(ToQLines(box_.Text()));
        ShowSelection();
    }
    void ShowSelection() {
        Syncing s(*this);
        QTextCursor c = w_->textCursor();
        int start = ToQtPos(box_.SelStart());
        int end = ToQtPos(box_.SelStart() + box_.SelLength());
        // Returns early when the cursor already holds this selection with the caret at its end, so
        // no signal is emitted. Otherwise the anchor goes to SelStart and the caret to its end.
        if (c.selectionStart() == start && c.selectionEnd() == end && c.position() == end) return;
        c.setPosition(start);
        if (end != start) c.setPosition(end, QTextCursor::KeepAnchor);
        w_->setTextCursor(c);
    }
    forms::TextBox& box_;
    QPlainTextEdit* w_;
};

}  // namespace

// MultiLine picks the widget kind once, when the peer is made.
std::unique_ptr<ControlPeer> MakeTextBoxPeer(forms::Control& c) {
    auto& box = static_cast<forms::TextBox&>(c);
    if (box.MultiLine()) return std::make_unique<MemoPeer>(box);
    return std::make_unique<LineEditPeer>(box);
}

}  // namespace qtui
