#pragma once
// The windows the main window opens, as its rows (MainWindowRows.h) bind
// them to the menu entries and buttons that open them.

#include "MainWindowControls.h"
#include "WindowContext.h"

#include <string_view>
#include <vector>

namespace dvx {

// The window a menu entry or button opens, or nullptr when it opens none.
const WindowRow* hubWindowOf(std::string_view control);

// Its open function, or nullptr.
OpenWindow hubWindowFor(std::string_view control);

// Every menu entry and button that opens a window, in the order of the rows.
std::vector<std::string_view> hubControls();

} // namespace dvx
