/*
 * Gives Qt's accessibility an interface for each QLabel whose parent is a CellGrid. On every call
 * the interface asks the grid for the cell's role, name, checked state and focused state, and it
 * routes press and toggle actions to the grid's clickCell. The factory is registered once per
 * process through installCellAccessibility, which each grid calls when it is built.
 */
#include "CellAccessible.h"

#include "CellGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace dvx {

namespace {

class CellAccessible final : public QAccessibleWidget {
public:
    explicit CellAccessible(QLabel* cell) : QAccessibleWidget(cell, QAccessible::CheckBox) {}

    QAccessible::Role role() const override {
        const auto* grid = gridOf();
        // A cell no longer found in a grid falls back to a check box.
        return grid != nullptr && grid->choosesOne() ? QAccessible::RadioButton
                                                     : QAccessible::CheckBox;
    }

    QString text(QAccessible::Text t) const override {
        const auto* grid = gridOf();
        if (t == QAccessible::Name && grid != nullptr) {
            // Only the Name text comes from the grid; every other text kind, and a detached cell,
            // uses the widget's default.
            return grid->cellName(grid->indexOf(object()));
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        auto state = QAccessibleWidget::state();
        const auto* grid = gridOf();
        if (grid == nullptr) {
            return state;
        }
        const int index = grid->indexOf(object());
        state.checkable = true;
        state.checked = grid->isChosen(index);
        state.focusable = true;
        // Keyboard focus stays on the grid itself, so a cell counts as focused only while the grid
        // has focus and this cell is its focus cell.
        state.focused = grid->hasFocus() && grid->focusCell() == index;
        return state;
    }

    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }

    void doAction(const QString& action) override {
        auto* grid = gridOf();
        // Actions on a disabled grid, and actions with any other name, do nothing.
        if (grid != nullptr && grid->isEnabled() &&
            (action == pressAction() || action == toggleAction())) {
            grid->clickCell(grid->indexOf(object()));
        }
    }

private:
    // Looked up on each call: while the grid is being destroyed its cells
    // are no longer its.
    CellGrid* gridOf() const {
        auto* grid = dynamic_cast<CellGrid*>(widget()->parentWidget());
        // The parent must also still list this label among its cells, otherwise null is returned.
        return grid != nullptr && grid->indexOf(object()) >= 0 ? grid : nullptr;
    }
};

QAccessibleInterface* cellInterface(const QString& className, QObject* object) {
    // Returning nullptr leaves the object to Qt's other factories and its default interface.
    if (className != QLatin1String("QLabel")) {
        return nullptr;
    }
    // The class name matched, so the object is taken as a QLabel.
    auto* label = static_cast<QLabel*>(object);
    if (dynamic_cast<CellGrid*>(label->parentWidget()) == nullptr) {
        return nullptr;
    }
    return new CellAccessible(label);
}

} // namespace

void installCellAccessibility() {
    // Qt keeps the factories for the whole run.
    static const bool installed = [] {
        QAccessible::installFactory(&cellInterface);
        return true;
    }();
    (void)installed;
}

} // namespace dvx
