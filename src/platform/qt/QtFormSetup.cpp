#include "QtFormSetup.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace dvx {

namespace {

void placeAtScreenCentre(QWidget& window) {
    const auto* screen =
        window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const auto area = screen->availableGeometry();
    const auto size = window.frameGeometry().size().isValid() && window.isVisible()
                          ? window.frameGeometry().size()
                          : window.size();
    window.move(area.x() + (area.width() - size.width()) / 2,
                area.y() + (area.height() - size.height()) / 2);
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
            placeAtScreenCentre(*static_cast<QWidget*>(watched));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void centreOnScreen(QWidget& window) {
    placeAtScreenCentre(window);
    if (!window.isVisible() && window.findChild<QObject*>(QStringLiteral("CentreWhenShown"),
                                                          Qt::FindDirectChildrenOnly) == nullptr) {
        new CentreWhenShown(window);
    }
}

} // namespace dvx
