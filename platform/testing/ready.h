#pragma once
// Tells a turn of the test backend's event loop whether one of its watched descriptors has
// something to read, without asking the system: a thread of its own waits on them and raises a
// flag. A turn reads the flag alone, so a loop that turns often (a printout yields after every
// character) costs nothing while no one calls.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace drive {

class ReadyFlag {
public:
    ReadyFlag();
    ~ReadyFlag();
    ReadyFlag(const ReadyFlag&) = delete;
    ReadyFlag& operator=(const ReadyFlag&) = delete;

    // The descriptors to wait on, in place of those before.
    void Watch(std::vector<int> fds);
    // One had something to read since the last Take; the flag is lowered and waiting starts again.
    bool Take();

private:
    void Run();
    void Wake();

    std::mutex mutex_;
    std::condition_variable served_;
    std::vector<int> fds_;
    bool stop_ = false;
    std::atomic<bool> raised_{false};
    int wake_ = -1;  // an eventfd that breaks the thread's wait
    std::thread thread_;
};

}  // namespace drive
