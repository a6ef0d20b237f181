// Peers of the simple controls: labels, buttons, check boxes, option buttons, frames, scroll bars,
// timers; and the factory of all control peers.
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <functional>

#include "platform/forms/controls.h"
#include "platform/forms/input.h"
#include "platform/qt/accessible_controls.h"
#include "platform/qt/accessible_said.h"
#include "platform/qt/convert.h"
#include "platform/qt/focuslabel.h"
#include "platform/qt/kinds.h"

namespace qtui {

using forms::Property;

namespace {

// Right and centre map as named; every other value, left-justify included, gives AlignLeft.
Qt::Alignment HorizontalAlignment(Integer alignment) {
    switch (alignment) {
    case forms::vbRightJustify: return Qt::AlignRight;
    case forms::vbCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// Shows a label through a FocusLabel, cast to QLabel; the caption is plain text, so any markup in
// it shows as typed.
class LabelPeer : public ControlPeer {
public:
    explicit LabelPeer(forms::Label& label) : ControlPeer(label, new FocusLabel), label_(label), w_(static_cast<QLabel*>(widget_.data())) {
        w_->setTextFormat(Qt::PlainText);
        w_->setWordWrap(true);  // the old labels always broke long captions at blanks
        w_->setMouseTracking(true);
    }
    // Pushes the model's current caption, alignment and look into the widget; Appearance also
    // covers the background, since Update treats it together with BackColor.
    void Init() override {
        ControlPeer::Init();
        Update(Property::Caption, -1);
        Update(Property::Alignment, -1);
        Update(Property::Appearance, -1);
    }

protected:
    void Update(Property what, int) override {
        switch (what) {
        case Property::Caption:
            // The caption goes through StripMnemonic before it shows; a label marked Announced
            // also speaks each new caption.
            w_->setText(StripMnemonic(label_.Caption()));
            if (label_.Announced()) Announce(w_, w_->text());
            break;
        case Property::Visible:  // a reminder that shows ("Press OK after changing servings")
            if (label_.Announced() && label_.Visible()) Announce(w_, w_->text());
            break;
        // AlignTop is always added, so a caption shorter than the label starts at its top edge.
        case Property::Alignment: w_->setAlignment(HorizontalAlignment(label_.Alignment()) | Qt::AlignTop); break;
        case Property::Appearance:
        case Property::BackColor:
            // A sunken panel only for a fixed single border. The background fills only when the
            // label is opaque and IsSystemColor is false for its back colour; otherwise the parent
            // shows through.
            w_->setFrameStyle(label_.BorderStyle() == forms::vbFixedSingle ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
            w_->setAutoFillBackground(label_.BackStyle() == forms::vbOpaque && !IsSystemColor(label_.BackColor()));
            break;
        default: break;
        }
    }

private:
    forms::Label& label_;
    QLabel* w_;
};

class ButtonPeer : public ControlPeer {
public:
    explicit ButtonPeer(forms::CommandButton& button)
        : ControlPeer(button, new QPushButton), button_(button), w_(static_cast<QPushButton*>(widget_.data())) {
        // Without auto-default, a button that takes the focus in a dialog does not become the
        // default; only the model's Default property sets that.
        w_->setAutoDefault(false);
        // Clicks reach the model's Click through Call.
        QObject::connect(w_, &QPushButton::clicked, Context(), [this] { Call([this] { forms::input::Click(button_); }); });
    }
    void Init() override {
        ControlPeer::Init();
        Update(Property::Caption, -1);
        Update(Property::Default, -1);
        Update(Property::Picture, -1);
    }

protected:
    void Update(Property what, int) override {
        switch (what) {
        case Property::Caption: w_->setText(ToQ(button_.Caption())); break;
        case Property::Default: w_->setDefault(button_.Default()); break;
        // An empty or unreadable path gives a null pixmap and so no icon. The icon is bounded to
        // the button less 6 pixels each way: a 32x32 picture on a 30x24 button shows at 24x18,
        // measured at the button's size when the picture is set.
        case Property::Picture: {
            QPixmap pix(ToQ(button_.Picture()));
            w_->setIcon(pix.isNull() ? QIcon() : QIcon(pix));
            if (!pix.isNull()) w_->setIconSize(pix.size().boundedTo(w_->size() - QSize(6, 6)));
            break;
        }
        default: break;
        }
    }

private:
    forms::CommandButton& button_;
    QPushButton* w_;
};

// Check boxes and option buttons: a caption, an alignment and a value the model owns; a click
// goes to the model, which decides the new value (and clears an option's siblings).
template <class ModelT, class WidgetT>
class TogglePeer : public ControlPeer {
public:
    explicit TogglePeer(ModelT& model) : ControlPeer(model, new WidgetT), model_(model), w_(static_cast<WidgetT*>(widget_.data())) {
        QObject::connect(w_, &WidgetT::clicked, Context(), [this] {
            // Qt has already flipped the widget on the click; when Call returns true the widget is
            // set to whatever value the model chose, which may differ from the flipped one.
            if (Call([this] { forms::input::Click(model_); })) ShowValue();
        });
    }
    void Init() override {
        ControlPeer::Init();
        Update(Property::Caption, -1);
        Update(Property::Alignment, -1);
        ShowValue();
    }

protected:
    void Update(Property what, int) override {
        switch (what) {
        case Property::Caption: w_->setText(ToQ(model_.Caption())); break;
        case Property::Value: ShowValue(); break;
        case Property::Alignment:
            // Right-to-left puts the box on the right of its caption for a right-justified model.
            w_->setLayoutDirection(model_.Alignment() == forms::vbRightJustify ? Qt::RightToLeft : Qt::LeftToRight);
            break;
        default: break;
        }
    }
    // Each subclass maps the model's value onto its own widget.
    virtual void ShowValue() = 0;

    ModelT& model_;
    WidgetT* w_;
};

class CheckBoxPeer : public TogglePeer<forms::CheckBox, QCheckBox> {
public:
    using TogglePeer::TogglePeer;

private:
    // Tristate is on only while the model is grayed, so a user click never cycles into the partial
    // state: vbGrayed gives PartiallyChecked with tristate on, a later vbChecked gives Checked
    // with it off. setCheckState runs only on a change, inside the Syncing scope.
    void ShowValue() override {
        Syncing s(*this);
        Qt::CheckState state = model_.Value() == forms::vbChecked  ? Qt::Checked
                               : model_.Value() == forms::vbGrayed ? Qt::PartiallyChecked
                                                                   : Qt::Unchecked;
        w_->setTristate(state == Qt::PartiallyChecked);
        if (w_->checkState() != state) w_->setCheckState(state);
    }
};

class OptionPeer : public TogglePeer<forms::OptionButton, ReaderOption> {
public:
    explicit OptionPeer(forms::OptionButton& option) : TogglePeer(option) {
        w_->setAutoExclusive(false);  // the model clears the siblings
    }

private:
    // Compared first, so an unchanged value leaves the widget untouched.
    void ShowValue() override {
        if (w_->isChecked() != model_.Value()) w_->setChecked(model_.Value());
    }
};

// A frame shows as a group box; its border style decides whether it has a title and a border.
class FramePeer : public ControlPeer {
public:
    explicit FramePeer(forms::Frame& frame)
        : ControlPeer(frame, new QGroupBox), frame_(frame), w_(static_cast<QGroupBox*>(widget_.data())) {}
    void Init() override {
        ControlPeer::Init();
        // Caption alone suffices: Update sets title, flatness and style sheet together for either
        // of its two properties.
        Update(Property::Caption, -1);
    }

protected:
    void Update(Property what, int) override {
        if (what != Property::Caption && what != Property::Appearance) return;
        // With vbBSNone the box is flat and untitled, and the style sheet removes its border and
        // margin; with a border the style sheet is cleared again.
        bool border = frame_.BorderStyle() != forms::vbBSNone;
        w_->setTitle(border ? ToQ(frame_.Caption()) : QString());
        w_->setFlat(!border);
        w_->setStyleSheet(border ? QString() : QStringLiteral("QGroupBox { border: none; margin: 0; }"));
    }

private:
    forms::Frame& frame_;
    QGroupBox* w_;
};

// The old scroll bar is a stop on the way through the window: it takes the focus, shows it by
// marking its thumb in the highlight colour, and moves by the keys.
class FocusScrollBar : public ReaderScrollBar {
public:
    using ReaderScrollBar::ReaderScrollBar;
    std::function<bool(const QKeyEvent&)> keys;  // true: the key moved (or would move) the bar

protected:
    void keyPressEvent(QKeyEvent* e) override {
        auto handler = keys;  // a key that unloads the form ends the peer that set it
        if (handler && handler(*e)) e->accept();
        else e->ignore();  // on to the window: its default button, its menus
    }
    // Paints the normal bar first, then, only while focused, a 2-pixel highlight outline over a
    // translucent fill (alpha 90 of 255) on the thumb; with no thumb rectangle from the style, the
    // whole bar is marked. Shrinking by a pixel on each side keeps the 2-pixel pen, which
    // straddles the edge, inside the rectangle.
    void paintEvent(QPaintEvent* e) override {
        QScrollBar::paintEvent(e);
        if (!hasFocus()) return;
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
        if (thumb.isEmpty()) thumb = rect();
        QPainter p(this);
        QColor mark = palette().color(QPalette::Highlight);
        p.setPen(QPen(mark, 2));
        mark.setAlpha(90);
        p.setBrush(mark);
        p.drawRect(QRectF(thumb).adjusted(1, 1, -1, -1));
    }
};

// Widget position p in [0, |Max - Min|]; Min is at the top or left whichever is larger.
class ScrollBarPeer : public ControlPeer {
public:
    // HScrollBar gives a horizontal bar; every other kind that reaches here is vertical.
    explicit ScrollBarPeer(forms::ScrollBar& bar)
        : ControlPeer(bar, new FocusScrollBar(bar.Kind() == forms::ControlKind::HScrollBar ? Qt::Horizontal : Qt::Vertical)),
          bar_(bar), w_(static_cast<FocusScrollBar*>(widget_.data())) {
        // StrongFocus lets the bar take the focus by Tab and by click, which its keys need.
        w_->setFocusPolicy(Qt::StrongFocus);
        w_->bar = &bar;
        // moveTo takes a model value and sends it only when it differs from the current one; the
        // widget is reshown when Call returns true.
        w_->moveTo = [this](int v) {
            if (v != bar_.Value() && Call([&] { forms::input::ScrollTo(bar_, static_cast<Integer>(v)); })) Show();
        };
        // Turns a widget position back into a model value: with Min 10 and Max 0, Sign is -1 and
        // position 3 gives 10 - 3 = 7. Positions arriving while syncing_ is set are dropped, so
        // those Show sets are not sent back to the model.
        QObject::connect(w_, &QScrollBar::valueChanged, Context(), [this](int p) {
            if (syncing_) return;
            long v = bar_.Min() + static_cast<long>(Sign()) * p;
            if (v == bar_.Value()) return;
            if (Call([&] { forms::input::ScrollTo(bar_, static_cast<Integer>(v)); })) Show();
        });
        // The window's own keys (Alt, Ctrl) pass by; the model's KeyDown has seen the key already.
        w_->keys = [this](const QKeyEvent& k) {
            // Returning false leaves the key to the window, through keyPressEvent's ignore.
            if (k.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return false;
            bool known = false;
            // known is true when ScrollKey recognises the key; the bar is reshown only when Call
            // also returned true.
            if (Call([&] { known = forms::input::ScrollKey(bar_, KeyCode(k)); }) && known) Show();
            return known;
        };
    }
    // The widget is held by a guarded pointer and may outlive the peer; its callbacks capture
    // this, so they are cleared, and nothing is done when the widget is already gone.
    ~ScrollBarPeer() override {
        if (!widget_) return;
        w_->keys = nullptr;
        w_->moveTo = nullptr;
        w_->bar = nullptr;
    }
    void Init() override {
        ControlPeer::Init();
        Show();
    }

protected:
    void Update(Property what, int) override {
        if (what == Property::Value || what == Property::Range) Show();
    }

private:
    // -1 when Max is below Min, flipping the mapping so Min stays at the top or left end.
    int Sign() const { return bar_.Max() >= bar_.Min() ? 1 : -1; }
    void Show() {
        Syncing s(*this);
        // A SmallChange or LargeChange of 0 or less becomes 1. Example: Min 0, Max 100, Value 40
        // gives positions 0 to 100 and position 40; Min 10, Max 0, Value 7 gives position 3.
        w_->setRange(0, bar_.High() - bar_.Low());
        w_->setSingleStep(std::max<int>(1, bar_.SmallChange()));
        w_->setPageStep(std::max<int>(1, bar_.LargeChange()));
        int p = (bar_.Value() - bar_.Min()) * Sign();
        // setValue only on a change, so an unchanged value emits nothing; whether it moved is
        // passed on to ValueShown.
        const bool moved = w_->value() != p;
        if (moved) w_->setValue(p);
        w_->ValueShown(moved);  // after the widget's own word, which counts its positions
    }
    forms::ScrollBar& bar_;
    FocusScrollBar* w_;
};

class TimerPeer : public ControlPeer {
public:
    // A timer has no widget: the peer passes nullptr and drives a QTimer of its own, with no
    // parent.
    explicit TimerPeer(forms::Timer& timer) : ControlPeer(timer, nullptr), timer_(timer), qtimer_(new QTimer) {
        qtimer_->setObjectName(ToQ(timer.Name()));  // so tools watching the event loop can tell timers apart
        QObject::connect(qtimer_, &QTimer::timeout, Context(), [this] {
            Call([this] { forms::input::Tick(timer_); });
        });
    }
    // Stopped first so no further timeout fires; deleteLater rather than delete, since this
    // destructor can run inside that timer's own timeout.
    ~TimerPeer() override {
        qtimer_->stop();
        qtimer_->deleteLater();  // its Tick may be what unloads the form
    }
    void Init() override { Apply(); }

protected:
    void Update(Property what, int) override {
        if (what == Property::Timer || what == Property::Enabled) Apply();
    }

private:
    // Setting Enabled or Interval starts the count afresh, as the old timer did.
    void Apply() {
        // Running() alone decides between start and stop; the interval goes to QTimer as int
        // milliseconds.
        if (timer_.Running()) qtimer_->start(static_cast<int>(timer_.Interval()));
        else qtimer_->stop();
    }
    forms::Timer& timer_;
    QTimer* qtimer_;
};

}  // namespace

// Each factory uses static_cast, so it relies on the control's Kind matching its type, as
// MakeControlPeer ensures.
std::unique_ptr<ControlPeer> MakeLabelPeer(forms::Control& c) {
    return std::make_unique<LabelPeer>(static_cast<forms::Label&>(c));
}
std::unique_ptr<ControlPeer> MakeButtonPeer(forms::Control& c) {
    return std::make_unique<ButtonPeer>(static_cast<forms::CommandButton&>(c));
}
std::unique_ptr<ControlPeer> MakeCheckBoxPeer(forms::Control& c) {
    return std::make_unique<CheckBoxPeer>(static_cast<forms::CheckBox&>(c));
}
std::unique_ptr<ControlPeer> MakeOptionPeer(forms::Control& c) {
    return std::make_unique<OptionPeer>(static_cast<forms::OptionButton&>(c));
}
std::unique_ptr<ControlPeer> MakeFramePeer(forms::Control& c) {
    return std::make_unique<FramePeer>(static_cast<forms::Frame&>(c));
}
std::unique_ptr<ControlPeer> MakeScrollBarPeer(forms::Control& c) {
    return std::make_unique<ScrollBarPeer>(static_cast<forms::ScrollBar&>(c));
}
std::unique_ptr<ControlPeer> MakeTimerPeer(forms::Control& c) {
    return std::make_unique<TimerPeer>(static_cast<forms::Timer&>(c));
}

// Chooses the peer by Kind; both scroll bar kinds share one peer, which reads the orientation from
// the Kind. Menus get no peer, and a value outside the listed kinds also gives nullptr.
std::unique_ptr<ControlPeer> MakeControlPeer(forms::Control& c) {
    using K = forms::ControlKind;
    switch (c.Kind()) {
    case K::Label: return MakeLabelPeer(c);
    case K::CommandButton: return MakeButtonPeer(c);
    case K::TextBox: return MakeTextBoxPeer(c);
    case K::CheckBox: return MakeCheckBoxPeer(c);
    case K::OptionButton: return MakeOptionPeer(c);
    case K::Frame: return MakeFramePeer(c);
    case K::ListBox: return MakeListBoxPeer(c);
    case K::ComboBox: return MakeComboBoxPeer(c);
    case K::HScrollBar:
    case K::VScrollBar: return MakeScrollBarPeer(c);
    case K::PictureBox: return MakePicturePeer(c);
    case K::Image: return MakeImagePeer(c);
    case K::Animation: return MakeAnimationPeer(c);
    case K::Timer: return MakeTimerPeer(c);
    case K::Line: return MakeLinePeer(c);
    case K::Shape: return MakeShapePeer(c);
    case K::StatusBar: return MakeStatusBarPeer(c);
    case K::Toolbar: return MakeToolbarPeer(c);
    case K::Menu: return nullptr;
    }
    return nullptr;
}

}  // namespace qtui
