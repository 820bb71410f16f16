#pragma once
// What every window does when it loads.

#include <QMargins>
#include <QPoint>

class QWidget;

namespace dvx {

// Centres the window on the screen it is on (the primary one before it is
// shown), in whole pixels. A window not yet shown is centred again when it
// first shows, once its layout has given it its size, unless another window
// opened it: then it is centred on that one, as every window is.
void centreOnScreen(QWidget& window);

// The window that opened this one: its parent's window, else (for the
// modeless windows, which have no parent) the window active as it opens;
// nullptr when none is shown.
QWidget* openerOf(const QWidget& window);

// The frame the window manager puts around window: its own once it has one.
// A window about to be mapped has none yet, and placed without it would lose
// its title bar above the screen's top: until then the frame of owner, or of
// any window already shown, stands for it (the same manager draws the same
// frame).
QMargins expectedFrameMargins(const QWidget& window, const QWidget* owner = nullptr);

// Moves the window so that its frame's corner lies at corner; margins is
// the frame the corner was worked out with (expectedFrameMargins), which
// stands for the frame until the window has one.
void moveFrameTo(QWidget& window, QPoint corner, const QMargins& margins);

} // namespace dvx
