/*
 * Opens the archive and statistics windows through the shared modeless-window registry, keyed by
 * object name and created by a factory.
 */
#include "ArchiveWindows.h"

#include "AppState.h"
#include "ModelessWindows.h"
#include "frmStatistiche.h"
#include "frmUpdate.h"

namespace dvx {

void openArchivio(WindowContext& context) {
    context.modeless.openOrRaise<frmUpdate>(QStringLiteral("frmUpdate"),
                                            [&context] { return new frmUpdate(context); });
}

void openStatistiche(WindowContext& context) {
    auto* window =
        context.modeless.openOrRaise<frmStatistiche>(QStringLiteral("frmStatistiche"), [&context] {
            return new frmStatistiche(context.app, context.platform);
        });
    // Runs on every request, even when the window was already open, so asking again always
    // recomputes the figures and rewrites the file.
    window->refreshStat();
}

} // namespace dvx
