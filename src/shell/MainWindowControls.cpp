/*
 * Three read-only queries over a span of control rows: a flat list of every named entry and
 * button, the rows with a button in position order, and a lookup of the row holding a named
 * control. Nothing is kept between calls, and each one walks only the rows it is given.
 */
#include "MainWindowControls.h"

#include <algorithm>

namespace dvx {

std::vector<MainControl> mainWindowControls(ControlRows rows) {
    std::vector<MainControl> controls;
    for (const auto& row : rows) {
        // Within a row the entry comes before the button, so the list follows row order. An
        // unnamed control marks a control the row lacks.
        for (const auto* control : {&row.entry, &row.button}) {
            if (!control->name.empty()) {
                controls.push_back(*control);
            }
        }
    }
    return controls;
}

std::vector<const ControlRow*> buttonRows(ControlRows rows) {
    std::vector<const ControlRow*> buttons;
    for (const auto& row : rows) {
        if (!row.button.name.empty()) {
            buttons.push_back(&row);
        }
    }
    std::sort(buttons.begin(), buttons.end(),
              [](const ControlRow* a, const ControlRow* b) { return a->buttonAt < b->buttonAt; });
    return buttons;
}

const ControlRow* rowOfControl(ControlRows rows, std::string_view name) {
    // Without this check, an empty name would match the first row that lacks an entry or a button.
    if (name.empty()) {
        return nullptr;
    }
    const auto it = std::find_if(rows.begin(), rows.end(), [name](const ControlRow& row) {
        return row.entry.name == name || row.button.name == name;
    });
    return it == rows.end() ? nullptr : &*it;
}

} // namespace dvx
