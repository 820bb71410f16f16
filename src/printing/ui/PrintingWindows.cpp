#include "PrintingWindows.h"

#include "frmStampa.h"

namespace dvx {

void openStampa(WindowContext& context) {
    if (context.printer == nullptr) {
        return;
    }
    // Window-modal over the main window: the main window rests while it is
    // open, and Qt gives it back its input however the window goes.
    auto* window =
        new frmStampa(context.app, context.platform, *context.printer, context.mainWindow);
    window->setWindowModality(Qt::WindowModal);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace dvx
