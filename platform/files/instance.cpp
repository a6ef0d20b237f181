#include "platform/files/instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

namespace files {

namespace fs = std::filesystem;

namespace {

// What the holder answers a call with.
constexpr char kAnswer[] = "shown";
constexpr std::size_t kAnswerSize = sizeof kAnswer - 1;

// The door of the lock file that `st` describes: a name in the abstract socket namespace (it
// leaves no file behind and goes with its process), unique to the file and this user.
std::string DoorName(std::string_view lockName, const struct stat& st) {
    char id[64];
    std::snprintf(id, sizeof id, "/%u/%llx:%llx", static_cast<unsigned>(::geteuid()),
                  static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino));
    return std::string(1, '\0') + "instance-door/" + std::string(lockName) + id;
}

// The socket's address, and its length: an abstract name counts no terminating NUL.
socklen_t Address(const std::string& name, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    const std::size_t n = std::min(name.size(), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, name.data(), n);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + n);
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

}  // namespace

InstanceLock::InstanceLock(const fs::path& folder, std::string_view name)
    : folder_(folder), file_(folder / ("." + std::string(name) + ".lock")) {
    // Without waiting and without following a link, so nothing but a plain file is ever locked.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | flags, 0644);
    if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd_ = ::open(file_.c_str(), O_RDONLY | flags);
    struct stat st {};
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0) return;  // Unusable: the folder cannot hold the files' saves either
    door_ = DoorName(name, st);
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state_ = State::Held;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::Busy : State::Unusable;
    if (state_ == State::Unusable) door_.clear();
    ::close(fd_);
    fd_ = -1;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

InstanceDoor::InstanceDoor(const InstanceLock& lock) {
    if (lock.state() != InstanceLock::State::Held) return;
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) return;
    sockaddr_un addr;
    const socklen_t size = Address(lock.door(), addr);
    // Taken already (by anyone at all): no door, so a second start is refused as before.
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&addr), size) != 0 || ::listen(fd_, 8) != 0) Close(fd_);
}

InstanceDoor::~InstanceDoor() { Close(fd_); }

bool InstanceDoor::Answer() {
    if (fd_ < 0) return false;
    int call = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (call < 0) return false;
    const bool answered =
        SameUser(call) && ::send(call, kAnswer, kAnswerSize, MSG_NOSIGNAL) == static_cast<ssize_t>(kAnswerSize);
    Close(call);
    return answered;
}

InstanceCall::InstanceCall(const InstanceLock& busy) {
    if (busy.state() != InstanceLock::State::Busy || busy.door().empty()) return;
    // Without waiting: a holder whose queue is full is as good as none.
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) return;
    sockaddr_un addr;
    const socklen_t size = Address(busy.door(), addr);
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&addr), size) != 0 || !SameUser(fd_)) Close(fd_);
}

InstanceCall::~InstanceCall() { Close(fd_); }

bool InstanceCall::Answered(std::chrono::milliseconds wait) {
    if (fd_ < 0) return false;
    const auto until = std::chrono::steady_clock::now() + wait;
    std::string heard;
    for (;;) {
        char buffer[16];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n > 0) {
            heard.append(buffer, static_cast<std::size_t>(n));
            if (heard.size() >= kAnswerSize) break;
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) break;  // hung up
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd_, POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(left.count()));
    }
    Close(fd_);
    return heard == std::string_view(kAnswer, kAnswerSize);
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace files
