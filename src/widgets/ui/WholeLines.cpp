#include "WholeLines.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace dvx {

void openWithWholeLines(QWidget& window, QListWidget& list) {
    const int line = list.sizeHintForRow(0);
    const QScreen* screen =
        window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (line <= 0 || screen == nullptr) {
        return;
    }
    const int listHint = std::max(list.sizeHint().height(), list.minimumHeight());
    // What the window holds besides the list's lines: its other parts, the
    // list's frame, and the title bar the desktop adds.
    const int besides = window.sizeHint().height() - listHint + 2 * list.frameWidth();
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int room = (screen->availableGeometry().height() - titleBar - besides) / line;
    const int lines = std::clamp(list.count(), 1, std::max(room, 1));
    list.setMinimumHeight(std::min(list.minimumHeight(), lines * line + 2 * list.frameWidth()));
    window.resize(window.sizeHint().width(), besides + lines * line);
}

} // namespace dvx
