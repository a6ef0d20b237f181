#include "platform/qt/desktop.h"

#include <canberra.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QUrl>
#include <chrono>
#include <cstdio>
#include <map>
#include <cstdlib>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "platform/core/text.h"
#include "platform/files/locations.h"
#include "platform/forms/form.h"
#include "platform/qt/accessible_said.h"
#include "platform/qt/convert.h"
#include "platform/qt/help.h"
#include "platform/qt/peer.h"
#include "platform/services/library.h"

namespace qtui {

namespace {

// Declared ahead because the destructor uses it; defined after LoadCanberra.
const CanberraApi& Canberra();

// The registered desktop, or null; set by the constructor and cleared by the destructor only while
// it still points to that object.
QtDesktop* g_desktop = nullptr;

bool HasScheme(const std::string& s) {
    for (const char* scheme : {"http:", "https:", "mailto:", "ftp:", "file:"}) {
        std::size_t n = std::char_traits<char>::length(scheme);
        if (s.size() >= n && vb::LCase(s.substr(0, n)) == scheme) return true;
    }
    return false;
}

// The first that loads wins: the icon's own file, then the application's window icon, then the
// style's computer icon.
QIcon IconFor(const services::TrayIcon& icon) {
    if (!icon.icon.empty()) {
        QIcon i(ToQ(icon.icon));
        if (!i.isNull()) return i;
    }
    if (!QApplication::windowIcon().isNull()) return QApplication::windowIcon();
    return QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
}

}  // namespace

// Both do nothing without a registered desktop.
bool TrayStandInActive() { return g_desktop && g_desktop->StandInActive(); }

void RestoreFromTrayStandIn() {
    if (g_desktop) g_desktop->RestoreFromStandIn();
}

// By default the no-tray hook shows the notice window; TrayAdd checks the hook for emptiness
// before calling it.
QtDesktop::QtDesktop() : noTrayNotice_([this] { ShowNoTrayNotice(); }) { g_desktop = this; }

// Deletes icons still waiting on deleteLater (those already gone read as null, whose delete does
// nothing), the help window and notice if they remain, and the sound context only if one was made,
// so Canberra() is reached only after the library was loaded for it.
QtDesktop::~QtDesktop() {
    if (g_desktop == this) g_desktop = nullptr;
    for (const QPointer<QSystemTrayIcon>& icon : leaving_) delete icon.data();
    if (help_) delete help_.data();
    if (notice_) delete notice_.data();
    if (sound_) Canberra().context_destroy(sound_);
}

// A target without one of the known schemes is a file path, made absolute against the current
// directory. False for an invalid URL or when the desktop could not open it.
bool QtDesktop::Open(const std::string& target) {
    QUrl url = HasScheme(target) ? QUrl(ToQ(target)) : QUrl::fromLocalFile(QFileInfo(ToQ(target)).absoluteFilePath());
    return url.isValid() && QDesktopServices::openUrl(url);
}

// The file's MIME type, xdg-mime's default desktop id for it (waiting at most 3 seconds), that
// id's entry in the applications directories, and the first Exec= line there. The command's first
// word is looked up on PATH, or taken as it is when it is itself an executable file: "Exec=viewer
// %U" gives viewer's full path. Each failed step gives nullopt.
std::optional<std::string> QtDesktop::DefaultApplication(const std::string& file) {
    QString mime = QMimeDatabase().mimeTypeForFile(ToQ(file)).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mime});
    if (!query.waitForFinished(3000) || query.exitCode() != 0) return std::nullopt;
    QString desktopId = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    if (desktopId.isEmpty()) return std::nullopt;
    QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
    QFile f(entry);
    if (entry.isEmpty() || !f.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    while (!f.atEnd()) {
        QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (!line.startsWith(QStringLiteral("Exec="))) continue;
        QStringList parts = QProcess::splitCommand(line.mid(5));
        if (parts.isEmpty()) return std::nullopt;
        QString program = QStandardPaths::findExecutable(parts.first());
        if (program.isEmpty() && QFileInfo(parts.first()).isExecutable()) program = parts.first();
        if (program.isEmpty()) return std::nullopt;
        return FromQ(program);
    }
    return std::nullopt;
}

// argv[0] is the program, the rest its arguments. 0 for an empty argv or a failed start; otherwise
// the pid, or 1 when no positive pid came back, so a success is never 0.
long QtDesktop::Start(const std::vector<std::string>& argv) {
    if (argv.empty()) return 0;
    QStringList args;
    for (std::size_t i = 1; i < argv.size(); ++i) args << ToQ(argv[i]);
    qint64 pid = 0;
    if (!QProcess::startDetached(ToQ(argv[0]), args, QString(), &pid)) return 0;
    return pid > 0 ? static_cast<long>(pid) : 1;
}

