// What a screen reader is told when a value or a result changes: results said as they appear, a
// page's instructions as it comes to the front, a list's chosen item as it takes the focus.
#include "platform/qt/accessible_said.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <utility>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/qt/accessible_controls.h"
#include "platform/qt/peer.h"
#include "platform/qt/qtui.h"

namespace qtui {

namespace {

std::function<void(QAccessibleEvent&)>& Listener() {
    static std::function<void(QAccessibleEvent&)> listener;
    return listener;
}

// What is said at once, as a notification of a status line of the window: Orca speaks a status
// line's notification as it shows, by its name alone. (Qt 6.4 has no announcement event, and
// gives Orca no text with a new name or description.)
class Spoken : public QAccessibleInterface {
public:
    Spoken(QWidget* window, QString text, QAccessibleInterface* line)
        : window_(window), text_(std::move(text)), line_(line) {}

    bool isValid() const override { return window_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    // The line hangs from the application, not the window: a reader would read a dialog it finds
    // among the notice's ancestors again, text and all.
    QAccessibleInterface* parent() const override { return line_ ? line_ : QAccessible::queryAccessibleInterface(qApp); }
    QAccessibleInterface* child(int index) const override { return index == 0 ? notice_ : nullptr; }
    int childCount() const override { return notice_ ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override { return child && child == notice_ ? 0 : -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return window_ ? window_->geometry() : QRect(); }
    QAccessible::Role role() const override { return line_ ? QAccessible::Notification : QAccessible::StatusBar; }
    QAccessible::State state() const override { return {}; }

    QAccessibleInterface* notice_ = nullptr;  // the line's

private:
    QPointer<QWidget> window_;
    QString text_;
    QAccessibleInterface* line_;
};

struct Pending {
    QPointer<QWidget> from;
    QString text;
    bool evenAway = false;
};

std::vector<Pending>& PendingAnnouncements() {
    static std::vector<Pending> pending;
    return pending;
}

// Those said last stay a while: the reader asks for their text after the event.
void KeepSaid(QAccessible::Id line, QAccessible::Id notice) {
    static std::deque<std::pair<QAccessible::Id, QAccessible::Id>> said;
    said.emplace_back(line, notice);
    if (said.size() <= 8) return;
    QAccessible::deleteAccessibleInterface(said.front().second);
    QAccessible::deleteAccessibleInterface(said.front().first);
    said.pop_front();
}

void Say(QWidget* window, const QString& text) {
    auto* line = new Spoken(window, QString(), nullptr);
    auto* notice = new Spoken(window, text, line);
    line->notice_ = notice;
    KeepSaid(QAccessible::registerAccessibleInterface(line), QAccessible::registerAccessibleInterface(notice));
    QAccessibleEvent event(notice, QAccessible::ObjectShow);
    Tell(event);
}

// A text for a window that is not yet, or not yet again, the active one while none of the program
// is, or only one that has just closed (a message box or dialog over it), or for a modal window
// that is opening: said when the window comes to the front, after its focus, unless that takes
// longer than a moment.
class SayWhenActive : public QObject {
public:
    SayWhenActive(QWidget* window, QString text) : QObject(window), text_(std::move(text)) {
        window->installEventFilter(this);
        QTimer::singleShot(2000, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate) return false;
        auto* window = static_cast<QWidget*>(watched);
        QTimer::singleShot(0, window, [window, text = text_] {
            if (window->isActiveWindow()) Say(window, text);
        });
        deleteLater();
        return false;
    }

private:
    QString text_;
};

// Whether the widget stands on a page that another one covers.
bool OnCoveredPage(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* page = qobject_cast<const ReaderCanvas*>(w); page && page->control && page->control->Covered()) return true;
    return false;
}

// Said once the handler that changed the controls has run: a control's last text only, and only
// where the user is or is about to be, in the active window or a modal one opening, and not on a
// page another covers.
void SayPending() {
    std::vector<Pending> pending = std::move(PendingAnnouncements());
    PendingAnnouncements().clear();
    for (const Pending& p : pending) {
        if (p.from && p.evenAway) Say(p.from->window(), p.text);
        if (!p.from || p.evenAway || !p.from->isVisible() || OnCoveredPage(p.from)) continue;
        QWidget* window = p.from->window();
        const QWidget* active = QApplication::activeWindow();
        if (window->isActiveWindow()) Say(window, p.text);
        else if (!active || !active->isVisible() || window == QApplication::activeModalWidget())
            new SayWhenActive(window, p.text);
    }
}

}  // namespace

bool ReaderListening() { return QAccessible::isActive() || Listener(); }

void Tell(QAccessibleEvent& event) {
    QAccessible::updateAccessibility(&event);
    if (Listener()) Listener()(event);
}

void CoverChanged(const forms::Control& container) {
    if (!container.IsContainer() || !ReaderListening()) return;
    QAccessible::State invisible;
    invisible.invisible = true;
    for (const forms::Control* c : container.Parent().Controls()) {
        if (c == &container || c->Kind() != forms::ControlKind::PictureBox) continue;
        if (auto* w = qobject_cast<ReaderCanvas*>(WidgetOf(*c))) {
            QAccessibleStateChangeEvent event(w, invisible);
            Tell(event);
        }
    }
    // A page raised or shown (a wizard's next step) says its labels that are said as they appear,
    // its instructions, unless another covers it by the time they are said.
    if (container.Kind() != forms::ControlKind::PictureBox) return;
    for (const forms::Control* c : container.Parent().Controls()) {
        if (c->Container() != &container || c->Kind() != forms::ControlKind::Label || !c->Announced()) continue;
        if (auto* label = qobject_cast<QLabel*>(WidgetOf(*c))) Announce(label, label->text());
    }
}

void ListenAccessible(std::function<void(QAccessibleEvent&)> listener) { Listener() = std::move(listener); }

void TellNewName(QWidget* w) {
    if (Listener()) {
        QAccessibleEvent event(w, QAccessible::NameChanged);
        Listener()(event);
    }
    if (auto* canvas = qobject_cast<ReaderCanvas*>(w)) canvas->AnnounceChosen();
}

void Announce(QWidget* from, const QString& text, bool evenAway) {
    const QString said = text.simplified();
    if (!from || said.isEmpty() || !ReaderListening()) return;
    std::vector<Pending>& pending = PendingAnnouncements();
    if (pending.empty()) QTimer::singleShot(0, qApp, &SayPending);
    for (Pending& p : pending)
        if (p.from == from) {
            p.text = said;
            p.evenAway = evenAway;
            return;
        }
    pending.push_back({from, said, evenAway});
}

void TellCurrentItemOnFocus(QAbstractItemView* view) {
    if (!ReaderListening()) return;
    QTimer::singleShot(0, view, [view] {  // after Qt has told the focus of the view
        const QModelIndex current = view->currentIndex();
        if (!view->hasFocus() || !current.isValid()) return;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
        if (QAccessibleInterface* item = table ? table->cellAt(current.row(), current.column()) : nullptr) {
            QAccessibleEvent event(item, QAccessible::Focus);
            Tell(event);
        }
    });
}

}  // namespace qtui
