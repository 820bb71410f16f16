/*
 * Opens each check window as a modeless window through the hub, and does nothing while no
 * developed system exists.
 */
#include "CheckWindows.h"

#include "AppState.h"
#include "ModelessWindows.h"
#include "frmSpoglio.h"
#include "frmSpoglioEstrazioni.h"

namespace dvx {

void openSpoglio(WindowContext& context) {
    if (!context.app.system.developed()) {
        return;
    }
    // The factory lambda captures context by reference and hands the shared app state and platform
    // to the new window.
    context.modeless.openOrRaise<frmSpoglio>(QStringLiteral("frmSpoglio"), [&] {
        return new frmSpoglio(context.app, context.platform);
    });
}

void openSpoglioEstrazioni(WindowContext& context) {
    if (!context.app.system.developed()) {
        return;
    }
    context.modeless.openOrRaise<frmSpoglioEstrazioni>(QStringLiteral("frmSpoglioEstrazioni"), [&] {
        return new frmSpoglioEstrazioni(context.app, context.platform);
    });
}

} // namespace dvx
