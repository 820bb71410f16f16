#pragma once
// The open function of every window the main window opens, by the window's
// name in the main window's rows (MainWindowControls.h), which say which menu
// entry and button open it. Each subsystem exports its open functions.

#include "WindowContext.h"

#include <span>
#include <string_view>
#include <vector>

namespace dvx {

using OpenWindow = void (*)(WindowContext& context);

struct HubWindow {
    std::string_view window; // the window's class name, as the rows name it
    OpenWindow open;
};

std::span<const HubWindow> windowHub();

// The open function of a window, or nullptr when the hub has none.
OpenWindow hubOpenFunction(std::string_view window);

// The open function a menu entry or button runs, or nullptr when it opens no
// window.
OpenWindow hubWindowFor(std::string_view control);

// Every menu entry and button that opens a window, in the order of the rows.
std::vector<std::string_view> hubControls();

} // namespace dvx
