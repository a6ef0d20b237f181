// The door of a program that holds its data folder, on the test backend: a second start's call
// shows the program, and turns of the event loop while no one calls ask the system nothing.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>

#include "platform/files/instance.h"
#include "platform/forms/form.h"
#include "platform/services/startup.h"
#include "platform/testing/temp_env.h"
#include "platform/testing/test_host.h"

namespace {

thread_local int pollsHere = 0;  // the polls of the test's own thread

}  // namespace

// Every poll of this program passes here on its way to the system's.
extern "C" int poll(pollfd* fds, nfds_t n, int timeout) {
    using Poll = int (*)(pollfd*, nfds_t, int);
    static const auto real = reinterpret_cast<Poll>(::dlsym(RTLD_NEXT, "poll"));
    ++pollsHere;
    return real(fds, n, timeout);
}

namespace {

TEST(FolderDoor, TurnsLookAtTheDoorOnlyWhenCalled) {
    drive::TempEnvironment env;
    drive::TestHost host;
    files::InstanceLock lock(env.CurrentDir(), "calories");
    int shown = 0;
    services::FolderDoor door(lock, [&] { ++shown; });
    ASSERT_TRUE(door.IsOpen());
    auto turns = [] {
        pollsHere = 0;
        for (int i = 0; i < 1000; ++i) forms::DoEvents();
        return pollsHere;
    };
    EXPECT_EQ(turns(), 0) << "no one calls";
    files::InstanceLock second(env.CurrentDir(), "calories");
    files::InstanceCall call(second, std::chrono::milliseconds(0));
    ASSERT_TRUE(host.AwaitWatched(10000));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(call.Answered(std::chrono::milliseconds(0)));
    turns();
    EXPECT_EQ(shown, 1) << "one call, shown once";
}

}  // namespace
