#include "MatricesWindows.h"

#include "AppState.h"
#include "ModelessWindows.h"
#include "Platform.h"
#include "frmAdatta.h"
#include "frmMatDisp.h"

namespace dvx {

void openAdatta(WindowContext& context) {
    context.platform.setBusy(true);
    // Window-modal over the main window: the main window rests while it is
    // open, and Qt gives it back its input however the window goes.
    auto* window = new frmAdatta(context.app, context.platform, context.mainWindow);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::WindowModal);
    context.platform.setBusy(false);
    if (window->emptyList()) {
        delete window;
        return;
    }
    window->onAdapted = context.systemChanged;
    window->show();
    window->raise();
    window->activateWindow();
}

void openMatDisp(WindowContext& context) {
    context.modeless.openOrRaise<frmMatDisp>(QStringLiteral("frmMatDisp"),
                                             [&] { return new frmMatDisp(context.app); });
}

} // namespace dvx
