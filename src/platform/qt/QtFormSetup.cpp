/*
 * Places windows on the screen. centreOnScreen centres a window in its screen's available area. It
 * uses the window's own frame margins, or until it has a frame, the margins of an owner or another
 * framed top-level window. moveFrameTo turns the frame corner into the point move() wants. A
 * window not yet shown gets a one-shot filter that centres it again at its first Show, unless it
 * has a visible opener.
 */
#include "QtFormSetup.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace dvx {

namespace {

QMargins ownFrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    // All four margins are zero until the window manager has framed the window.
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

bool isFramedWindow(const QWidget& widget) {
    return widget.isWindow() && widget.isVisible() && !ownFrameMargins(widget).isNull();
}

void placeAtScreenCentre(QWidget& window) {
    const auto* screen =
        window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const auto area = screen->availableGeometry();
    const QMargins margins = expectedFrameMargins(window);
    const auto size = window.size().grownBy(margins);
    // Integer halves keep whole pixels. Example: an area 1920 wide at x 0 and a frame 802 wide
    // give x = (1920 - 802) / 2 = 559.
    moveFrameTo(window,
                {area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2},
                margins);
}

// A window centred while it is built has the size it had before its layout
// ran: it is centred again when it first shows, with its final size.
class CentreWhenShown final : public QObject {
public:
    explicit CentreWhenShown(QWidget& window) : QObject(&window) {
        setObjectName(QStringLiteral("CentreWhenShown"));
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto& window = *static_cast<QWidget*>(watched);
            if (openerOf(window) == nullptr) {
                placeAtScreenCentre(window);
            }
            // The filter removes and deletes itself after the first Show. Returning false lets the
            // window still handle every event.
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

QWidget* openerOf(const QWidget& window) {
    if (const auto* parent = window.parentWidget()) {
        auto* opener = parent->window();
        return opener->isVisible() ? opener : nullptr;
    }
    auto* active = QApplication::activeWindow();
    return active != nullptr && active != &window && active->isVisible() ? active : nullptr;
}

QMargins expectedFrameMargins(const QWidget& window, const QWidget* owner) {
    if (const QMargins own = ownFrameMargins(window); !own.isNull()) {
        return own;
    }
    if (owner != nullptr && isFramedWindow(*owner)) {
        return ownFrameMargins(*owner);
    }
    for (const auto* other : QApplication::topLevelWidgets()) {
        // Popups are skipped; the first other framed top-level window lends its margins.
        if (other != &window && other->windowType() != Qt::Popup && isFramedWindow(*other)) {
            return ownFrameMargins(*other);
        }
    }
    return {};
}

void moveFrameTo(QWidget& window, QPoint corner, const QMargins& margins) {
    // Before the frame is there, move() places the window itself.
    const bool framed = !ownFrameMargins(window).isNull();
    window.move(framed ? corner : corner + QPoint(margins.left(), margins.top()));
}

void centreOnScreen(QWidget& window) {
    placeAtScreenCentre(window);
    // Looking up the object name means repeated calls install at most one filter.
    if (!window.isVisible() && window.findChild<QObject*>(QStringLiteral("CentreWhenShown"),
                                                          Qt::FindDirectChildrenOnly) == nullptr) {
        new CentreWhenShown(window);
    }
}

} // namespace dvx
