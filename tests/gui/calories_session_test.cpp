// The end of the session on the Qt desktop: inside a dialog, whose window goes meanwhile; and a
// logout signal to the program itself, which ends it as the session end does.
#include <gtest/gtest.h>

#include <QDialog>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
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
// closes when the user answers it.
TEST_F(CaloriesSessionGui, TheSessionEndingInADialogLeavesTheDialogAndTheFilesWhole) {
    const std::string log = Bytes(Data("period1.dat"));
    const struct {
        const char* name;
        const char* torn;
        bool overMainWindow;
    } rows[] = {{"the damaged database's message", "torn", false}, {"the personal group's Open dialog", "", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteFoods({caltest::Food("Sirloin", 200)});
        drive::TempEnvironment::WriteFile(Data("fooddata.bok"), Bytes(Data("fooddata.bok")) + row.torn);
        bool ended = false;
        gui::WhenModal([&](QWidget*) {
            ended = services::EndSession();
            gui::WhenModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
        });
        if (row.overMainWindow) drive::ChooseMenu(Open().mnuopenpersonal);
        else Start();
        gui::Pump(50);
        EXPECT_TRUE(ended);
        EXPECT_TRUE(forms::Forms().empty());
        EXPECT_EQ(Bytes(Data("period1.dat")), log);
        app.reset();
    }
}

// The program holds its data folder once it hears signals from its event loop.
bool HoldsLock(pid_t pid, const fs::path& file) {
    struct stat st {};
    std::ifstream locks("/proc/locks");
    const std::string inode = ":" + std::to_string(::stat(file.c_str(), &st) == 0 ? st.st_ino : 0);
    for (std::string n, kind, mode, access, device; locks >> n >> kind >> mode >> access;) {
        long holder = 0;
        locks >> holder >> device;
        locks.ignore(256, '\n');
        if (holder == pid && device.ends_with(inode)) return true;
    }
    return false;
}

TEST_F(CaloriesSessionGui, ALogoutSignalEndsTheProgramAsTheSessionEndDoes) {
    const std::string log = Bytes(Data("period1.dat"));
    const struct {
        const char* program;
        const char* lock;
        int signal;
    } rows[] = {{VT_CALORIES_EXE, ".calories.lock", SIGTERM}, {VT_RECIPE_EXE, ".recipe.lock", SIGHUP}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.program);
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::execl(row.program, row.program, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        for (int i = 0; i < 3000 && !HoldsLock(child, Data(row.lock)) && ::waitpid(child, &status, WNOHANG) == 0; ++i)
            ::usleep(20000);
        ::kill(child, row.signal);
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + row.signal) << status;
        EXPECT_EQ(Bytes(Data("period1.dat")), log);
    }
}

}  // namespace
