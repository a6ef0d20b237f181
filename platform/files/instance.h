#pragma once
// What a program needs of the process before it touches its data folder: one running instance per
// folder (an advisory lock on a lock file there) that a second start can ask to show itself, and
// saves that fail with an error instead of ending the program when a file passes the process's size
// limit.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace files {

// Held while it lives; a second lock on the same folder and name, by this or another process,
// is refused until the first is dropped. The lock file stays in the folder: removing it would let
// two programs lock two different files of one name. It is the user's alone (0600): whoever can
// open it can hold its lock and keep the program from starting.
class InstanceLock {
public:
    enum class State {
        Held,     // this instance owns the folder
        Busy,     // another instance holds it
        Unusable  // no lock file can be made there (a read-only folder); nothing is locked
    };

    // Locks "<folder>/.<name>.lock", never waiting for it.
    InstanceLock(const std::filesystem::path& folder, std::string_view name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }
    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& file() const { return file_; }
    // The socket file where the holder of the lock is reached (InstanceDoor): in a folder only this
    // user can enter, named after the lock file. "" when the lock is unusable or no such folder
    // can be had.
    const std::string& door() const { return door_; }

private:
    std::filesystem::path folder_, file_;
    std::string door_;
    int fd_ = -1;
    State state_ = State::Unusable;
};

// How a second start on a folder reaches the instance that holds it. It carries no message: a
// call asks the holder to show itself, the answer says it will. Each end takes only a peer of the
// same user.
class InstanceDoor {
public:
    // Opens when the lock is held, in place of a socket file a holder that did not end left
    // there; stays closed (fd -1) otherwise, or when the socket cannot be made.
    explicit InstanceDoor(const InstanceLock& lock);
    // Closes the door and removes its socket file.
    ~InstanceDoor();
    InstanceDoor(const InstanceDoor&) = delete;
    InstanceDoor& operator=(const InstanceDoor&) = delete;

    // Readable when a call waits.
    int fd() const { return fd_; }
    // Takes one waiting call, never waiting for one: true when this user called and was answered
    // (a caller that gave up meanwhile is not).
    bool Answer();

private:
    int fd_ = -1;
    std::string path_;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
};

// A call at the door of the instance that holds a busy lock. While the door's queue is full, it
// waits for room, at most `wait`.
class InstanceCall {
public:
    InstanceCall(const InstanceLock& busy, std::chrono::milliseconds wait);
    ~InstanceCall();
    InstanceCall(const InstanceCall&) = delete;
    InstanceCall& operator=(const InstanceCall&) = delete;

    // A holder of this user took the call (one of another user's is hung up on).
    bool Connected() const { return fd_ >= 0; }
    // Waits at most `wait` for the holder's answer.
    bool Answered(std::chrono::milliseconds wait);

private:
    int fd_ = -1;
};

// A write past the file-size limit then fails with EFBIG (reported as a full disk) instead of
// raising SIGXFSZ, whose default ends the process in the middle of a save.
void IgnoreFileSizeSignal();

}  // namespace files
