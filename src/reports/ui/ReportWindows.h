#pragma once
// The settings and listing dialogs as the window hub opens them, modal over
// the main window.

#include "WindowContext.h"

namespace dvx {

// The settings dialog over the settings file: read before it (the dialog
// shows what the file holds), written by its "&Salva", and read again once
// it has closed, whichever way; what the main window's menu entry and the
// listing's button both do.
void editSettingsFile(AppState& app, Platform& platform, Printer& printer, QWidget* parent);

void openImpostazioni(WindowContext& context);
void openTabulato(WindowContext& context);

} // namespace dvx
