#pragma once
// A window whose main part is a list of lines opens showing every line, or
// as many whole lines as its screen holds, never a line cut at the bottom.

class QListWidget;
class QWidget;

namespace dvx {

// Sizes window (not yet shown) so that list, the part of its layout that
// takes the extra height, shows whole lines only.
void openWithWholeLines(QWidget& window, QListWidget& list);

} // namespace dvx
