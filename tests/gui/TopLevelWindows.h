#pragma once
// The top-level windows a window test sees, and a clean slate after a case.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <set>

namespace dvx::test {

inline std::set<QWidget*> visibleWindows() {
    std::set<QWidget*> visible;
    for (auto* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            visible.insert(w);
        }
    }
    return visible;
}

// A failed case leaves nothing open for the next one.
inline void closeEveryVisibleWindow() {
    for (auto* w : visibleWindows()) {
        w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Waits for the window an action opens and, once it shows, hands it to act.
// A modal one runs inside its own event loop, so a timer looks for it while
// the action runs.
class WindowLookout final {
public:
    explicit WindowLookout(std::function<void(QWidget*)> act)
        : before_(visibleWindows()), act_(std::move(act)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }

    QPointer<QWidget> window;
    bool acted = false;

private:
    void look() {
        QWidget* found = QApplication::activeModalWidget();
        if (found != nullptr && before_.count(found) != 0) {
            found = nullptr;
        }
        for (auto* w : visibleWindows()) {
            if (found == nullptr && before_.count(w) == 0) {
                found = w;
            }
        }
        if (found == nullptr) {
            return;
        }
        timer_.stop();
        window = found;
        acted = true;
        act_(found);
    }

    std::set<QWidget*> before_;
    std::function<void(QWidget*)> act_;
    QTimer timer_;
};

} // namespace dvx::test
