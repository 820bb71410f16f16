#include "DevelopWindows.h"

#include "AppState.h"
#include "Development.h"
#include "LongWorkGuard.h"
#include "QtProgress.h"
#include "RidottoOttimizzato.h"
#include "ShippedCovers.h"
#include "SystemOps.h"
#include "frmCalcolo.h"
#include "frmVisualizza.h"

#include <QCoreApplication>

namespace dvx {

void openCalcolo(WindowContext& context) {
    auto& system = context.app.system;
    if (system.developed() || !enoughNumbers(system.sistema.countInPlay)) {
        return;
    }
    {
        // A window of its own, so it stays usable while every other one
        // (the main window and any modeless window) is disabled.
        frmCalcolo progressDialog(context.platform, system.cancel);
        const LongWorkGuard guard(&progressDialog);
        progressDialog.show();
        QCoreApplication::processEvents();
        runDevelopCommand(
            system, context.platform, progressDialog.progress(),
            chosenReducer(system.condizioni, shippedCovers(context.app.programFolder)));
        progressDialog.finish();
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
