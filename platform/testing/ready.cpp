/*
 * Keeps a readiness flag for the test backend's watched descriptors. A thread, started by the
 * first Watch with a non-empty list, polls them together with an eventfd. It raises raised_ when
 * any of them reports an event, then sleeps on served_ until Take lowers the flag. Wake uses both
 * the eventfd and the condition, so that the thread rebuilds its poll set or notices stop_.
 */
#include "platform/testing/ready.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace drive {

ReadyFlag::ReadyFlag() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

ReadyFlag::~ReadyFlag() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    // This breaks a poll as well as a wait on served_, so the thread sees stop_ and join returns.
    Wake();
    if (thread_.joinable()) thread_.join();
    if (wake_ >= 0) ::close(wake_);
}

void ReadyFlag::Watch(std::vector<int> fds) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fds_ = std::move(fds);
        // Started with the first descriptor: most tests watch none.
        if (!thread_.joinable() && !fds_.empty()) thread_ = std::thread([this] { Run(); });
    }
    // Wake makes a poll already running start again with the new descriptors.
    Wake();
}

bool ReadyFlag::Take() {
    // The atomic is checked without the mutex, so a turn with nothing raised stays cheap.
    if (!raised_.load(std::memory_order_acquire)) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The flag is lowered under the mutex. Otherwise Run could read it as raised, then miss
        // this notify before its wait starts, and sleep with the flag already down.
        raised_.store(false, std::memory_order_release);
    }
    served_.notify_one();
    return true;
}

void ReadyFlag::Wake() {
    served_.notify_one();
    const std::uint64_t one = 1;
    // The nonblocking write fails only when the counter is already full, and a full counter still
    // wakes the poll.
    if (wake_ >= 0 && ::write(wake_, &one, sizeof one) < 0) {
        // full already: the thread wakes anyway
    }
}

void ReadyFlag::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        // Raised: the descriptor stays readable until the turn takes its call, so wait for that.
        if (raised_.load(std::memory_order_acquire) || fds_.empty()) {
            served_.wait(lock);
            continue;
        }
        std::vector<pollfd> polled{{wake_, POLLIN, 0}};
        for (int fd : fds_) polled.push_back({fd, POLLIN, 0});
        // The mutex is released during the poll so that Watch, Take and the destructor are not
        // blocked.
        lock.unlock();
        const int n = ::poll(polled.data(), polled.size(), -1);
        std::uint64_t count = 0;
        // Reading the eventfd resets its counter to zero, so the next poll blocks again.
        if (n > 0 && (polled[0].revents & POLLIN) && ::read(wake_, &count, sizeof count) < 0) count = 0;
        lock.lock();
        // Index 0 is the eventfd. Any event on a watched descriptor, including a hangup or an
        // error, raises the flag.
        for (std::size_t i = 1; n > 0 && i < polled.size(); ++i)
            if (polled[i].revents != 0) raised_.store(true, std::memory_order_release);
    }
}

}  // namespace drive
