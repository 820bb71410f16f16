#pragma once
// What every window does when it loads.

class QWidget;

namespace dvx {

// Centres the window on the screen it is on (the primary one before it is
// shown), in whole pixels. A window not yet shown is centred again when it
// first shows, once its layout has given it its size.
void centreOnScreen(QWidget& window);

} // namespace dvx
