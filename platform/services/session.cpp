#include "platform/services/session.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

#include "platform/forms/backend.h"
#include "platform/forms/input.h"
#include "platform/services/dialogs.h"

namespace services {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

volatile std::sig_atomic_t g_received = 0;
volatile std::sig_atomic_t g_writeEnd = -1;

// Only what is safe in a handler: note the first signal for the event loop; let a later one
// take its default action once this handler returns (it is blocked until then).
extern "C" void NoteSignal(int signo) {
    if (g_received != 0) {
        std::signal(signo, SIG_DFL);
        std::raise(signo);
        return;
    }
    g_received = signo;
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signo);
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &byte, 1);
    errno = saved;
}

}  // namespace

bool EndSession(std::function<bool()> mayAsk) {
    AskingScope asking(std::move(mayAsk));
    return forms::input::EndSession();
}

EndOnSignals::EndOnSignals(std::function<void(int)> ended) : ended_(std::move(ended)) {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    watch_ = forms::backend().Watch(pipe_[0], [this] { Received(); });
    if (watch_ == 0) return;
    g_received = 0;
    g_writeEnd = pipe_[1];
    struct sigaction action = {};
    action.sa_handler = NoteSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals) sigaddset(&action.sa_mask, s);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], nullptr, &old_[i]);
        // A signal ignored by whoever started the program (nohup, a background job) stays ignored.
        if (old_[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
    }
}

EndOnSignals::~EndOnSignals() {
    if (watch_ != 0) {
        for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &old_[i], nullptr);
        g_writeEnd = -1;
        forms::backend().Unwatch(watch_);
    }
    for (int fd : pipe_)
        if (fd >= 0) ::close(fd);
}

void EndOnSignals::Received() {
    unsigned char byte = 0;
    if (::read(pipe_[0], &byte, 1) != 1) return;
    EndSession();
    if (ended_) ended_(byte);
}

}  // namespace services
