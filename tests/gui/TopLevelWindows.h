#pragma once
// The top-level windows a window test sees, and a clean slate after a case.

#include <QApplication>
#include <QWidget>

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

} // namespace dvx::test
