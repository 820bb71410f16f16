/*
 * Holds a fixed table pairing menu-entry object names with Qt standard keys. standardKeyRows
 * exposes the table, and addStandardKeys finds each entry among the window's child QActions and
 * gives it the platform's bindings.
 */
#include "StandardKeys.h"
#include "QtText.h"

#include <QAction>
#include <QWidget>

#include <array>

namespace dvx {

namespace {

constexpr std::array kRows{
    StandardKeyRow{"menuapri", QKeySequence::Open},
    StandardKeyRow{"menusalva", QKeySequence::Save},
    StandardKeyRow{"menusalvacome", QKeySequence::SaveAs},
    StandardKeyRow{"menuschedine", QKeySequence::Print},
    StandardKeyRow{"menuuscita", QKeySequence::Quit},
};

} // namespace

std::span<const StandardKeyRow> standardKeyRows() {
    return kRows;
}

void addStandardKeys(QWidget& window) {
    for (const auto& row : kRows) {
        // A name with no QAction under window is skipped. keyBindings can return several
        // sequences, and all of them are set.
        if (auto* action = window.findChild<QAction*>(qtText(row.control))) {
            action->setShortcuts(QKeySequence::keyBindings(row.key));
        }
    }
}

} // namespace dvx
