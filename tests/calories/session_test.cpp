// The food diary at the end of the desktop session and on a logout signal: a start that the
// session ends writes nothing; an end that may ask nothing shows nothing and saves what it can.
#include <csignal>
#include <functional>

#include "platform/core/clock.h"
#include "platform/files/locations.h"
#include "platform/files/safesave.h"
#include "platform/services/session.h"
#include "program.h"

namespace {

using caltest::Food;
using caltest::Meal;
namespace fs = std::filesystem;

class Session : public caltest::Program {
protected:
    void TearDown() override {
        host.OnDoEvents(nullptr);
        vb::SetMilliseconds(nullptr);
        Program::TearDown();
    }
    static std::string Foods(int n) {
        std::string bytes;
        for (int i = 0; i < n; ++i) bytes += calories::encode(Food("Food " + std::to_string(i), 100 + i));
        return bytes;
    }
};

TEST_F(Session, ASessionThatEndsWhileTheProgramStartsWritesNothingAndEndsIt) {
    SetPeriod("Mar 09/26", "Mar 11/26", 3, 2);
    WriteLog({Meal("Egg", 80, "BREAKFAST", 1), Meal("Toast", 120, "BREAKFAST", 2)});
    const std::string log = Bytes(Data("period1.dat"));
    const std::string ini = IniBytes();
    bool ended = false;
    int saidAfter = 0;
    const auto endSession = [&] {
        ended = true;
        drive::EndSession();
    };
    const struct Row {
        const char* name;
        std::string foods;
        int atDoEvents;  // the session ends at this DoEvents (from 1), or in the first message when 0
    } rows[] = {
        {"in the damaged database's message", Foods(3) + "torn", 0},
        {"while the splash first paints", Foods(3), 1},
        {"while the food load repaints the splash", Foods(600), 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        drive::TempEnvironment::WriteFile(Data("fooddata.bok"), row.foods);
        int turns = 0;
        std::int64_t now = 0;
        vb::SetMilliseconds([&now] { return now += 100; });
        host.OnDoEvents([&] {
            if (++turns == row.atDoEvents) endSession();
        });
        host.OnMsgBox([&](const drive::MsgBoxRecord&) {
            if (ended) ++saidAfter;
            else if (row.atDoEvents == 0) endSession();
            return services::vbOK;
        });
        Start();
        EXPECT_TRUE(forms::Forms().empty()) << "nothing is left loaded";
        EXPECT_TRUE(ended);
        EXPECT_EQ(saidAfter, 0) << "nothing is said after the end";
        EXPECT_EQ(Bytes(Data("period1.dat")), log);
        EXPECT_EQ(IniBytes(), ini);
        app.reset();
        ended = false;
    }
}

// The saves that fail leave their files as they were; the others are made whole, without a word.
TEST_F(Session, AnEndThatMayAskNothingSavesWhatItCanAndSaysNothing) {
    WriteFoods({Food("Sirloin", 200), Food("Oat bar", 120)});
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    const fs::path ini = files::ResolveIni("calories.INI");
    const struct Row {
        const char* name;
        int signal;  // 0: the session manager allows no interaction
        fs::path failing;
    } rows[] = {
        {"session end, the log cannot be saved", 0, Data("period1.dat")},
        {"SIGTERM, calories.INI cannot be saved", SIGTERM, ini},
        {"SIGHUP, the food database cannot be saved", SIGHUP, Data("fooddata.bok")},
        {"SIGINT, everything saved", SIGINT, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove(Data("period1.dat"));
        Open();
        SendFood("Sirloin");
        SendFood("Oat bar");
        const std::string before = row.failing.empty() ? std::string() : Bytes(row.failing);
        if (!row.failing.empty()) fs::create_directories(files::TempName(row.failing));
        const std::size_t shown = host.MsgBoxes().size();
        int ended = 0;
        if (row.signal == 0) {
            drive::EndSession(false);
        } else {
            services::EndOnSignals onSignals([&](int signal) { ended = signal; });
            std::raise(row.signal);
            ASSERT_TRUE(host.AwaitWatched(10000));
        }
        EXPECT_EQ(ended, row.signal);
        EXPECT_TRUE(forms::Forms().empty());
        EXPECT_EQ(host.MsgBoxes().size(), shown);
        if (!row.failing.empty()) {
            EXPECT_EQ(Bytes(row.failing), before);
            fs::remove_all(files::TempName(row.failing));
        }
        if (row.failing != Data("period1.dat")) {
            EXPECT_EQ(ReadLog().size(), 3u) << "the blank record and both foods";
        }
        app.reset();
    }
}

}  // namespace
