// The QApplication of the GUI test program, and the helpers of platform_gui.h.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "gui/platform_gui.h"
#include "platform/forms/form.h"
#include "platform/qt/accessible_said.h"

namespace gui {

namespace {

// QApplication keeps references to argc and argv for as long as it lives, so both sit in globals
// that outlive the application made in SetUp; argv ends with a null pointer after the single
// program name.
int g_argc = 1;
char g_name[] = "test_gui";
char* g_argv[] = {g_name, nullptr};

// The handler that was installed before QuietMessages; each message that is not dropped is passed
// on to it, or printed to stderr when there was none.
QtMessageHandler g_standardHandler = nullptr;

// The offscreen platform tells about every window operation it cannot do; that is no news here.
// A window surface the platform refuses (X's shared memory for a giant one) fails the test.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Both kinds of notice are dropped unless the message is fatal, so a fatal message is never
    // swallowed.
    if (type != QtFatalMsg && (message.startsWith(QStringLiteral("This plugin does not support")) ||
                               message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR"))))
        return;
    // A refused surface is reported as a test failure and the message is still passed on below, so
    // it also shows in the log.
    if (message.contains(QStringLiteral("can't be called for size")))
        ADD_FAILURE() << "a window surface was refused: " << qPrintable(message);
    if (g_standardHandler) g_standardHandler(type, context, message);
    else fprintf(stderr, "%s\n", qPrintable(message));
}

// No window and no window surface is ever larger than all the screens together, and a surface
// once painted is never sized to nothing (which X turns into 65535 x 65535 pixels): each
// top-level widget is looked at when it shows, resizes, paints and just before it is deleted.
class SurfaceWatch : public QObject {
protected:
    // Always returns false, so the watched event still reaches the widget; the filter only looks
    // and records failures.
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t != QEvent::Show && t != QEvent::Resize && t != QEvent::Paint && t != QEvent::DeferredDelete) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow()) return false;
        QScreen* screen = QGuiApplication::primaryScreen();
        // Without a primary screen the limit falls back to 16384 x 16384 pixels.
        const QSize limit = screen ? screen->virtualSize() : QSize(1 << 14, 1 << 14);
        auto tooBig = [&](QSize s) { return s.width() > limit.width() || s.height() > limit.height(); };
        // Unnamed windows are reported by their class name.
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        // The window size is not checked on deletion; only its surface is, below.
        if (t != QEvent::DeferredDelete && tooBig(w->size()))
            ADD_FAILURE() << "window " << qPrintable(name) << " is " << w->width() << " x " << w->height()
                          << " pixels, larger than the screen";
        QBackingStore* store = w->backingStore();
        const QSize s = store ? store->size() : QSize();
        if (store && s.isValid() && tooBig(s))
            ADD_FAILURE() << "the surface of window " << qPrintable(name) << " is " << s.width() << " x " << s.height();
        // A window counts as painted only if its stored QPointer still points at it; if a widget
        // died without a deferred delete and a new one got the same address, the stored pointer is
        // null and the new widget is not taken for the old one.
        auto seen = painted_.find(w);
        const bool wasPainted = seen != painted_.end() && seen->second == w;
        if (t == QEvent::DeferredDelete) {
            // A once-recorded window whose surface size has become invalid by the time it is
            // deleted fails the test.
            if (wasPainted && store && !s.isValid())
                ADD_FAILURE() << "the surface of window " << qPrintable(name) << " was sized to nothing";
            painted_.erase(w);
        } else if (store && s.isValid()) {
            // Show and resize events with a valid surface size also record the window, not only
            // paint events.
            painted_[w] = w;
        }
        return false;
    }

private:
    // Keyed by address, so every window has at most one entry; entries are erased when the window
    // is deleted.
    std::map<QWidget*, QPointer<QWidget>> painted_;  // a null pointer: gone, the address reused
};

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Installed before QApplication is built, so notices printed while the platform plugin
        // starts up are filtered too.
        g_standardHandler = qInstallMessageHandler(QuietMessages);
        app_ = std::make_unique<QApplication>(g_argc, g_argv);
        // Tests close windows freely; without this, closing the last one would quit the
        // application.
        QApplication::setQuitOnLastWindowClosed(false);
        // A filter on the application sees the events of every object, so each top-level widget is
        // watched without registering it.
        app_->installEventFilter(&watch_);
    }
    void TearDown() override {
        // The forms are reset and the posted deletions pumped before the QApplication is
        // destroyed, so their widgets go first.
        forms::ResetApplication();
        Pump();
        app_.reset();
    }

