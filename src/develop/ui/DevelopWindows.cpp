#include "DevelopWindows.h"

#include "AppState.h"
#include "Development.h"
#include "LongWorkGuard.h"
#include "RidottoOttimizzato.h"
#include "ShippedCovers.h"
#include "SystemOps.h"
#include "frmCalcolo.h"
#include "frmVisualizza.h"

#include <memory>

namespace dvx {

void openCalcolo(WindowContext& context) {
    auto& system = context.app.system;
    if (system.developed() || !enoughNumbers(system.sistema.countInPlay)) {
        return;
    }
    {
        // A window of its own, so it stays usable while every other one
        // (the main window and any modeless window) is disabled.
        frmCalcolo progressDialog(context.platform);
        const LongWorkGuard guard(&progressDialog);
        // The worker develops a copy; the system takes it back whole, cancel
        // or not, as if the work had run on it.
        auto work = std::make_unique<SystemState>(system);
        work->cancel = false;
        auto reduce = chosenReducer(system.condizioni, shippedCovers(context.app.programFolder));
        progressDialog.run([&work, &reduce](ProgressChannel& progress, Platform& platform) {
            progress.watchCancel(work->cancel);
            runDevelopCommand(*work, platform, progress, reduce);
        });
        system = *work;
    }
    // The status bar always, the developed state when columns came out.
    if (context.systemChanged) {
        context.systemChanged();
    }
}

void openVisualizza(WindowContext& context) {
    if (context.app.system.sistema.columnCount <= 0) {
        return;
    }
    frmVisualizza view(context.app.system, context.mainWindow);
    view.exec();
}

} // namespace dvx