// Builds candidate paths in order and returns the first regular file, or "" when none is found and
// for HELP_QUIT. A context request with data 42 looks for "42.html", others for "index.html".
// HelpTopic's path comes first; then, under the help folder of the current directory and then of
// the application's path, the help file's stem folder before the help folder itself. Backslashes
// become slashes first, so "docs\Guide.hlp" gives stem "Guide" and help/Guide/42.html.
std::string FindHelpPage(const services::HelpRequest& request) {
    namespace fs = std::filesystem;
    if (request.command == services::HELP_QUIT) return {};
    std::string page = request.command == services::HELP_CONTEXT ? std::to_string(request.data) + ".html" : "index.html";
    std::vector<fs::path> candidates;
    if (std::string beside = services::HelpTopic(request); !beside.empty()) candidates.emplace_back(beside);
    std::string name = request.helpFile;
    for (char& c : name)
        if (c == '\\') c = '/';
    std::string stem = fs::path(name).stem().string();
    std::vector<fs::path> roots{files::CurrentDirectory() / "help"};
    if (!forms::App().Path().empty()) roots.push_back(fs::path(forms::App().Path()) / "help");
    for (const fs::path& root : roots) {
        if (!stem.empty()) candidates.push_back(root / stem / page);
        candidates.push_back(root / page);
    }
    // The error_code form of is_regular_file does not throw; a candidate it cannot check counts as
    // absent.
    std::error_code ec;
    for (const fs::path& c : candidates)
        if (fs::is_regular_file(c, ec)) return c.string();
    return {};
}

// HELP_QUIT only closes an open window. Otherwise the window is made on first use, and a page not
// found shows the missing notice with the context number, or -1 for other commands.
void QtDesktop::ShowHelp(const services::HelpRequest& request) {
    if (request.command == services::HELP_QUIT) {
        if (help_) help_->close();
        return;
    }
    if (!help_) help_ = new HelpWindow;
    std::string page = FindHelpPage(request);
    if (page.empty()) help_->ShowMissing(request.command == services::HELP_CONTEXT ? request.data : -1);
    else help_->ShowPage(page);
    // A keyword search with no keyword opens the search, as the old help program did.
    if (request.command == services::HELP_PARTIALKEY) help_->StartSearch();
    help_->Present();
}

bool QtDesktop::TrayAdd(const services::TrayIcon& icon) {
    if (!(hasTray_ ? hasTray_() : QSystemTrayIcon::isSystemTrayAvailable())) {
        // The task bar stands in: a window hidden now is minimized there instead. Each time, the
        // user is told, since a bare desktop may have no task bar to find it in either.
        const bool told = !standIns_.empty();
        standIns_[icon.id] = icon;
        if (!told && noTrayNotice_) noTrayNotice_();
        return true;
    }
    auto tray = std::make_unique<QSystemTrayIcon>(IconFor(icon));
    tray->setToolTip(ToQ(services::TrayTipText(icon.tip)));
    int id = icon.id;
    // The callback is looked up by id at each activation, so one replaced by TrayModify takes
    // effect on the next click; reasons other than the four mapped are ignored. TrayMessages may
    // give several messages for one activation, each passed in turn through Guarded.
    QObject::connect(tray.get(), &QSystemTrayIcon::activated, tray.get(), [this, id](QSystemTrayIcon::ActivationReason reason) {
        services::TrayActivation a;
        switch (reason) {
        case QSystemTrayIcon::Trigger: a = services::TrayActivation::Click; break;
        case QSystemTrayIcon::DoubleClick: a = services::TrayActivation::DoubleClick; break;
        case QSystemTrayIcon::Context: a = services::TrayActivation::Context; break;
        case QSystemTrayIcon::MiddleClick: a = services::TrayActivation::MiddleClick; break;
        default: return;
        }
        auto it = callbacks_.find(id);
        if (it == callbacks_.end()) return;
        auto cb = it->second;  // a copy: the callback may delete the icon
        for (int message : services::TrayMessages(a))
            if (cb) Guarded([&] { cb(message); });
    });
    tray->show();
    // A notice shows as a balloon titled with the application's title.
    if (!icon.notice.empty()) {
        const std::string& title = forms::App().Title();
        tray->showMessage(ToQ(title), ToQ(icon.notice), QSystemTrayIcon::Information);
        // The window that goes to the tray is the one the user was in.
        Announce(QApplication::activeWindow(), ToQ(icon.notice), true);
    }
    // Stored by id; a second TrayAdd with the same id replaces both, and the old icon is destroyed
    // with its unique_ptr.
    callbacks_[id] = icon.callback;
    icons_[id] = std::move(tray);
    return true;
}

