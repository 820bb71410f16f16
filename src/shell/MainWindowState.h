#pragma once
// Which of the main window's controls are enabled and checked in each state
// of the system, as its rows declare, and the texts the window shows about it.

#include "Format.h"
#include "MainWindowControls.h"
#include "Model.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dvx {

// The enabled state a window state gives control, or nullopt when the state
// leaves it as it was (or the window has no such control).
std::optional<bool> enabledIn(ControlRows rows, WindowState state, std::string_view control);

// The condition menu entries whose check marks follow the conditions.
std::vector<std::string_view> conditionMenus(ControlRows rows);
// Only the editing state clears the condition check marks.
bool clearsConditionMarks(WindowState state);

// Controls that need ten numbers in play to be enabled.
std::vector<std::string_view> tenNumberControls(ControlRows rows);

// The check mark a condition menu entry carries for the current conditions;
// nullopt for names that are not condition menus.
std::optional<bool> conditionMark(ControlRows rows, const SystemState& state,
                                  std::string_view menu);

// "Numeri in gioco [07]" after a click; after a reset the count is written
// plainly, so no leading zero ("Numeri in gioco [0]").
std::string labnumeriText(int count, bool afterReset);

// The four status-bar panels.
struct StatusBarTexts {
    std::string name;
    std::string count;
    std::string cost;
    std::string type;
};
// Panel 1 shows the file name without folder, in lower case.
StatusBarTexts statusBarTexts(const SystemState& state, const Separators& sep);

// The price per column of each option of "Importo giocata".
float priceOfOption(int option);
int optionOfPrice(float price);

} // namespace dvx
