#pragma once
// The cells of a CellGrid as screen readers meet them: check boxes (radio
// buttons where one cell is chosen) with the grid's name for each, their
// chosen state, and a press that clicks them.

namespace dvx {

// Registers the cells' accessibility with Qt; once per process is enough,
// and calling it again does nothing.
void installCellAccessibility();

} // namespace dvx
