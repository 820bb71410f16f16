/*
 * Opens every condition dialog the same way. One template builds the dialog over the shared system
 * state, the platform and the main window, runs it through its exec, and then calls the context's
 * change callback. The six open functions differ only in the dialog type they pass.
 */
#include "ConditionWindows.h"

#include "AppState.h"
#include "frmConsecutivi.h"
#include "frmFiltri.h"
#include "frmFisse.h"
#include "frmPari.h"
#include "frmRidotto.h"
#include "frmSomma.h"

namespace dvx {

namespace {

template <class Dialog> void runConditionDialog(WindowContext& context) {
    Dialog dialog(context.app.system, context.platform, context.mainWindow);
    dialog.exec();
    // The callback may be empty and is then skipped. It runs however the dialog ended, accepted,
    // rejected or never shown, because the result of exec is ignored.
    if (context.systemChanged) {
        context.systemChanged();
    }
}

} // namespace

void openFiltri(WindowContext& context) {
    runConditionDialog<frmFiltri>(context);
}
void openConsecutivi(WindowContext& context) {
    runConditionDialog<frmConsecutivi>(context);
}
void openFisse(WindowContext& context) {
    runConditionDialog<frmFisse>(context);
}
void openPari(WindowContext& context) {
    runConditionDialog<frmPari>(context);
}
void openSomma(WindowContext& context) {
    runConditionDialog<frmSomma>(context);
}
void openRidotto(WindowContext& context) {
    runConditionDialog<frmRidotto>(context);
}

} // namespace dvx
