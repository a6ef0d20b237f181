/*
 * Puts forms on Qt Widgets. Attach gives a form a FormPeer and each control its peer, runs their
 * Init, stacks the widgets and chains the Tab order; AttachControl adds one control later.
 * RunModal runs a nested event loop per form, kept in loops_ so that EndModal can quit it. Watch
 * keeps a socket notifier under a counting id for Unwatch. QtFontMetrics measures text in twips
 * through QFontMetricsF, cached per font, either on the screen or on a 1×1 image that carries a
 * printer's resolution.
 */
#include "platform/qt/backend.h"

#include <QApplication>
#include <algorithm>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSocketNotifier>

#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/qt/convert.h"
#include "platform/qt/formpeer.h"
#include "platform/qt/menus.h"
#include "platform/qt/qtui.h"

namespace qtui {

// ---- metrics ----

QtFontMetrics::QtFontMetrics(int dpi) : twipsPerPixel_(kTwips) {
    if (dpi > 0) {
        device_ = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
        // A metre is 1/0.0254 inches, so 600 dpi gives about 23622 dots per metre, which
        // QFontMetricsF reads from the image; twipsPerPixel_ becomes 1440/600 = 2.4.
        int dpm = static_cast<int>(std::lround(dpi / 0.0254));
        device_->setDotsPerMeterX(dpm);
        device_->setDotsPerMeterY(dpm);
        twipsPerPixel_ = 1440.0 / dpi;
    }
}

const QFontMetricsF& QtFontMetrics::For(const forms::Font& font) const {
    // Two Fonts equal in name, size and these four flags share one metrics object. The reference
    // returned stays valid because map nodes do not move and none is erased.
    Key key{font.Name, font.Size, font.Bold, font.Italic, font.Underline, font.Strikethrough};
    auto it = cache_.find(key);
    if (it != cache_.end()) return *it->second;
    QFont f = ToQFont(font);
    // Without a device the metrics are the screen's.
    auto fm = device_ ? std::make_unique<QFontMetricsF>(f, device_.get()) : std::make_unique<QFontMetricsF>(f);
    return *cache_.emplace(key, std::move(fm)).first->second;
}

double QtFontMetrics::TextWidth(const forms::Font& font, std::string_view text) const {
    // Pixels of the device times twips per pixel: 100 pixels at 2.4 twips per pixel gives 240
    // twips.
    return For(font).horizontalAdvance(ToQ(text)) * twipsPerPixel_;
}

double QtFontMetrics::LineHeight(const forms::Font& font) const { return For(font).lineSpacing() * twipsPerPixel_; }

double QtFontMetrics::AverageCharWidth(const forms::Font& font) const {
    Key key{font.Name, font.Size, font.Bold, font.Italic, font.Underline, font.Strikethrough};
    auto it = averages_.find(key);
    // The weighted average is worked out once per font and stored already in twips.
    if (it != averages_.end()) return it->second;
    const QFontMetricsF& fm = For(font);
    const double average = forms::WeightedAverageWidth([&](char c) { return fm.horizontalAdvance(QChar(c)); });
    return averages_.emplace(key, average * twipsPerPixel_).first->second;
}

// ---- backend ----

QtBackend::QtBackend() = default;

QtBackend::~QtBackend() {
    // Drops the override cursor that ScreenMousePointerChanged may have left set.
    if (overrideCursor_) QApplication::restoreOverrideCursor();
}

namespace {

bool Graphical(forms::ControlKind k) {
    using K = forms::ControlKind;
    return k == K::Label || k == K::Line || k == K::Shape || k == K::Image;
}

// Tab follows TabIndex; a control without TabStop takes the focus only by a click. Those come
// after the Tab stops, so a window that opens gives the focus to its first Tab stop.
void SetTabOrder(const std::vector<ControlPeer*>& peers) {
    std::vector<ControlPeer*> order;
    std::vector<QWidget*> clickOnly;
    for (ControlPeer* p : peers) {
        QWidget* w = p->Widget();
        // Widgets that never take the focus stay out of the chain and are not turned into
        // click-only ones.
        if (!w || w->focusPolicy() == Qt::NoFocus) continue;
        if (!p->control().TabStop()) {
            w->setFocusPolicy(Qt::ClickFocus);
            clickOnly.push_back(w);
        } else {
            order.push_back(p);
        }
    }
    // A stable sort keeps controls with equal TabIndex in the form's order.
    std::stable_sort(order.begin(), order.end(),
                     [](ControlPeer* a, ControlPeer* b) { return a->control().TabIndex() < b->control().TabIndex(); });
    std::vector<QWidget*> chain;
    for (ControlPeer* p : order) chain.push_back(p->Widget());
    // Click-only widgets join the end of the chain only when there is a Tab stop; with none, no
    // order is set at all.
    if (!chain.empty()) chain.insert(chain.end(), clickOnly.begin(), clickOnly.end());
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace

void QtBackend::Attach(forms::Form& form) {
    auto owned = std::make_unique<FormPeer>(form);
    FormPeer* fp = owned.get();
    form.SetPeer(std::move(owned));
    std::vector<ControlPeer*> peers;
    for (forms::Control* c : form.Controls()) {
        auto p = MakeControlPeer(*c);
        if (!p) continue;
        peers.push_back(p.get());
        c->SetPeer(std::move(p));
    }
    // Every peer is set on its control before any Init runs.
    for (ControlPeer* p : peers) p->Init();
    // The old graphical controls (labels, lines, shapes, images) lie beneath the windowed ones.
    for (auto it = peers.rbegin(); it != peers.rend(); ++it)
        if (Graphical((*it)->control().Kind()) && (*it)->Widget()) (*it)->Widget()->lower();
    // ZPosition runs after the graphical layering, so a nonzero one puts its control at the very
    // top or bottom, overriding it.
    for (ControlPeer* p : peers)
        if (p->control().ZPosition() != 0 && p->Widget()) {
            if (p->control().ZPosition() > 0) p->Widget()->raise();
            else p->Widget()->lower();
        }
    // The form peer is set up only after all its controls, then the MDI area is laid out and the
    // Tab order set.
    fp->Init();
    fp->LayoutMdiArea();
    SetTabOrder(peers);
}

void QtBackend::Prepare(forms::Form& form) {
    Attach(form);
    // Attached, then drawn off the screen when the peer is a FormPeer.
    if (auto* fp = dynamic_cast<FormPeer*>(form.peer())) fp->DrawOffScreen();
}

void QtBackend::AttachControl(forms::Control& control) {
    auto* fp = dynamic_cast<FormPeer*>(control.Parent().peer());
    if (!fp) return;
    // A menu gets no control peer of its own: the form peer builds its menus again.
    if (control.Kind() == forms::ControlKind::Menu) {
        fp->BuildMenus();
        return;
    }
    auto p = MakeControlPeer(control);
    if (!p) return;
    ControlPeer* raw = p.get();
    control.SetPeer(std::move(p));
    raw->Init();
    fp->LayoutMdiArea();
}

void QtBackend::RunModal(forms::Form& form) {
    // An unloaded or hidden form gets no loop, and the call returns at once.
    if (!form.IsLoaded() || !form.Visible()) return;
    QEventLoop loop;
    // The loop lives on this frame; EndModal finds it here and quits it, exec returns and the
    // entry is removed.
    loops_[&form] = &loop;
    loop.exec(QEventLoop::DialogExec);
    loops_.erase(&form);
}

void QtBackend::EndModal(forms::Form& form) {
    auto it = loops_.find(&form);
    if (it != loops_.end()) it->second->quit();
}

forms::Menu* QtBackend::PopupMenu(forms::Form& form, forms::Menu& menu, vb::Integer flags, vb::Single x,
                                  vb::Single y, bool hasPosition) {
    QPoint at = MousePosition();
    auto* fp = dynamic_cast<FormPeer*>(form.peer());
    // With a position, x and y are taken as twips in the client area and mapped to screen
    // coordinates; otherwise the menu opens at the mouse.
    if (hasPosition && fp && fp->ClientArea()) at = fp->ClientArea()->mapToGlobal(QPoint(Px(x), Px(y)));
    if (auto* mp = dynamic_cast<MenuPeer*>(menu.peer()); mp && mp->Submenu()) {
        // Alignment moves the left edge by the submenu's hinted width: at x 300 with width 120,
        // right-aligned opens at 180, centred at 240.
        int width = mp->Submenu()->sizeHint().width();
        if (flags & forms::vbPopupMenuRightAlign) at.rx() -= width;
        else if (flags & forms::vbPopupMenuCenterAlign) at.rx() -= width / 2;
    }
    return ExecPopup(menu, at);
}

void QtBackend::DoEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtBackend::WhenDrawn(forms::Form& form, std::function<void()> task) {
    if (auto* fp = dynamic_cast<FormPeer*>(form.peer())) fp->WhenDrawn(std::move(task));
}

forms::ScreenMetrics QtBackend::Screen() const {
    forms::ScreenMetrics m;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        m.width = static_cast<vb::Single>(Twips(s->geometry().width()));
        m.height = static_cast<vb::Single>(Twips(s->geometry().height()));
    }
    return m;
}

void QtBackend::ScreenMousePointerChanged(vb::Integer pointer) {
    // vbDefault drops the override; any other pointer replaces the current override instead of
    // stacking another, so one restore undoes it.
    if (pointer == forms::vbDefault) {
        if (overrideCursor_) QApplication::restoreOverrideCursor();
        overrideCursor_ = false;
        return;
    }
    if (overrideCursor_) QApplication::changeOverrideCursor(QCursor(CursorFor(pointer)));
    else QApplication::setOverrideCursor(QCursor(CursorFor(pointer)));
    overrideCursor_ = true;
}

void QtBackend::LastFormUnloaded() {
    if (quitWithLastForm_) QCoreApplication::quit();
}

int QtBackend::Watch(int fd, std::function<void()> ready) {
    // Ids count up from 1 and are not reused.
    auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                     [ready = std::move(ready)] { Guarded(ready); });
    watches_[++lastWatch_] = std::move(notifier);
    return lastWatch_;
}

void QtBackend::Unwatch(int id) {
    auto it = watches_.find(id);
    if (it == watches_.end()) return;
    // Disabled first, so no further activation reaches the callback before the notifier is
    // deleted.
    it->second->setEnabled(false);
    it->second.release()->deleteLater();  // it may be the one whose signal runs now
    watches_.erase(it);
}

// An MDI child's window is its parent's. A modal window stays above: the window manager keeps it
// over its owner, and it is raised again here.
void QtBackend::BringToFront(forms::Form& form) {
    auto* fp = dynamic_cast<FormPeer*>(form.peer());
    QWidget* top = fp && fp->Widget() ? fp->Widget()->window() : nullptr;
    if (!top || !top->isVisible()) return;
    // A minimised window is restored before it is raised.
    if (top->isMinimized()) top->showNormal();
    top->raise();
    top->activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != top) {
        modal->raise();
        modal->activateWindow();
    }
}

}  // namespace qtui
