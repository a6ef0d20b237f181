// The end of the session on the Qt desktop: inside a dialog, whose window goes meanwhile; and a
// logout signal to the program itself, which ends it as the session end does.
#include <gtest/gtest.h>

#include <QDialog>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "calories/mealitem.h"
#include "gui/calories_gui.h"
#include "platform/services/session.h"

namespace {

namespace fs = std::filesystem;

class CaloriesSessionGui : public gui::CaloriesGui {
protected:
    CaloriesSessionGui() {
        SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
        WriteLog({caltest::Meal("Egg", 80, "BREAKFAST", 1), caltest::Meal("Toast", 120, "LUNCH", 1)});
    }
};

// The dialog's window is unloaded while the dialog's loop runs; the dialog outlives it, and
// closes as the user closes it.
TEST_F(CaloriesSessionGui, TheSessionEndingInADialogLeavesTheDialogWholeAndTheFilesWhole) {
    const std::string log = Bytes(Data("period1.dat"));
    const struct Row {
        const char* name;
        std::function<void()> open;  // opens the dialog
    } rows[] = {
        {"the damaged database's message at the start",
         [&] {
             WriteFoods({caltest::Food("Sirloin", 200)});
             drive::TempEnvironment::WriteFile(Data("fooddata.bok"), Bytes(Data("fooddata.bok")) + "torn");
             Start();
         }},
        {"the Open dialog of a personal food group",
         [&] {
             WriteFoods({caltest::Food("Sirloin", 200)});
             Open();
             drive::ChooseMenu(main().mnuopenpersonal);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool ended = false;
        gui::WhenModal([&](QWidget*) {
            ended = services::EndSession();
            // Answered later, as a user would, while the dialog's loop runs on.
            gui::WhenModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
        });
        row.open();
        gui::Pump(50);
        EXPECT_TRUE(ended);
        EXPECT_TRUE(forms::Forms().empty());
        EXPECT_EQ(Bytes(Data("period1.dat")), log);
        app.reset();
    }
}

// Whether the process holds a lock on the file: the program has its data folder, and whatever
// signal comes now is heard from its event loop.
bool HoldsLock(pid_t pid, const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream in(line);
        std::string number, kind, mode, access, device;
        long holder = 0;
        in >> number >> kind >> mode >> access >> holder >> device;
        const std::string inode = ":" + std::to_string(st.st_ino);
        if (holder == pid && device.size() > inode.size() && device.ends_with(inode)) return true;
    }
    return false;
}

TEST_F(CaloriesSessionGui, ALogoutSignalEndsTheProgramAsTheSessionEndDoes) {
    const std::string log = Bytes(Data("period1.dat"));
    const struct Row {
        const char* program;
        int signal;
    } rows[] = {{VT_CALORIES_EXE, SIGTERM}, {VT_CALORIES_EXE, SIGHUP}, {VT_RECIPE_EXE, SIGINT}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.program) + " " + strsignal(row.signal));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::execl(row.program, row.program, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const fs::path lock = Data(fs::path(row.program).filename() == "recipe" ? ".recipe.lock" : ".calories.lock");
        int status = 0;
        for (int wait = 0; wait < 3000 && !HoldsLock(child, lock) && ::waitpid(child, &status, WNOHANG) == 0; ++wait)
            ::usleep(20000);
        EXPECT_TRUE(HoldsLock(child, lock)) << "the program took its folder";
        ::kill(child, row.signal);
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 128 + row.signal);
        EXPECT_EQ(Bytes(Data("period1.dat")), log);
    }
}

}  // namespace
