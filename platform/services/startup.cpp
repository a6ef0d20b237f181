/*
 * Starts a program on the current folder as its data folder. StartOnDataFolder takes the folder's
 * instance lock. When the lock is free, it clears leftover saves. When another instance holds it,
 * it asks that instance through a call to show itself, and shows a message when no answer comes.
 * FolderDoor is the holder's side: it answers those calls from the event loop.
 */
#include "platform/services/startup.h"

#include <chrono>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/files/locations.h"
#include "platform/files/safesave.h"
#include "platform/forms/backend.h"
#include "platform/services/dialogs.h"

namespace services {

namespace {

// How long a second start waits for the running instance to take its call and answer: it answers
// from its event loop at once, unless something holds that up.
constexpr std::chrono::milliseconds kAnswerWait{2000};

}  // namespace

FolderStart StartOnDataFolder(std::string_view lockName, std::string_view product, std::string_view title,
                              const std::vector<std::string>& stores,
                              const std::vector<std::filesystem::path>& profiles) {
    files::IgnoreFileSizeSignal();
    const auto folder = files::CurrentDirectory();
    FolderStart start;
    start.lock = std::make_unique<files::InstanceLock>(folder, lockName);
    // A second instance ends without touching any file.
    if (start.lock->state() != files::InstanceLock::State::Busy) {
        std::vector<std::filesystem::path> inFolder;
        for (const auto& store : stores) inFolder.push_back(folder / store);
        // Every state but Busy goes on with the start. Stores in the folder are cleaned only when
        // the state is Held; profile saves are cleaned in every such state.
        if (start.lock->state() == files::InstanceLock::State::Held) files::RemoveLeftoverSaves(inFolder, true);
        files::RemoveLeftoverSaves(profiles, false);
        return start;
    }
    // Moving the lock out leaves start.lock null, which tells the caller the folder is busy.
    // Meanwhile busy keeps the lock alive for the call until this function returns.
    const std::unique_ptr<files::InstanceLock> busy = std::move(start.lock);
    // The deadline is taken before the call is built, so building and waiting share one 2000 ms
    // budget. For example, if building takes 300 ms, Answered waits at most 1700 ms.
    const auto until = std::chrono::steady_clock::now() + kAnswerWait;
    files::InstanceCall call(*busy, kAnswerWait);
    if (call.Answered(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()))) {
        start.shownThere = true;
        return start;
    }
    const std::string name(product);
    MsgBox(name + " is already running on the data folder \"" + folder.string() + "\".\r\n\r\nOnly one " + name +
               " can work with a folder's files at a time, so this one closes without opening them.",
           vbOKOnly | vbExclamation, title);
    return start;
}

FolderDoor::FolderDoor(const files::InstanceLock& lock, std::function<void()> show)
    : door_(lock), show_(std::move(show)) {
    // Without a descriptor nothing is watched, watch_ stays 0 and IsOpen() is false.
    if (door_.fd() < 0) return;
    // The callback captures this; copying is deleted and the destructor removes the watch.
    watch_ = forms::backend().Watch(door_.fd(), [this] {
        if (door_.Answer() && show_) show_();
    });
}

FolderDoor::~FolderDoor() {
    if (watch_ != 0) forms::backend().Unwatch(watch_);
}

void GiveBackFreedMemory() {
#if defined(__GLIBC__)
    // malloc_trim exists only in glibc; on other platforms this function does nothing.
    malloc_trim(0);
#endif
}

}  // namespace services
