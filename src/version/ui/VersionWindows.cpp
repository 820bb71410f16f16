/*
 * Opens the about box modally over the main window, with texts built from the program info and the
 * server address. Shows the new-version window only when an offer exists and returns whether it
 * did.
 */
#include "VersionWindows.h"

#include "AppState.h"
#include "ProgramInfo.h"
#include "QtPlatform.h"
#include "QtText.h"
#include "ServerAddress.h"
#include "frmAbout.h"
#include "frmNewVersion.h"

namespace dvx {

void openAbout(WindowContext& context) {
    frmAbout about(context.platform,
                   aboutTexts(kProgramTitle, versionText(), kEdition, context.app.serverAddress),
                   qEnvironmentVariable("PATH").toStdString(), context.mainWindow);
    // messagesHere lives exactly as long as the modal run of the box.
    ScopedDialogParent messagesHere(context.platform, &about);
    about.exec();
}

bool announceNewVersion(const std::optional<NewVersionOffer>& offer, Platform& platform,
                        const std::string& serverAddress) {
    if (!offer) {
        return false;
    }
    frmNewVersion window(platform, *offer, qtText(serverUrl(serverAddress, kDownloadPagePath)));
    window.exec();
    return true;
}

} // namespace dvx
