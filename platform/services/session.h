#pragma once
// The end of the desktop session, and the signals that stand for it (a logout or shutdown sends
// SIGTERM, a closed terminal SIGHUP, Ctrl+C SIGINT): every window closes as the user would close
// it, so everything is saved as a close saves it.
#include <signal.h>
#include <functional>

namespace services {

// The session ends: the loaded forms unload, the first loaded first (forms::input::EndSession).
// `mayAsk` is asked, when a box or dialog would first open, whether the user may be asked now
// (AskingScope); empty, nothing opens. True when every form went; false when one stays (the user
// kept it, or a close was under way), and the session should not end.
bool EndSession(std::function<bool()> mayAsk = {});

// While it lives, SIGTERM, SIGHUP and SIGINT end the program as the end of the session does,
// without asking anything, and then `ended` runs with the signal's number (the host leaves its
// event loop). The handler only notes the signal; the event loop does the rest. A second signal
// while that runs, or before it could, ends the program at once by the signal's own default
// action. Without an event loop to watch in, the signals keep their default action.
class EndOnSignals {
public:
    explicit EndOnSignals(std::function<void(int signal)> ended);
    ~EndOnSignals();
    EndOnSignals(const EndOnSignals&) = delete;
    EndOnSignals& operator=(const EndOnSignals&) = delete;

private:
    void Received();

    std::function<void(int)> ended_;
    int pipe_[2] = {-1, -1};
    int watch_ = 0;
    struct sigaction old_[3] = {};
};

}  // namespace services
