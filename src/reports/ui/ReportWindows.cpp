#include "ReportWindows.h"

#include "AppState.h"
#include "Settings.h"
#include "frmImpostazioni.h"
#include "frmTabulato.h"

namespace dvx {

void editSettingsFile(AppState& app, Platform& platform, Printer& printer, QWidget* parent) {
    ReadConfiguration(app.settings, app.programFolder, platform);
    const auto toFile = [&](const Settings& settings) {
        return saveSettings(app.programFolder, settings, platform);
    };
    // Saved or not, the program goes on with what the file holds (a
    // character the file's code page lacks comes back as the file has it).
    editSettings(app.settings, platform, printer, toFile, parent);
    ReadConfiguration(app.settings, app.programFolder, platform);
}

void openImpostazioni(WindowContext& context) {
    if (context.printer != nullptr) {
        editSettingsFile(context.app, context.platform, *context.printer, context.mainWindow);
    }
}

void openTabulato(WindowContext& context) {
    if (context.printer != nullptr) {
        frmTabulato dialog(context.app, context.platform, *context.printer, context.mainWindow);
        dialog.exec();
    }
}

} // namespace dvx
