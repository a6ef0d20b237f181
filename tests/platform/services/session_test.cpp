// SIGTERM, SIGHUP and SIGINT as the program hears them: from its event loop, once.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "platform/services/session.h"
#include "platform/testing/test_host.h"

namespace {

TEST(EndOnSignals, ASecondSignalWhileTheFirstIsHandledEndsTheProgramAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            drive::TestHost host;
            services::EndOnSignals onSignals([](int) { std::raise(SIGINT); });
            std::raise(SIGTERM);
            host.AwaitWatched(10000);
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGINT), "");
}

// Started under nohup or as a background job, the program keeps ignoring what it was told to.
TEST(EndOnSignals, ASignalIgnoredAtTheStartStaysIgnored) {
    drive::TestHost host;
    const auto old = std::signal(SIGHUP, SIG_IGN);
    int ended = 0;
    {
        services::EndOnSignals onSignals([&](int signal) { ended = signal; });
        std::raise(SIGHUP);
        EXPECT_FALSE(host.AwaitWatched(0));
    }
    std::signal(SIGHUP, old);
    EXPECT_EQ(ended, 0);
}

}  // namespace
