// One running instance per data folder: the lock is refused to a second taker, in this process or
// another, and free again once the first lets go; a second taker's call reaches the holder's door,
// which, like the lock, only its user can reach.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/instance.h"
#include "sandbox_env.h"

namespace {

namespace fs = std::filesystem;
using testenv::Sandbox;
using State = files::InstanceLock::State;
using std::chrono::milliseconds;

unsigned Mode(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode : 0;
}

// A socket of this process connected to `path`, or bound there; -1 when it cannot be.
int Socket(const std::string& path, bool bind = false) {
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    const auto* address = reinterpret_cast<const sockaddr*>(&a);
    if ((bind ? ::bind(s, address, sizeof a) : ::connect(s, address, sizeof a)) == 0) return s;
    ::close(s);
    return -1;
}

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
        auto call = std::make_unique<files::InstanceCall>(second, milliseconds(0));
        EXPECT_EQ(call->Connected(), r.connected) << r.holder;
        if (r.hangUp) call.reset();
        EXPECT_EQ(door && door->Answer(), r.answered) << r.holder;
        if (call) {
            EXPECT_EQ(call->Answered(milliseconds(0)), r.answered) << r.holder;
        }
    }
}

// The lock file and the door are the user's alone: the door a socket file in the user's runtime
// folder, or in a folder of the user's own when that one is missing, open to others or too deep
// for a socket's name. The holder replaces one that a holder killed on the way left, and its own
// goes with it.
TEST(InstanceLock, TheLockAndTheDoorAreTheUsersAlone) {
    const struct {
        const char* name;
        bool runtime;       // $XDG_RUNTIME_DIR set
        unsigned runtimeMode;
        bool deep;          // too deep for a socket's name
        bool oldLock;       // a lock file made open to others before
        unsigned ownMode;   // the user's own folder found there already; 0: none
        const char* left;   // what lies at the door's place: "", "socket" or "file"
        bool inRuntime;     // where the door is: there, or in the user's own folder
    } rows[] = {
        {"the runtime folder", true, 0700, false, false, 0, "", true},
        {"no runtime folder, a lock file open to others", false, 0, false, true, 0, "", false},
        {"one open to others, a socket left", true, 0755, false, false, 0, "socket", false},
        {"one too deep, the user's own folder found open, a file left", true, 0700, true, false, 0755, "file", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Sandbox box;
        const fs::path own = box.root / "tmp" / ("vantorel-" + std::to_string(::geteuid()));
        const fs::path run = r.deep ? box.root / "run" / std::string(100, 'd') : box.root / "run";
        fs::create_directories(box.root / "tmp");
        box.Set("TMPDIR", (box.root / "tmp").string());
        box.Set("XDG_RUNTIME_DIR", std::nullopt);
        if (r.runtime) {
            fs::create_directories(run);
            fs::permissions(run, static_cast<fs::perms>(r.runtimeMode));
            box.Set("XDG_RUNTIME_DIR", run.string());
        }
        if (r.ownMode) {
            fs::create_directory(own);
            fs::permissions(own, static_cast<fs::perms>(r.ownMode));
        }
        if (r.oldLock) {
            Sandbox::Write(box.cwd / ".calories.lock", "");
            fs::permissions(box.cwd / ".calories.lock", static_cast<fs::perms>(0644));
        }
        std::string door;
        {
            files::InstanceLock lock(box.cwd, "calories");
            door = lock.door();
            if (r.left == std::string("socket")) ::close(Socket(door, true));
            if (r.left == std::string("file")) Sandbox::Write(door, "left");
            files::InstanceDoor open(lock);
            EXPECT_EQ(Mode(lock.file()) & 07777, 0600u);
            const fs::path folder = r.inRuntime ? run : own;
            EXPECT_EQ(fs::path(door).parent_path(), folder);
            EXPECT_EQ(Mode(folder) & 0777, 0700u);
            EXPECT_TRUE(S_ISSOCK(Mode(door)));
            EXPECT_EQ(Mode(door) & 0777, 0600u);
            sockaddr_un bound{};
            socklen_t size = sizeof bound;
            ASSERT_EQ(::getsockname(open.fd(), reinterpret_cast<sockaddr*>(&bound), &size), 0);
            EXPECT_EQ(std::string(bound.sun_path), door) << "a file, not a name anyone sees";
            files::InstanceLock second(box.cwd, "calories");
            files::InstanceCall call(second, milliseconds(0));
            EXPECT_TRUE(open.Answer() && call.Answered(milliseconds(0)));
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(door))) << "the door goes with its holder";
    }
}

// Waits until the process sleeps (in a call that waits) or has ended.
void WaitUntilAsleep(pid_t pid) {
    for (;;) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto close = stat.rfind(')');
        if (close == std::string::npos || close + 2 >= stat.size() || std::strchr("SZX", stat[close + 2])) return;
        ::usleep(1000);
    }
}

// A second start that finds the door's queue full waits for room rather than giving up at once.
TEST(InstanceLock, ACallWaitsForRoomAtAFullDoor) {
    Sandbox box;
    files::InstanceLock first(box.cwd, "calories");
    files::InstanceDoor door(first);
    ASSERT_GE(door.fd(), 0);
    std::vector<int> queued;
    for (int s; (s = Socket(first.door())) >= 0;) {
        queued.push_back(s);
        ASSERT_LT(queued.size(), 1000u);
    }
    ASSERT_EQ(errno, EAGAIN) << "the queue is full";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        files::InstanceLock second(box.cwd, "calories");
        files::InstanceCall call(second, milliseconds(30000));
        ::_exit(call.Answered(milliseconds(30000)) ? 0 : 1);
    }
    WaitUntilAsleep(child);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        pollfd p{door.fd(), POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) door.Answer();
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int s : queued) ::close(s);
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
