#include "ScreenFit.h"

#include "QtFormSetup.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

namespace dvx {

QRect fittedFrame(QSize frame, QPoint at, const std::optional<QRect>& owner,
                  const QRect& available) {
    QRect placed(at, frame.boundedTo(available.size()));
    if (owner) {
        placed.moveCenter(owner->center());
    }
    // Right and bottom first, so a window as large as the area keeps its
    // title bar and its left side on the screen.
    if (placed.right() > available.right()) {
        placed.moveRight(available.right());
    }
    if (placed.bottom() > available.bottom()) {
        placed.moveBottom(available.bottom());
    }
    if (placed.left() < available.left()) {
        placed.moveLeft(available.left());
    }
    if (placed.top() < available.top()) {
        placed.moveTop(available.top());
    }
    return placed;
}

namespace {

// Windows and dialogs; menus, tooltips and the like place themselves.
bool isPlacedWindow(const QWidget& widget) {
    if (!widget.isWindow()) {
        return false;
    }
    const auto type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::SplashScreen;
}

const QScreen* screenFor(const QWidget& window, const QWidget* owner) {
    const QScreen* screen = owner != nullptr ? owner->screen() : window.screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

bool liesWithin(const QWidget& window, const QRect& available) {
    return available.contains(window.frameGeometry());
}

} // namespace

void fitOnScreen(QWidget& window, bool centreOnOwner) {
    if (window.isMaximized() || window.isFullScreen() || window.isMinimized()) {
        return;
    }
    const QWidget* owner = centreOnOwner ? openerOf(window) : nullptr;
    const QScreen* screen = screenFor(window, owner);
    if (screen == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    const QMargins margins = expectedFrameMargins(window, owner);
    // Never larger than the area; a window that cannot shrink that far
    // scrolls its content instead (its minimum size says so).
    const QSize inner = window.size()
                            .boundedTo(available.size().shrunkBy(margins))
                            .expandedTo(window.minimumSize());
    if (inner != window.size()) {
        window.resize(inner);
    }
    const auto ownerFrame =
        owner != nullptr ? std::optional<QRect>(owner->frameGeometry()) : std::nullopt;
    const QPoint frameAt = window.geometry().topLeft() - QPoint(margins.left(), margins.top());
    const QRect placed = fittedFrame(inner.grownBy(margins), frameAt, ownerFrame, available);
    if (placed.topLeft() != frameAt) {
        moveFrameTo(window, placed.topLeft(), margins);
    }
}

ScreenFit::ScreenFit(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

ScreenFit::~ScreenFit() {
    if (auto* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
    }
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    // Show comes once a dialog has placed itself over its parent and before
    // the window is mapped, so the window manager sees it where it fits; it
    // comes spontaneously when a window is restored from the task bar,
    // which must not move it.
    const bool shown = type == QEvent::Show && !event->spontaneous();
    if (fitting_ || !watched->isWidgetType() || (!shown && type != QEvent::Resize)) {
        return false;
    }
    auto& window = *static_cast<QWidget*>(watched);
    if (!isPlacedWindow(window) || !window.isVisible()) {
        return false;
    }
    if (type == QEvent::Resize &&
        liesWithin(window, screenFor(window, nullptr)->availableGeometry())) {
        return false;
    }
    fitting_ = true;
    fitOnScreen(window, shown);
    fitting_ = false;
    return false;
}

} // namespace dvx
