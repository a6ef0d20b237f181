/*
 * Ties a model control to its Qt widget in two directions. Init pushes all properties at start and
 * Changed pushes one at a time, both under Syncing. A Router event filter on each watched widget
 * sends events to OnEvent, which turns keys, mouse, focus and show events into the model's input
 * calls; returning true swallows the Qt event. Every call into the model goes through Call, which
 * skips it until the form is loaded, runs it under Guarded so script and library errors become a
 * reported dialog, and says whether this peer survived.
 */
#include "platform/qt/peer.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <exception>
#include <optional>
#include <utility>

#include "platform/core/error.h"
#include "platform/forms/form.h"
#include "platform/forms/input.h"
#include "platform/forms/names.h"
#include "platform/qt/accessible_caret_hold.h"
#include "platform/qt/accessible_controls.h"
#include "platform/qt/accessible_said.h"
#include "platform/qt/convert.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/formpeer.h"

namespace qtui {

namespace {

// Set while a right click made by the keyboard runs.
std::optional<QPoint>& KeyboardMouse() {
    // A single process-wide slot; OnEvent saves and restores it around a context click, so a
    // nested one leaves the outer value intact.
    static std::optional<QPoint> at;
    return at;
}

ErrorReporter& Reporter() {
    static ErrorReporter reporter;
    return reporter;
}

}  // namespace

// During a keyboard context click this is the global point of the control's context spot rather
// than the real cursor.
QPoint MousePosition() { return KeyboardMouse().value_or(QCursor::pos()); }

void SetErrorReporter(ErrorReporter reporter) { Reporter() = std::move(reporter); }

// An installed reporter replaces the message box entirely; otherwise a modal critical box opens
// over the active window.
void ReportError(const std::string& title, const std::string& text) {
    if (Reporter()) {
        Reporter()(title, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, ToQ(title), ToQLines(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    RunDialog(box);
}

void Guarded(const std::function<void()>& call) {
    // The title falls back to "Error" when the application title is empty.
    std::string title = forms::App().Title().empty() ? std::string("Error") : forms::App().Title();
    try {
        call();
    } catch (const vb::Error& e) {
        // For number 5 the text reads "Run-time error '5':" followed by a blank line and the
        // description; other exception types are not caught here.
        ReportError(title, "Run-time error '" + std::to_string(e.number) + "':\r\n\r\n" + e.description);
    } catch (const std::exception& e) {
        ReportError(title, std::string("Unexpected error:\r\n\r\n") + e.what());
    }
}

bool Router::eventFilter(QObject* watched, QEvent* event) {
    // Without a peer the event passes on untouched.
    return peer_ ? peer_->OnEvent(watched, event) : false;
}

ControlPeer::ControlPeer(forms::Control& control, QWidget* widget)
    : control_(control), widget_(widget), router_(std::make_unique<Router>(this)) {
    InstallAccessible();
    if (widget_) {
        widget_->setObjectName(ToQ(control.Name()));
        Watch(widget_);
    }
}

ControlPeer::~ControlPeer() {
    // The router goes first so that nothing delivered during the teardown reaches a half-destroyed
    // peer.
    router_.reset();  // no more signals or events reach this peer
    if (widget_) {
        widget_->hide();
        widget_->deleteLater();  // it may be in the middle of delivering the event that ends it
    }
}

void ControlPeer::Watch(QWidget* w) { w->installEventFilter(router_.get()); }

bool ControlPeer::Call(const std::function<void()>& call) {
    // Returning true here counts as "still alive", so callers carry on with default handling.
    if (!control_.Parent().IsLoaded()) return true;  // prepared: the form hears nothing yet
    std::weak_ptr<int> alive = alive_;
    Guarded(call);
    // A false result means the handler destroyed this peer, for example by unloading; callers then
    // return at once without touching members.
    return !alive.expired();
}

void ControlPeer::Init() {
    if (!widget_) return;
    // Syncing marks that the widget is being set from the model, which OnEvent's FocusIn consults
    // so it does not echo back.
    Syncing s(*this);
    ApplyGeometry();
    ApplyColors();
    ApplyFont();
    widget_->setToolTip(ToQ(control_.ToolTipText()));
    widget_->setEnabled(control_.Enabled());
    // vbDefault leaves the widget with the cursor it inherits.
    if (control_.MousePointer() != forms::vbDefault) widget_->setCursor(CursorFor(control_.MousePointer()));
    ApplyFocusPolicy();
    // Visibility comes last, after geometry, colors, font and focus policy are in place.
    widget_->setVisible(control_.Visible());
}

void ControlPeer::ApplyFocusPolicy() {
    if (!widget_) return;
    // A control without TabStop takes the focus only by a click, also one made after the load.
    // A label's widget takes none of itself: as a link it takes it as a button does.
    if (!control_.TakesFocus()) widget_->setFocusPolicy(Qt::NoFocus);
    else if (!control_.TabStop()) widget_->setFocusPolicy(Qt::ClickFocus);
    else if (widget_->focusPolicy() == Qt::NoFocus) widget_->setFocusPolicy(Qt::StrongFocus);
    // The name is reapplied because a Style change can change whether the control takes focus.
    ApplyName();
}

void ControlPeer::ApplyName() {
    if (!widget_ || !control_.TakesFocus()) return;  // a label or picture the reader sees as it is
    // The captions of the labels nearby may come only with the form's Load.
    const QString name = ToQ(forms::AccessibleName(control_));
    // The compare skips widgets whose name is unchanged, so the screen reader is told only of real
    // changes.
    for (QWidget* w : NamedWidgets()) {
        if (!w || w->accessibleName() == name) continue;
        w->setAccessibleName(name);  // Qt tells the screen reader of the new name
        TellNewName(w);
    }
}

// The container's content widget is used when the container has a peer, then the form's client
// area, otherwise nullptr.
QWidget* ControlPeer::ParentWidget() const {
    if (forms::Control* c = control_.Container()) {
        if (auto* p = dynamic_cast<ControlPeer*>(c->peer())) return p->ContentWidget();
    }
    if (auto* f = dynamic_cast<FormPeer*>(control_.Parent().peer())) return f->ClientArea();
    return nullptr;
}

void ControlPeer::ApplyGeometry() {
    if (!widget_) return;
    QWidget* parent = ParentWidget();
    QPoint offset;
    if (forms::Control* c = control_.Container()) {
        if (auto* p = dynamic_cast<ControlPeer*>(c->peer())) offset = p->ContentOffset();
    }
    // Reparenting happens only when the parent differs; Qt hides a widget on setParent, so the
    // model's visibility is restored.
    if (parent && widget_->parentWidget() != parent) {
        bool visible = control_.Visible();
        widget_->setParent(parent);
        widget_->setVisible(visible);
    }
    QRect r = PxRect(control_.Left(), control_.Top(), control_.Width(), control_.Height());
    // The container's content offset is added so coordinates stay relative to the container's
    // content.
    r.translate(offset);
    // The compare avoids move and resize events when nothing changed.
    if (widget_->geometry() != r) widget_->setGeometry(r);
}

void ControlPeer::ApplyColors() {
    if (!widget_) return;
    // Each call starts from the application palette for this widget, so a color set back to a
    // system color drops the earlier override.
    QPalette p = QApplication::palette(widget_);
    if (!IsSystemColor(control_.ForeColor())) {
        QColor c = ToQColor(control_.ForeColor());
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(role, c);
    }
    if (!IsSystemColor(control_.BackColor())) {
        QColor c = ToQColor(control_.BackColor());
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(role, c);
    }
    widget_->setPalette(p);
}

void ControlPeer::ApplyFont() {
    if (widget_) widget_->setFont(ToQFont(control_.Font()));
}

void ControlPeer::Raise() {
    if (!widget_) return;
    // A negative ZPosition sends the widget to the back; zero or more brings it to the front.
    if (control_.ZPosition() < 0) widget_->lower();
    else widget_->raise();
    CoverChanged(control_);
}

void ControlPeer::Changed(forms::Property what, int index) {
    // One Syncing covers the whole switch and Update, so focus or visibility changes made here are
    // not reported back as input.
    Syncing s(*this);
    using P = forms::Property;
    if (widget_) {
        switch (what) {
        case P::Geometry: ApplyGeometry(); break;
        case P::Visible:
            widget_->setVisible(control_.Visible());
            CoverChanged(control_);
            break;
        case P::Enabled: widget_->setEnabled(control_.Enabled()); break;
        case P::ForeColor: case P::BackColor: ApplyColors(); break;
        case P::Font: ApplyFont(); break;
        case P::ToolTipText:
            widget_->setToolTip(ToQ(control_.ToolTipText()));
            ApplyName();
            break;
        case P::Caption: case P::AccessibleName: ApplyName(); break;
        case P::Style: ApplyFocusPolicy(); break;
        case P::MousePointer:
            if (control_.MousePointer() == forms::vbDefault) widget_->unsetCursor();
            else widget_->setCursor(CursorFor(control_.MousePointer()));
            break;
        case P::ZOrder: Raise(); break;
        case P::Focus:
            // Focus is moved only to a visible widget that lacks it, to avoid redundant focus
            // events.
            if (widget_->isVisible() && !widget_->hasFocus()) widget_->setFocus(Qt::OtherFocusReason);
            break;
        default: break;
        }
    }
    // Update runs for every property, even for a control without a widget.
    Update(what, index);
    // Toolbars and status bars of an MDI parent leave the rest of it to the MDI area.
    if ((what == P::Geometry || what == P::Visible) && control_.Parent().IsMDIForm()) {
        if (auto* f = dynamic_cast<FormPeer*>(control_.Parent().peer())) f->LayoutMdiArea();
    }
}

// Widget pixels are scaled by kTwips to give the model's coordinates.
QPointF ControlPeer::ToModel(QPointF pixels) const { return pixels * kTwips; }

// The spot is the widget's center in its own coordinates, used as the point of a keyboard context
// click.
ControlPeer::Spot ControlPeer::ContextSpot() const { return {widget_, widget_->rect().center()}; }

// Only these kinds get Click raised from a left-button release in OnEvent.
bool ControlPeer::RoutesClick() const {
    switch (control_.Kind()) {
    case forms::ControlKind::Label:
    case forms::ControlKind::Image:
    case forms::ControlKind::PictureBox:
    case forms::ControlKind::Frame:
    case forms::ControlKind::Animation:
        return true;
    default:
        return false;
    }
}

// Every kind but the two below gets DblClick from a left double click.
bool ControlPeer::RoutesDblClick() const {
    switch (control_.Kind()) {
    case forms::ControlKind::CommandButton:
    case forms::ControlKind::CheckBox:
        return false;  // a double click on these is two clicks
    default:
        return true;
    }
}

namespace {

// The line edit whose caret and selection Qt tells as the control takes or leaves the focus: a
// text box's own, or an editable drop-down's.
QWidget* CaretBox(forms::ControlKind kind, QWidget* widget) {
    // Returns nullptr for other kinds and for a combo box without a line edit.
    if (kind == forms::ControlKind::TextBox) return widget;
    auto* combo = qobject_cast<QComboBox*>(widget);
    return combo ? combo->lineEdit() : nullptr;
}

}  // namespace

bool ControlPeer::OnEvent(QObject* watched, QEvent* event) {
    using forms::Control;
    Control& c = control_;
    // The subclass hook sees each event first; true swallows it.
    if (BeforeEvent(watched, event)) return true;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        // Tab and Backtab stay with Qt's focus chain, so the model gets neither KeyDown nor
        // KeyPress for them.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
        Integer code = KeyCode(*k);
        // Keys with code 0 skip KeyDown, OptionKey and the context check, but may still produce
        // KeyPress.
        if (code != 0) {
            const Integer shift = ShiftMask(k->modifiers());
            Integer left = code;
            if (!Call([&] { left = forms::input::KeyDown(c, code, shift); })) return true;
            // A KeyDown handler that zeroes the code cancels the key.
            if (left == 0) return true;
            bool taken = false;
            if (!Call([&] { taken = forms::input::OptionKey(c, left); }) || taken) return true;
            // A context key acts as a right click at the control's context spot; KeyboardMouse
            // holds that point in global coordinates so MousePosition reports it during the call.
            if (forms::input::IsContextKey(left, shift)) {
                const Spot spot = ContextSpot();
                const QPointF p = ToModel(spot.at);
                const std::optional<QPoint> old = std::exchange(KeyboardMouse(), spot.widget->mapToGlobal(spot.at));
                const bool alive = Call([&] {
                    taken = forms::input::ContextClick(c, static_cast<Single>(p.x()), static_cast<Single>(p.y()));
                });
                KeyboardMouse() = old;
                if (!alive || taken) return true;
            }
        }
        Integer ascii = KeyAscii(*k);
        if (ascii == 0) return false;
        Integer typed = ascii;
        // KeyPress may cancel with 0 or replace the character. If 'a' (97) comes back as 'A' (65),
        // "A" is inserted and the original event swallowed. An unchanged value lets Qt type it.
        if (!Call([&] { typed = forms::input::KeyPress(c, ascii); })) return true;
        if (typed == 0) return true;
        if (typed != ascii) {
            // Only the low byte of the returned value becomes the inserted character.
            char ch = static_cast<char>(typed);
            InsertText(ToQ(std::string_view(&ch, 1)));
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(event);
        Integer code = KeyCode(*k);
        // Auto-repeat releases and Tab raise no KeyUp.
        if (code == 0 || k->isAutoRepeat() || k->key() == Qt::Key_Tab) return false;
        Integer left = code;
        if (!Call([&] { left = forms::input::KeyUp(c, code, ShiftMask(k->modifiers())); })) return true;
        // The release is swallowed when the handler zeroed the code.
        return left == 0;
    }
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        QPointF p = ToModel(m->position());
        // The press reaches Qt unless the handler destroyed the peer.
        return !Call([&] {
            forms::input::MouseDown(c, MouseButton(m->button()), ShiftMask(m->modifiers()),
                                    static_cast<Single>(p.x()), static_cast<Single>(p.y()));
        });
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        QPointF p = ToModel(m->position());
        // Whether the release is inside the watched widget is computed before MouseUp runs; only
        // such a left release counts as a click.
        bool inside = watched->isWidgetType() &&
                      static_cast<QWidget*>(watched)->rect().contains(m->position().toPoint());
        if (!Call([&] {
                forms::input::MouseUp(c, MouseButton(m->button()), ShiftMask(m->modifiers()),
                                      static_cast<Single>(p.x()), static_cast<Single>(p.y()));
            }))
            return true;
        if (inside && m->button() == Qt::LeftButton && RoutesClick())
            return !Call([&] { forms::input::Click(c); });
        return false;
    }
    case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() != Qt::LeftButton || !RoutesDblClick()) return false;
        return !Call([&] { forms::input::DblClick(c); });
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        QPointF p = ToModel(m->position());
        return !Call([&] {
            forms::input::MouseMove(c, MouseButtons(m->buttons()), ShiftMask(m->modifiers()),
                                    static_cast<Single>(p.x()), static_cast<Single>(p.y()));
        });
    }
    case QEvent::Show:
        // Only the peer's own widget counts, not other widgets it watches.
        if (watched == widget_) {
            ApplyName();
            Shown();
        }
        return false;
    case QEvent::FocusOut:
        // Only the control's own widget holds its caret box's caret as the focus leaves.
        if (QWidget* box = watched == widget_ ? CaretBox(c.Kind(), widget_) : nullptr) HoldCaretWhileFocusLeaves(box);
        return false;
    case QEvent::FocusIn:
        // The name is set before the screen reader is told of the focus.
        ApplyName();  // before the screen reader hears of the focus
        if (QWidget* box = watched == widget_ ? CaretBox(c.Kind(), widget_) : nullptr) HoldCaretUntilFocusTold(box, widget_);
        // No Focus event is raised while the model itself is moving the focus, or when it already
        // records this control as focused.
        if (syncing_ || c.HasFocus()) return false;
        Call([&] { forms::input::Focus(c); });
        return false;
    default:
        return false;
    }
}

}  // namespace qtui
