#pragma once
// The desktop's usual keys for opening, saving, printing and leaving, on the
// main window's menu entries beside their Alt letters.

#include <QKeySequence>

#include <span>
#include <string_view>

class QWidget;

namespace dvx {

struct StandardKeyRow {
    std::string_view control; // objectName of the menu entry
    QKeySequence::StandardKey key;
};

std::span<const StandardKeyRow> standardKeyRows();

// Gives each entry of the table found in window the desktop's keys for it
// (none where the desktop has none). Qt takes a key only while its entry can
// be chosen: the entry, its menu and the window enabled.
void addStandardKeys(QWidget& window);

} // namespace dvx