bool QtDesktop::TrayModify(const services::TrayIcon& icon) {
    if (auto s = standIns_.find(icon.id); s != standIns_.end()) {
        s->second = icon;
        return false;
    }
    auto it = icons_.find(icon.id);
    if (it == icons_.end()) return false;
    it->second->setIcon(IconFor(icon));
    it->second->setToolTip(ToQ(services::TrayTipText(icon.tip)));
    callbacks_[icon.id] = icon.callback;
    return true;
}

bool QtDesktop::TrayDelete(int id) {
    if (standIns_.erase(id) > 0) {
        if (standIns_.empty() && notice_) notice_->close();  // the window is back: nothing to tell
        return false;
    }
    auto it = icons_.find(id);
    if (it == icons_.end()) return false;
    // Not hidden here: on X11 hiding deletes the icon's window at once, and that window may be
    // delivering the very click that removes the icon (a menu chosen from it). Deleted once the
    // event loop is back, it goes from the tray then, after that click.
    QSystemTrayIcon* icon = it->second.release();
    icons_.erase(it);
    callbacks_.erase(id);
    // Entries for icons already deleted are pruned first, so leaving_ keeps only those still
    // waiting; the destructor deletes those should the loop not come back.
    std::erase_if(leaving_, [](const QPointer<QSystemTrayIcon>& p) { return p.isNull(); });
    leaving_.emplace_back(icon);
    icon->deleteLater();
    return true;
}

QSystemTrayIcon* QtDesktop::TrayIcon(int id) const {
    auto it = icons_.find(id);
    return it == icons_.end() ? nullptr : it->second.get();
}

// Its own window, owned by none: the window that goes to the task bar takes no notice with it (a
// window manager minimizes a window's dialogs together with it). Its button is the way back.
void QtDesktop::ShowNoTrayNotice() {
    // A second call brings the open notice forward instead of making another. WA_DeleteOnClose
    // frees the window on close and the guarded notice_ then reads null, so the next call builds
    // it afresh.
    if (notice_) {
        notice_->raise();
        return;
    }
    const std::string& title = forms::App().Title();
    auto* box = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(ToQ(title.empty() ? std::string("Notification area") : title));
    auto* icon = new QLabel(box);
    // Drawn at the style's message-box icon size, as a message box would show it.
    const int side = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
    icon->setPixmap(box->style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, box).pixmap(side, side));
    auto* text = new QLabel(QStringLiteral("This desktop has no notification area (system tray), so the window is "
                                           "minimized instead. Restore it from the task bar or the window list, or "
                                           "with the button below."),
                            box);
    text->setWordWrap(true);
    text->setMinimumWidth(320);
    auto* buttons = new QDialogButtonBox(box);
    QPushButton* back = buttons->addButton(QStringLiteral("&Show the window"), QDialogButtonBox::AcceptRole);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    // The default button, so Enter restores the window.
    back->setDefault(true);
    QObject::connect(back, &QPushButton::clicked, box, [this, box] {
        box->close();
        RestoreFromStandIn();
    });
    QObject::connect(ok, &QPushButton::clicked, box, &QWidget::close);
    // Not a dialog, so Escape is no Cancel here by itself; it closes the notice as "OK" does.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), box), &QShortcut::activated, box, &QWidget::close);
    auto* grid = new QGridLayout(box);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addWidget(text, 0, 1);
    grid->addWidget(buttons, 1, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    box->adjustSize();
    // Centred on the primary screen's available area; with no screen it stays where the window
    // system puts it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        box->move(screen->availableGeometry().center() - QPoint(box->width() / 2, box->height() / 2));
    notice_ = box;
    box->show();
    Announce(text, text->text(), true);  // with the window it stands for gone from sight
}

void QtDesktop::RestoreFromStandIn() {
    if (standIns_.empty()) return;
    auto callback = standIns_.begin()->second.callback;
    if (!callback) return;
    for (int message : services::TrayMessages(services::TrayActivation::DoubleClick))
        Guarded([&] { callback(message); });
}

namespace {

// Shared by the thread waiting in PlaySound and the library's finish callback; finished is guarded
// by m.
struct Playback {
    std::mutex m;
    std::condition_variable done;
    bool finished = false;
};

// userdata is the heap shared_ptr PlaySound made for this sound; deleting it drops the callback's
// share, so the Playback lives while either side holds one. The flag is set under the lock and
// waiters are woken after it is released.
void Finished(ca_context*, uint32_t, int, void* userdata) {
    auto* holder = static_cast<std::shared_ptr<Playback>*>(userdata);
    {
        std::lock_guard<std::mutex> lock((*holder)->m);
        (*holder)->finished = true;
    }
    (*holder)->done.notify_all();
    delete holder;
}

}  // namespace

