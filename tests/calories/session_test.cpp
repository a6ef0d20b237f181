// The food diary at the end of the desktop session and on a logout signal.
#include <csignal>

#include "platform/core/clock.h"
#include "platform/files/locations.h"
#include "platform/files/safesave.h"
#include "platform/services/session.h"
#include "program.h"

namespace {

using caltest::Food;
namespace fs = std::filesystem;

using Session = caltest::Program;

// A start that the session ends writes nothing, says nothing more and leaves nothing loaded.
TEST_F(Session, AStartTheSessionEndsWritesNothing) {
    SetPeriod("Mar 09/26", "Mar 11/26", 3, 2);
    WriteLog({caltest::Meal("Egg", 80, "BREAKFAST", 1), caltest::Meal("Toast", 120, "BREAKFAST", 2)});
    const std::string log = Bytes(Data("period1.dat")), ini = IniBytes();
    const struct {
        const char* name;
        int foods;
        const char* torn;
        int atDoEvents;  // the session ends at this DoEvents, or in the first message when 0
    } rows[] = {{"in the damaged database's message", 3, "torn", 0},
                {"while the splash first paints", 3, "", 1},
                {"while the food load repaints the splash", 600, "", 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteFoods(std::vector<calories::FoodItem>(row.foods, Food("Sirloin", 200)));
        drive::TempEnvironment::WriteFile(Data("fooddata.bok"), Bytes(Data("fooddata.bok")) + row.torn);
        int turns = 0, saidAfter = 0;
        bool ended = false;
        std::int64_t now = 0;
        vb::SetMilliseconds([&now] { return now += 100; });
        host.OnDoEvents([&] { ended = ended || (++turns == row.atDoEvents && drive::EndSession()); });
        host.OnMsgBox([&](const drive::MsgBoxRecord&) {
            saidAfter += ended;
            ended = ended || (row.atDoEvents == 0 && drive::EndSession());
            return services::vbOK;
        });
        Start();
        EXPECT_TRUE(ended);
        EXPECT_EQ(saidAfter, 0);
        EXPECT_TRUE(forms::Forms().empty());
        EXPECT_EQ(Bytes(Data("period1.dat")), log);
        EXPECT_EQ(IniBytes(), ini);
        app.reset();
    }
    vb::SetMilliseconds(nullptr);
}

// Without asking (the session manager allows no interaction, or a signal): a save that fails
// leaves its file as it was, the others are made, nothing is said, and the program ends.
TEST_F(Session, AnEndThatMayAskNothingSavesWhatItCanSilently) {
    WriteFoods({Food("Sirloin", 200), Food("Oat bar", 120)});
    SetPeriod("Mar 09/26", "Mar 09/26", 1, 1);
    const struct {
        const char* name;
        int signal;  // 0: the end of the session
        fs::path failing;
    } rows[] = {{"session end, log fails", 0, Data("period1.dat")},
                {"SIGTERM, calories.INI fails", SIGTERM, files::ResolveIni("calories.INI")},
                {"SIGHUP, food database fails", SIGHUP, Data("fooddata.bok")},
                {"SIGINT", SIGINT, Data("nothing")}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove(Data("period1.dat"));
        Open();
        SendFood("Sirloin");
        SendFood("Oat bar");
        const std::string before = Bytes(row.failing);
        fs::create_directories(files::TempName(row.failing));
        const std::size_t said = host.MsgBoxes().size();
        int ended = 0;
        if (row.signal == 0) {
            drive::EndSession(false);
        } else {
            services::EndOnSignals onSignals([&](int signal) { ended = signal; });
            std::raise(row.signal);
            EXPECT_TRUE(host.AwaitWatched(10000));
        }
        EXPECT_EQ(ended, row.signal);
        EXPECT_TRUE(forms::Forms().empty());
        EXPECT_EQ(host.MsgBoxes().size(), said);
        EXPECT_EQ(Bytes(row.failing), before);
        EXPECT_EQ(ReadLog().size(), row.failing == Data("period1.dat") ? 0u : 3u) << "the blank record and both foods";
        fs::remove_all(files::TempName(row.failing));
        app.reset();
    }
}

}  // namespace
