// Finish and Save on the desktop (Qt, offscreen): the recipe program started whole on a store of
// 5,000 recipes, a 30-line recipe saved under a new name each run, beside the safe save of the
// same bytes (recipe_save.h). A run ends once the desktop has caught up.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/qt/recipe_start.h"
#include "bench/qt/settle.h"
#include "bench/recipe_save.h"
#include "platform/qt/qtui.h"
#include "platform/testing/temp_env.h"
#include "recipe/builder/CalcFrm.h"
#include "recipe/Recipe.h"

namespace {

using benchqt::Settle;

void BM_DesktopFinishAndSave(benchmark::State& state) {
    drive::TempEnvironment env;
    benchdata::WriteSaveStores(env.CurrentDir());
    qtui::QtHost host;
    auto app = benchqt::StartRecipe();
    if (!app) {
        state.SkipWithError("the main window did not come up");
        return;
    }
    benchdata::EnterRecipe(app->CalcFrm(), Settle);
    benchdata::PairedFinishAndSave(state, *app, env.CurrentDir(), Settle);
    benchqt::EndRecipe(app);
}
BENCHMARK(BM_DesktopFinishAndSave)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
