// The ingredient wizard's last Next on the desktop (Qt, offscreen): the recipe program started
// whole, a new ingredient entered up to its last step, and Next pressed there, which says "Almost
// Done" in a message box with its icon; the box is answered as soon as it shows. Within half a
// frame at 60 Hz (8.3 ms) the user sees no wait.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <memory>
#include <vector>

#include "bench/paired.h"
#include "bench/qt/recipe_start.h"
#include "bench/qt/settle.h"
#include "bench/recipe_data.h"
#include "bench/recipe_wizard.h"
#include "platform/qt/qtui.h"
#include "platform/testing/temp_env.h"
#include "platform/testing/user.h"
#include "recipe/InterfaceFrm.h"
#include "recipe/Recipe.h"
#include "recipe/ingredients/frmIngrediant.h"

namespace {

using benchqt::Settle;

// Presses OK on the next message box as soon as it is up.
void AnswerNextBox(QObject* owner, int& answered) {
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &answered] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        box->button(QMessageBox::Ok)->click();
        ++answered;
        timer->deleteLater();
        timer->stop();
    });
    timer->start(0);
}

void BM_DesktopWizardLastNext(benchmark::State& state) {
    drive::TempEnvironment env;
    drive::TempEnvironment::WriteFile(env.CurrentDir() / "Ing.dat",
                                      benchdata::IngredientStore(100, [](int i) { return benchdata::SpreadName("food", i); }));
    qtui::QtHost host;
    auto app = benchqt::StartRecipe();
    if (!app) {
        state.SkipWithError("the main window did not come up");
        return;
    }
    recipe::frmIngrediant& w = app->frmIngrediant();
    drive::ClickTool(app->Interface().TopBar, "AddIngredient");
    benchdata::EnterIngredient(w, "New ingredient");
    Settle();

    QObject owner;
    std::vector<double> runs;
    int answered = 0;
    for (auto _ : state) {
        if (!w.cmdNext.Enabled()) {  // back a step and forward again, to the last one
            drive::Click(w.cmdBack);
            drive::Click(w.cmdNext);
            Settle();
        }
        AnswerNextBox(&owner, answered);
        const double ms = benchdata::TimedMs([&] {
            drive::Click(w.cmdNext);
            Settle();
        });
        if (!w.cmdFinish.Enabled() || answered != static_cast<int>(runs.size()) + 1) state.SkipWithError("no box");
        state.SetIterationTime(ms / 1e3);
        runs.push_back(ms);
    }
    state.counters["next_ms"] = benchdata::Median(runs);
    benchqt::EndRecipe(app);
}
BENCHMARK(BM_DesktopWizardLastNext)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
