// A logout signal that comes while the program already ends on one.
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

}  // namespace
