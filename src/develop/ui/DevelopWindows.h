#pragma once
// The development windows as the window hub opens them: the development with
// its progress dialog, and the view of the developed columns.

#include "WindowContext.h"

namespace dvx {

// Develops the system (from ten numbers in play, in the editing state) with
// frmCalcolo showing the progress, then has the main window show the result.
void openCalcolo(WindowContext& context);

// frmVisualizza, modal, when there are columns to show.
void openVisualizza(WindowContext& context);

} // namespace dvx
