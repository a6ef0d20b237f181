// The recipe program started whole on the desktop in the current folder, without tips or music,
// and taken past its splash; and ended without its windows left behind.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>

#include "bench/qt/settle.h"
#include "platform/files/settings.h"
#include "platform/forms/forms.h"
#include "recipe/builder/CalcFrm.h"
#include "recipe/InterfaceFrm.h"
#include "recipe/Recipe.h"

namespace benchqt {

// nullptr when the main window did not come up.
inline std::unique_ptr<recipe::Recipe> StartRecipe() {
    files::SaveSetting("recipe", "Options", "Show Tips at Startup", "0");
    files::SaveSetting("recipe", "Options", "Play music at Startup", "0");
    auto app = std::make_unique<recipe::Recipe>();
    app->Main();
    // Past the splash's second and its closing.
    QElapsedTimer waited;
    waited.start();
    while ((app->LoadedSplash() || !app->LoadedCalcFrm() || !app->LoadedCalcFrm()->Visible()) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (app->LoadedSplash()) return nullptr;
    return app;
}

inline void EndRecipe(std::unique_ptr<recipe::Recipe>& app) {
    forms::Unload(app->Interface());
    app.reset();
    forms::ResetApplication();
    Settle();
}

}  // namespace benchqt
