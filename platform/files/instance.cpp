#include "platform/files/instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace files {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// What the holder answers a call with.
constexpr char kAnswer[] = "shown";
constexpr std::size_t kAnswerSize = sizeof kAnswer - 1;
// Calls that wait at the door at once; a caller beyond them waits for room.
constexpr int kQueue = 16;

// A folder that holds doors: the user's runtime folder as the session made it, or one of the
// user's own that this program makes (and closes to others) when it must.
struct DoorFolder {
    fs::path path;
    bool own;
};

// Best first: $XDG_RUNTIME_DIR, which is the user's alone; else a folder of the user's in the
// temporary folder ($TMPDIR, then /tmp, for a $TMPDIR too long for a socket's name).
std::vector<DoorFolder> DoorFolders() {
    std::vector<DoorFolder> out;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && run[0] == '/') out.push_back({run, false});
    const std::string mine = "vantorel-" + std::to_string(::geteuid());
    if (const char* tmp = std::getenv("TMPDIR"); tmp && tmp[0] == '/') out.push_back({fs::path(tmp) / mine, true});
    out.push_back({fs::path("/tmp") / mine, true});
    return out;
}

// Whether only this user can enter the folder. One of the user's own is made when `make`, and
// closed to others when found open.
bool Private(const DoorFolder& folder, bool make) {
    if (make && folder.own && ::mkdir(folder.path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(folder.path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
    if ((st.st_mode & 077) == 0) return true;
    return make && folder.own && ::chmod(folder.path.c_str(), 0700) == 0;
}

// The door of the lock file that `st` describes, unique to that file (so to the data folder) and,
// by its folder, to this user. Only the holder makes a folder for it.
std::string DoorPath(std::string_view lockName, const struct stat& st, bool make) {
    char id[64];
    std::snprintf(id, sizeof id, "-%llx-%llx.door", static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    const std::string name = std::string(lockName) + id;
    for (const DoorFolder& folder : DoorFolders()) {
        std::string path = (folder.path / name).string();
        if (path.size() >= sizeof(sockaddr_un::sun_path)) continue;  // the name would be cut
        if (Private(folder, make)) return path;
    }
    return {};
}

// The socket's address, and its length.
socklen_t Address(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.data(), path.size());  // DoorPath keeps it short enough
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
}

bool SameUser(int socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

std::chrono::milliseconds Left(Clock::time_point until) {
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()));
}

}  // namespace

InstanceLock::InstanceLock(const fs::path& folder, std::string_view name)
    : folder_(folder), file_(folder / ("." + std::string(name) + ".lock")) {
    // Without waiting and without following a link, so nothing but a plain file is ever locked.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | flags, 0600);
    if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd_ = ::open(file_.c_str(), O_RDONLY | flags);
    struct stat st {};
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0) return;  // Unusable: the folder cannot hold the files' saves either
    // One made open to others before is closed to them (a lock taken meanwhile stays theirs).
    if (st.st_uid == ::geteuid() && (st.st_mode & 07777) != 0600) ::fchmod(fd_, 0600);
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state_ = State::Held;
        door_ = DoorPath(name, st, true);
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::Busy : State::Unusable;
    if (state_ == State::Busy) door_ = DoorPath(name, st, false);
    ::close(fd_);
    fd_ = -1;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

InstanceDoor::InstanceDoor(const InstanceLock& lock) {
    if (lock.state() != InstanceLock::State::Held || lock.door().empty()) return;
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) return;
    sockaddr_un addr;
    const socklen_t size = Address(lock.door(), addr);
    // The lock makes this instance the one owner of the name: a file there was left by a holder
    // that did not end normally.
    if (::unlink(lock.door().c_str()) != 0 && errno != ENOENT) {
        Close(fd_);
        return;
    }
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&addr), size) != 0) {
        Close(fd_);
        return;
    }
    path_ = lock.door();
    struct stat st {};
    if (::chmod(path_.c_str(), 0600) != 0 || ::stat(path_.c_str(), &st) != 0 || ::listen(fd_, kQueue) != 0) {
        Close(fd_);
        ::unlink(path_.c_str());
        path_.clear();
        return;
    }
    dev_ = st.st_dev;
    ino_ = st.st_ino;
}

InstanceDoor::~InstanceDoor() {
    Close(fd_);
    // Only the file this door made: never one another holder made since.
    struct stat st {};
    if (!path_.empty() && ::lstat(path_.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_)
        ::unlink(path_.c_str());
}

bool InstanceDoor::Answer() {
    if (fd_ < 0) return false;
    int call = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (call < 0) return false;
    const bool answered =
        SameUser(call) && ::send(call, kAnswer, kAnswerSize, MSG_NOSIGNAL) == static_cast<ssize_t>(kAnswerSize);
    Close(call);
    return answered;
}

InstanceCall::InstanceCall(const InstanceLock& busy, std::chrono::milliseconds wait) {
    if (busy.state() != InstanceLock::State::Busy || busy.door().empty()) return;
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    sockaddr_un addr;
    const socklen_t size = Address(busy.door(), addr);
    const auto until = Clock::now() + wait;
    // A blocking connect waits for room in a full queue as long as the send timeout lets it (none
    // would wait for ever).
    for (;;) {
        const long ms = std::max<long>(1, Left(until).count());
        const timeval limit{ms / 1000, (ms % 1000) * 1000};
        if (::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) != 0) break;
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&addr), size) == 0) {
            if (!SameUser(fd_)) Close(fd_);
            return;
        }
        if (errno != EINTR || Left(until).count() == 0) break;
    }
    Close(fd_);
}

InstanceCall::~InstanceCall() { Close(fd_); }

bool InstanceCall::Answered(std::chrono::milliseconds wait) {
    if (fd_ < 0) return false;
    const auto until = Clock::now() + wait;
    std::string heard;
    for (;;) {
        char buffer[16];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            heard.append(buffer, static_cast<std::size_t>(n));
            if (heard.size() >= kAnswerSize) break;
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) break;  // hung up
        const auto left = Left(until);
        if (left.count() == 0) break;
        pollfd p{fd_, POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(left.count()));
    }
    Close(fd_);
    return heard == std::string_view(kAnswer, kAnswerSize);
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace files
