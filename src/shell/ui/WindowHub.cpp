/*
 * Answers which window a control opens by searching mainWindowRows, on each call, for the row
 * holding that entry or button name.
 */
#include "WindowHub.h"

#include "MainWindowRows.h"

namespace dvx {

const WindowRow* hubWindowOf(std::string_view control) {
    const auto* row = rowOfControl(mainWindowRows(), control);
    return row == nullptr || !row->opensWindow() ? nullptr : &row->window;
}

OpenWindow hubWindowFor(std::string_view control) {
    const auto* window = hubWindowOf(control);
    return window == nullptr ? nullptr : window->open;
}

std::vector<std::string_view> hubControls() {
    std::vector<std::string_view> controls;
    for (const auto& row : mainWindowRows()) {
        if (!row.opensWindow()) {
            continue;
        }
        // A row can supply both its menu entry and its button; empty names are left out.
        for (const auto name : {row.entry.name, row.button.name}) {
            if (!name.empty()) {
                controls.push_back(name);
            }
        }
    }
    return controls;
}

} // namespace dvx
