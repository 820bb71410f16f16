/*
 * Maps five File and Stampa menu entries, by object name, to the desktop's standard key sequences,
 * gives two of them a portable-text fallback, and sets those keys on the entries.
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
    StandardKeyRow{"menusalvacome", QKeySequence::SaveAs, "Ctrl+Shift+S"},
    StandardKeyRow{"menuschedine", QKeySequence::Print},
    StandardKeyRow{"menuuscita", QKeySequence::Quit, "Ctrl+Q"},
};

} // namespace

std::span<const StandardKeyRow> standardKeyRows() {
    return kRows;
}

QList<QKeySequence> keysOf(const StandardKeyRow& row) {
    auto keys = QKeySequence::keyBindings(row.key);
    // The fallback applies only when the desktop binds nothing; for example, SaveAs with no
    // binding gets Ctrl+Shift+S.
    if (keys.isEmpty() && !row.fallback.empty()) {
        keys.append(QKeySequence(qtText(row.fallback), QKeySequence::PortableText));
    }
    return keys;
}

void addStandardKeys(QWidget& window) {
    for (const auto& row : kRows) {
        if (auto* action = window.findChild<QAction*>(qtText(row.control))) {
            action->setShortcuts(keysOf(row));
        }
    }
}

} // namespace dvx
