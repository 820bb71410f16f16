/*
 * Answers what the main window shows in each state by reading the control rows. rowOfControl finds
 * the row that a name belongs to, and the entry's or button's StateRule, the row's condition-mark
 * pointer or the ten-number flag is read from that row. Text helpers build the numbers label and
 * the status bar from the system state and the status panels. The price helpers map the "Importo
 * giocata" option index to a price and back.
 */
#include "MainWindowState.h"

#include "FileCommands.h"
#include "StatusPanels.h"

#include <utility>

namespace dvx {

std::optional<bool> enabledIn(ControlRows rows, WindowState state, std::string_view control) {
    const auto* row = rowOfControl(rows, control);
    if (row == nullptr) {
        return std::nullopt;
    }
    // A name equal to the entry takes the entry's rule; any other match that rowOfControl found
    // must be the button.
    const auto& rule = row->entry.name == control ? row->entry.rule : row->button.rule;
    switch (state) {
    case WindowState::Editing:
        return rule.editing;
    case WindowState::Developed:
        return rule.developed;
    case WindowState::AfterDiscard:
        return rule.afterDiscard;
    }
    // Reached only by a WindowState value outside the three enumerators.
    return std::nullopt;
}

std::vector<std::string_view> conditionMenus(ControlRows rows) {
    std::vector<std::string_view> menus;
    for (const auto& row : rows) {
        if (row.conditionMark != nullptr) {
            menus.push_back(row.entry.name);
        }
    }
    return menus;
}

bool clearsConditionMarks(WindowState state) {
    return state == WindowState::Editing;
}

std::vector<std::string_view> tenNumberControls(ControlRows rows) {
    std::vector<std::string_view> names;
    for (const auto& control : mainWindowControls(rows)) {
        if (control.needsTenNumbers) {
            names.push_back(control.name);
        }
    }
    return names;
}

std::optional<bool> conditionMark(ControlRows rows, const SystemState& state,
                                  std::string_view menu) {
    const auto* row = rowOfControl(rows, menu);
    // The name must be the row's entry: a button sharing a row with a condition menu carries no
    // check mark itself.
    if (row == nullptr || row->conditionMark == nullptr || row->entry.name != menu) {
        return std::nullopt;
    }
    // The row's member pointer picks which switch of the MenuChecks built from the state is shown.
    return menuChecksOf(state).*(row->conditionMark);
}

std::string labnumeriText(int count, bool afterReset) {
    // The "00" picture pads to two digits, so 7 gives "07". After a reset std::to_string gives
    // "0".
    const auto number = afterReset ? std::to_string(count) : formatPicture(count, "00");
    return "Numeri in gioco [" + number + "]";
}

StatusBarTexts statusBarTexts(const SystemState& state, const Separators& sep) {
    auto panels = statusPanels(state, sep);
    return {fileNamePanel(state.fileName), std::move(panels.count), std::move(panels.cost),
            std::move(panels.type)};
}

float priceOfOption(int option) {
    return option == 0 ? 1.0f : 2.0f;
}

int optionOfPrice(float price) {
    // The threshold lies halfway between 1.0 and 2.0, so any price maps to the nearer option: 1.0
    // gives 0 and 2.0 gives 1.
    return price < 1.5f ? 0 : 1;
}

} // namespace dvx
