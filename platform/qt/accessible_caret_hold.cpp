// The caret and selection a text box tells while the focus moves to or from it, held back until
// Qt has told the focus.
#include "platform/qt/accessible_caret_hold.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/qt/accessible_said.h"

namespace qtui {

namespace {

// While the focus moves from or to a text box: the caret and selection events of the box taking
// it are dropped until Qt has told of its focus, the reader then reads the box's text and caret as
// it finds them; those of the box losing it (its selection cleared) until Qt has told of any
// focus, as the reader would speak them as the focused box's "Text unselected".
struct FocusHold {
    QPointer<QObject> box, owner, leaving;  // owner: the widget whose focus Qt tells for the box
    QAccessible::UpdateHandler previous = nullptr;
    bool on = false;
};

FocusHold& Hold() {
    static FocusHold hold;
    return hold;
}

void EndHold() {
    FocusHold& h = Hold();
    if (!h.on) return;
    h.on = false;
    h.box = h.owner = h.leaving = nullptr;
    QAccessible::installUpdateHandler(h.previous);
}

void HeldUpdate(QAccessibleEvent* event) {
    FocusHold& h = Hold();
    const QAccessible::Event type = event->type();
    QObject* from = event->object();
    if (from && (from == h.box || from == h.leaving) &&
        (type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged))
        return;
    if (h.previous) {
        h.previous(event);
    } else if (type != QAccessible::TableModelChanged) {  // on to the desktop's bridge, as with no handler
        // (Qt handled a table's model change before it came here: sent again, it would twice.)
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(event);
        if (h.on) QAccessible::installUpdateHandler(&HeldUpdate);
    }
    if (type != QAccessible::Focus) return;
    h.leaving = nullptr;
    if (from && from == h.owner) h.box = h.owner = nullptr;
    if (!h.box) EndHold();
}

FocusHold* StartHold() {
    if (!ReaderListening()) return nullptr;
    FocusHold& h = Hold();
    if (!h.on) {
        h.previous = QAccessible::installUpdateHandler(&HeldUpdate);
        h.on = true;
        QTimer::singleShot(0, qApp, &EndHold);  // whatever comes, for this turn only
    }
    return &h;
}

}  // namespace

void HoldCaretUntilFocusTold(QWidget* box, QWidget* owner) {
    if (FocusHold* h = StartHold()) {
        h->box = box;
        h->owner = owner ? owner : box;
    }
}

void HoldCaretWhileFocusLeaves(QWidget* box) {
    if (FocusHold* h = StartHold()) h->leaving = box;
}

}  // namespace qtui
