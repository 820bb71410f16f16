#pragma once
// Every control of the main window, one row per window it opens or command
// it runs: the menu entry and the button with their names and texts, where
// they sit, what opens or runs, and what each window state does to them.
// The main window builds its menus and buttons from these rows, the window
// hub finds its open functions through them, and the window states read
// their rules here. Adding a window is one row here and one in the hub.

#include "FileCommands.h"
#include "UnsavedWork.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dvx {

enum class WindowState { Editing, Developed, AfterDiscard };

// What each window state does to a control: enable it (true), disable it
// (false), or leave it as it was (nullopt).
struct StateRule {
    std::optional<bool> editing;
    std::optional<bool> developed;
    std::optional<bool> afterDiscard;
};

// One control: its objectName, its text (menus carry their Alt letter,
// buttons none) and its state rule. An empty name: the row has no such
// control.
struct MainControl {
    std::string_view name{};
    std::string_view caption{};
    StateRule rule{};
    // Enabled from the tenth number in play on, disabled below it.
    bool needsTenNumbers = false;
};

// What the main window runs itself; windows go through the hub instead.
enum class Command {
    None,
    Apri,
    Salva,
    SalvaCome,
    ImportaColonne,
    EsportaColonne,
    Uscita,
    Mescola,
    Modifiche,
    Cancella,
};

// Where a row's first control, `entry`, sits.
enum class Place {
    MenuBar, // a menu of the bar, or an entry of the bar itself ("&Info")
    Menu,    // an entry of the menu named by `menu`
    Body,    // a part of the window's body (the number frame)
};

struct ControlRow {
    // The window the hub opens (its class name), or empty.
    std::string_view window{};
    Command command = Command::None;
    MainControl entry{};
    Place place = Place::Menu;
    std::string_view menu{};      // for Place::Menu: the menu row's entry name
    bool separatorBefore = false; // a separator above the entry in its menu
    // The condition whose switch the entry's check mark shows, if any.
    bool MenuChecks::*conditionMark = nullptr;
    // A window that replaces the system asks to save unsaved work first;
    // this says what of the system it keeps.
    std::optional<SystemKept> asksToSaveFirst{};
    // The button in the "Operazioni" frame, at buttonAt from the top.
    MainControl button{};
    int buttonAt = -1;
};

// The rows in the order of the menu bar and its menus.
std::span<const ControlRow> mainWindowRows();

// Every control of every row (menus, entries, buttons, the number frame).
std::vector<MainControl> mainWindowControls();

// The rows with a button, top to bottom.
std::vector<const ControlRow*> buttonRows();

// The row holding the control named name, or nullptr.
const ControlRow* rowOfControl(std::string_view name);

} // namespace dvx
