#pragma once
// The main window's rows, one per window it opens or command it runs, in the
// order of the menu bar and its menus. A window's row holds its open
// function itself, so a window the rows name and no code defines does not
// build. Adding a window to the main window is its files, its test and one
// row here.

#include "MainWindowControls.h"

namespace dvx {

ControlRows mainWindowRows();

} // namespace dvx
