#include "ScreenFit.h"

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

// The window that opened this one: its parent's window, else (for the
// modeless windows, which have no parent) the window active as it opens.
QWidget* ownerOf(const QWidget& window) {
    if (const auto* parent = window.parentWidget()) {
        auto* owner = parent->window();
        return owner->isVisible() ? owner : nullptr;
    }
    auto* active = QApplication::activeWindow();
    return active != nullptr && active != &window && active->isVisible() ? active : nullptr;
}

QMargins frameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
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
    const QWidget* owner = centreOnOwner ? ownerOf(window) : nullptr;
    const QScreen* screen = screenFor(window, owner);
    if (screen == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    const QMargins margins = frameMargins(window);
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
    const QRect placed = fittedFrame(inner.grownBy(margins), window.frameGeometry().topLeft(),
                                     ownerFrame, available);
    if (placed.topLeft() != window.frameGeometry().topLeft()) {
        window.move(placed.topLeft());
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
    // ShowToParent comes once the window has placed itself for showing (a
    // dialog over its parent, a form centred on the screen), and not when it
    // is restored from the task bar.
    if (fitting_ || !watched->isWidgetType() ||
        (type != QEvent::ShowToParent && type != QEvent::Resize)) {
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
    fitOnScreen(window, type == QEvent::ShowToParent);
    fitting_ = false;
    return false;
}

} // namespace dvx
