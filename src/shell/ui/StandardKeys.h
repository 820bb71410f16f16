#pragma once
// The desktop's usual keys for opening, saving, printing and leaving, on the
// main window's menu entries beside their Alt letters.

#include <QKeySequence>
#include <QList>

#include <span>
#include <string_view>

class QWidget;

namespace dvx {

struct StandardKeyRow {
    std::string_view control; // objectName of the menu entry
    QKeySequence::StandardKey key;
    // Where the desktop has no key for it (a plain window manager has none
    // for SaveAs, some none for Quit), this one, in portable text; empty for
    // none.
    std::string_view fallback = {};
};

std::span<const StandardKeyRow> standardKeyRows();

// The keys an entry gets: the desktop's, or else the row's fallback.
QList<QKeySequence> keysOf(const StandardKeyRow& row);

// Gives each entry of the table found in window its keys. Qt takes a key only while its entry can
// be chosen: the entry, its menu and the window enabled.
void addStandardKeys(QWidget& window);

} // namespace dvx
