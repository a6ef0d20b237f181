// One running instance per data folder: the lock is refused to a second taker, in this process or
// another, and free again once the first lets go; a second taker's call reaches the holder's door.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/files/instance.h"
#include "sandbox_env.h"

namespace {

namespace fs = std::filesystem;
using testenv::Sandbox;
using State = files::InstanceLock::State;

TEST(InstanceLock, ASecondLockOnOneFolderIsRefusedUntilTheFirstGoes) {
    Sandbox box;
    {
        files::InstanceLock first(box.cwd, "calories");
        EXPECT_EQ(first.state(), State::Held);
        EXPECT_EQ(first.file(), box.cwd / ".calories.lock");
        files::InstanceLock second(box.cwd, "calories");
        EXPECT_EQ(second.state(), State::Busy);
        files::InstanceLock other(box.cwd, "recipe");
        EXPECT_EQ(other.state(), State::Held) << "each program has its own lock";
        files::InstanceLock elsewhere(box.windows, "calories");
        EXPECT_EQ(elsewhere.state(), State::Held) << "and each folder";
    }
    files::InstanceLock again(box.cwd, "calories");
    EXPECT_EQ(again.state(), State::Held);
}

TEST(InstanceLock, AnotherProcessSeesTheFolderBusy) {
    Sandbox box;
    files::InstanceLock mine(box.cwd, "calories");
    ASSERT_EQ(mine.state(), State::Held);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        files::InstanceLock theirs(box.cwd, "calories");
        ::_exit(theirs.state() == State::Busy ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A second start calls at the door of the instance that holds its folder, which answers; no call
// goes through without a door, and one that hung up is not answered.
TEST(InstanceLock, ASecondTakerReachesTheHolderOnlyAtItsDoor) {
    const struct {
        const char* holder;
        bool door, hangUp, connected, answered;
    } rows[] = {
        {"with a door", true, false, true, true},
        {"without one", false, false, false, false},
        {"with a door, the caller gone", true, true, true, false},
    };
    for (const auto& r : rows) {
        Sandbox box;
        files::InstanceLock first(box.cwd, "calories");
        auto door = r.door ? std::make_unique<files::InstanceDoor>(first) : nullptr;
        files::InstanceLock second(box.cwd, "calories");
        ASSERT_EQ(second.state(), State::Busy) << r.holder;
        EXPECT_EQ(files::InstanceDoor(second).fd(), -1) << "only the holder opens one";
        EXPECT_EQ(second.door(), first.door()) << r.holder;
        auto call = std::make_unique<files::InstanceCall>(second);
        EXPECT_EQ(call->Connected(), r.connected) << r.holder;
        if (r.hangUp) call.reset();
        EXPECT_EQ(door && door->Answer(), r.answered) << r.holder;
        if (call) {
            EXPECT_EQ(call->Answered(std::chrono::milliseconds(0)), r.answered) << r.holder;
        }
    }
}

TEST(InstanceLock, AFolderThatCannotHoldTheLockLocksNothing) {
    Sandbox box;
    files::InstanceLock missing(box.root / "no such folder", "calories");
    EXPECT_EQ(missing.state(), State::Unusable);
    fs::create_directory(box.cwd / ".calories.lock");  // not a plain file
    files::InstanceLock folder(box.cwd, "calories");
    EXPECT_EQ(folder.state(), State::Unusable);
}

}  // namespace
