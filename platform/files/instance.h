#pragma once
// What a program needs of the process before it touches its data folder: one running instance per
// folder (an advisory lock on a lock file there) that a second start can ask to show itself, and
// saves that fail with an error instead of ending the program when a file passes the process's size
// limit.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace files {

// Held while it lives; a second lock on the same folder and name, by this or another process,
// is refused until the first is dropped. The lock file stays in the folder: removing it would let
// two programs lock two different files of one name.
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
    // Where the holder of the lock is reached (InstanceDoor); "" when the lock is unusable.
    const std::string& door() const { return door_; }

private:
    std::filesystem::path folder_, file_;
    std::string door_;
    int fd_ = -1;
    State state_ = State::Unusable;
};

// How a second start on a folder reaches the instance that holds it: a local socket named after
// the lock file and the user, with no file of its own. It carries no message: a call asks the
// holder to show itself, the answer says it will. Each end takes only a peer of the same user.
class InstanceDoor {
public:
    // Opens when the lock is held; stays closed (fd -1) otherwise, or when the socket cannot be made.
    explicit InstanceDoor(const InstanceLock& lock);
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
};

// A call at the door of the instance that holds a busy lock. It connects at once or not at all.
class InstanceCall {
public:
    explicit InstanceCall(const InstanceLock& busy);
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
