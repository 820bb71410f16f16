/*
 * Builds and flips grids of toggle labels. makeToggleLabels names every cell and paints it
 * unselected, and a click hands the cell's index, firstIndex plus its position, to onToggle.
 * toggleLabel flips the "tag" property and repaints the cell to match; isTagged reads the tag, not
 * the colour.
 */
#include "ToggleLabels.h"

#include "CellGrid.h"
#include "OptionLook.h"

#include <QLabel>

namespace dvx {

CellLook toggleLook(bool selected) {
    return selected ? CellLook{kRed, kWhite, false, true} : CellLook{kWhite, kBlack, false};
}

CellLook outOfPlayLook() {
    return {kWhite, kLightGrey, false};
}

CellGrid* makeToggleLabels(const QString& name, int count, int columns, int firstIndex,
                           std::function<void(int)> onToggle, QWidget* parent) {
    auto* grid = new CellGrid(name, count, columns, true, parent);
    for (int i = 0; i < count; ++i) {
        auto* label = grid->cell(i);
        // With name "n" and firstIndex 1, the cells are named "n_1", "n_2" and so on.
        label->setObjectName(QStringLiteral("%1_%2").arg(name).arg(firstIndex + i));
        setTagged(label, false);
        grid->setLook(i, toggleLook(false));
    }
    // The grid already takes the focus and toggles with Space or Enter.
    showPointingHandWhileEnabled(grid);
    // The grid reports positions from 0, so with firstIndex 1 position 0 reaches onToggle as index
    // 1; onToggle is moved into the handler.
    grid->onClick = [onToggle = std::move(onToggle), firstIndex](int position) {
        onToggle(firstIndex + position);
    };
    return grid;
}

bool toggleLabel(CellGrid& labels, int position) {
    auto* label = labels.cell(position);
    // The new state is the opposite of the stored tag; a label with no tag reads as not selected,
    // so its first toggle selects it.
    const bool selected = !isTagged(label);
    setTagged(label, selected);
    labels.setLook(position, toggleLook(selected));
    return selected;
}

bool isTagged(const QLabel* label) {
    return label->property("tag").toString() == QLatin1String("1");
}

void setTagged(QLabel* label, bool selected) {
    label->setProperty("tag", selected ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace dvx