private:
    std::unique_ptr<QApplication> app_;
    SurfaceWatch watch_;
};

// Registered during static initialisation; Google Test takes ownership of the environment and runs
// SetUp before the first test.
[[maybe_unused]] ::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Polls until `find` yields a widget, then acts on it (at most a few seconds).
void WhenFound(std::function<QWidget*()> find, std::function<void(QWidget*)> act) {
    // The timer and the polling function live in shared pointers because every queued single-shot
    // timer holds a copy of them after WhenFound returns.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [find, act, timer, poll] {
        if (QWidget* w = find()) {
            act(w);
            *poll = nullptr;
            return;
        }
        // After 5000 ms without a match the test fails and polling stops; otherwise it retries
        // every 10 ms.
        if (timer->elapsed() > 5000) {
            ADD_FAILURE() << "no window opened";
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(10, [poll] {
            if (*poll) (*poll)();
        });
    };
    // The first poll is queued rather than run, so a window opened by the caller's next call can
    // be found once the event loop runs.
    QTimer::singleShot(0, [poll] {
        if (*poll) (*poll)();
    });
}

}  // namespace

void Pump(int milliseconds) {
    QElapsedTimer t;
    t.start();
    // A do-while loop makes even Pump(0) process events once.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Objects released with deleteLater are delivered their deletion here, so they are gone
        // when the pump returns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (t.elapsed() < milliseconds);
}

std::vector<std::string> Said(QWidget* window, const std::function<void()>& act, int milliseconds) {
    std::vector<std::string> said;
    if (window) QApplication::setActiveWindow(window);
    // Only notifications being shown are collected; the listener captures said by reference, so it
    // is removed before the function returns.
    qtui::ListenAccessible([&](QAccessibleEvent& e) {
        if (e.type() == QAccessible::ObjectShow && e.accessibleInterface()->role() == QAccessible::Notification)
            said.push_back(e.accessibleInterface()->text(QAccessible::Name).toStdString());
    });
    act();
    Pump(milliseconds);
    qtui::ListenAccessible(nullptr);
    return said;
}

bool PumpUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        // Gives up with false once more than the given milliseconds have passed and done still
        // says no.
        if (t.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A short sleep keeps the loop from spinning while waiting on other threads or the window
        // system.
        QThread::msleep(5);
    }
    return true;
}

std::string ScreenshotPath(const std::string& name) {
    const std::filesystem::path folder = BuildDir() / "screenshots";
    std::error_code ec;
    // Failure to create the folder is ignored through the error code; the path is returned either
    // way.
    std::filesystem::create_directories(folder, ec);
    return (folder / (name + ".png")).string();
}

void WhenModal(std::function<void(QWidget*)> act) {
    WhenFound([] { return QApplication::activeModalWidget(); }, std::move(act));
}

void WhenModal(std::function<bool(QWidget*)> which, std::function<void(QWidget*)> act) {
    WhenFound(
        [which] {
            QWidget* w = QApplication::activeModalWidget();
            // The modal widget is handed on only when the caller's test accepts it; otherwise
            // polling goes on.
            return w && which(w) ? w : nullptr;
        },
        std::move(act));
}

void WhenPopup(std::function<void(QWidget*)> act) {
    WhenFound(
        [] {
            QWidget* w = QApplication::activePopupWidget();
            // An active popup that is not yet visible is not passed on.
            return w && w->isVisible() ? w : nullptr;
        },
        std::move(act));
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // An open popup takes the keys before the widget with the focus, as a menu does.
    QWidget* to = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
    // ASSERT_NE returns from this void function on failure, so no key is sent to a null widget.
    ASSERT_NE(to, nullptr) << "nothing has the focus";
    QTest::keyClick(to, key, modifiers);
}

void AltAlone() {
    QWidget* to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr) << "nothing has the focus";
    QTest::keyPress(to, Qt::Key_Alt, Qt::AltModifier);
    // The release goes to whatever holds the focus after the press, since a lone Alt may move it
    // to the menu bar.
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
}

QString Highlighted(const QMenuBar* bar) {
    // Empty unless the bar itself has the focus and some menu title is active.
    return bar->hasFocus() && bar->activeAction() ? bar->activeAction()->text() : QString();
}

QString OpenMenu() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Empty when no popup is open or the popup is not a QMenu.
    return menu ? menu->title() : QString();
}

}  // namespace gui
