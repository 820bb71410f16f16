#pragma once
// What a row of the main window's controls holds: the menu entry and the
// button with their names and texts, where they sit, the window they open
// (its open function and how it behaves) or the command they run, and what
// each window state does to them. The rows themselves bind the windows'
// open functions, so they live with the windows (MainWindowRows.h); the
// rules over them stay here, headless, and take the rows they read.

#include "FileCommands.h"
#include "UnsavedWork.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dvx {

struct WindowContext;

enum class WindowState { Editing, Developed, AfterDiscard };

using OpenWindow = void (*)(WindowContext& context);

// How a window opened from the main window treats it while it is open.
enum class Opening {
    Modal,    // run by exec() by its open function, which owns it
    Resting,  // window-modal over the main window, deleted when closed
    Modeless, // opened or raised; the main window still takes input
    Progress, // shown while work runs and closed by it when it ends
};

// What the program must hold before the window has something to show.
enum class Needs { Nothing, NumbersInPlay, DevelopedSystem };

// The window a row opens, and what the tests need to know of it.
struct WindowRow {
    OpenWindow open = nullptr;
    std::string_view name{}; // its objectName, the class name
    Opening opening = Opening::Modal;
    Needs needs = Needs::Nothing;
    // A button of its own that closes it, besides Escape and the close box.
    std::string_view exitButton{};
};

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
    // The window the row opens, if any.
    WindowRow window{};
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

    constexpr bool opensWindow() const { return window.open != nullptr; }
};

using ControlRows = std::span<const ControlRow>;

// Every control of every row (menus, entries, buttons, the number frame).
std::vector<MainControl> mainWindowControls(ControlRows rows);

// The rows with a button, top to bottom.
std::vector<const ControlRow*> buttonRows(ControlRows rows);

// The row holding the control named name, or nullptr.
const ControlRow* rowOfControl(ControlRows rows, std::string_view name);

} // namespace dvx