namespace {

// A sound server or a sound card is there; without one the sound libraries only complain.
bool SoundOutputExists() {
    namespace fs = std::filesystem;
    // Checked in order: a PULSE_SERVER setting, a PulseAudio or PipeWire socket in the runtime
    // directory, then the first ALSA control device. The error_code forms make a path that cannot
    // be checked count as absent.
    std::error_code ec;
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        if (fs::exists(fs::path(runtime) / "pulse" / "native", ec) || fs::exists(fs::path(runtime) / "pipewire-0", ec))
            return true;
    }
    return fs::exists("/dev/snd/controlC0", ec);
}

}  // namespace

// Opens a library once per soname, under a mutex. A failed load is not cached, so it is tried
// again on the next call, with the loader's error put in why when asked. Symbols come back in the
// listed order and fill the struct in that order. Returned pointers stay valid, as std::map never
// moves its entries.
const CanberraApi* LoadCanberra(const std::string& soname, std::string* why) {
    static std::mutex m;
    static std::map<std::string, CanberraApi> loaded;
    std::lock_guard lock(m);
    if (auto it = loaded.find(soname); it != loaded.end()) return &it->second;
    const services::LibrarySymbols lib = services::LoadLibrarySymbols(
        soname, {"ca_context_create", "ca_context_destroy", "ca_context_change_props", "ca_context_play_full",
                 "ca_proplist_create", "ca_proplist_sets", "ca_proplist_destroy"});
    if (!lib.ok()) {
        if (why) *why = lib.error;
        return nullptr;
    }
    using services::As;
    const auto& f = lib.symbols;
    const CanberraApi api{As<decltype(CanberraApi::context_create)>(f[0]),
                          As<decltype(CanberraApi::context_destroy)>(f[1]),
                          As<decltype(CanberraApi::context_change_props)>(f[2]),
                          As<decltype(CanberraApi::context_play_full)>(f[3]),
                          As<decltype(CanberraApi::proplist_create)>(f[4]),
                          As<decltype(CanberraApi::proplist_sets)>(f[5]),
                          As<decltype(CanberraApi::proplist_destroy)>(f[6])};
    return &loaded.emplace(soname, api).first->second;
}

namespace {

// The sound library every desktop uses, opened on the first sound. Only called once a context
// exists, so it is loaded then.
const CanberraApi& Canberra() { return *LoadCanberra(kCanberraLibrary, nullptr); }

}  // namespace

// False when the file is missing, no sound output is found, the library does not load, or the
// context or playback fails; a load failure is printed once per process. The context is made on
// the first sound and named after the application's title, or "program" when there is none.
bool QtDesktop::PlaySound(const std::string& path, bool wait) {
    if (!QFileInfo(ToQ(path)).isFile() || !SoundOutputExists()) return false;
    std::string why;
    const CanberraApi* ca = LoadCanberra(kCanberraLibrary, &why);
    if (!ca) {
        // Said once: the sound is simply not heard, as without a sound device.
        static std::once_flag told;
        std::call_once(told, [&] { std::fprintf(stderr, "No sound: %s\n", why.c_str()); });
        return false;
    }
    if (!sound_) {
        if (ca->context_create(&sound_) != CA_SUCCESS) {
            sound_ = nullptr;
            return false;
        }
        std::string app = forms::App().Title().empty() ? "program" : vb::ToUtf8(forms::App().Title());
        ca->context_change_props(sound_, CA_PROP_APPLICATION_NAME, app.c_str(), nullptr);
    }
    QByteArray file = QFileInfo(ToQ(path)).absoluteFilePath().toUtf8();
    ca_proplist* props = nullptr;
    if (ca->proplist_create(&props) != CA_SUCCESS) return false;
    ca->proplist_sets(props, CA_PROP_MEDIA_FILENAME, file.constData());
    // Asks the library not to cache this sample.
    ca->proplist_sets(props, CA_PROP_CANBERRA_CACHE_CONTROL, "never");
    auto playback = std::make_shared<Playback>();
    auto* holder = new std::shared_ptr<Playback>(playback);
    int rc = ca->context_play_full(sound_, 1, props, Finished, holder);
    ca->proplist_destroy(props);
    if (rc != CA_SUCCESS) {
        delete holder;  // no callback comes for a sound that did not start
        return false;
    }
    // With wait, blocks until the finish callback or 60 seconds, whichever comes first; a sound
    // still playing after that still returns true.
    if (wait) {
        std::unique_lock<std::mutex> lock(playback->m);
        playback->done.wait_for(lock, std::chrono::seconds(60), [&] { return playback->finished; });
    }
    return true;
}

}  // namespace qtui
