#include "LongWorkGuard.h"

#include <QApplication>

namespace dvx {

namespace {

// The windows the working one belongs to: disabling one of them would
// disable the working window with it.
bool ownsWindow(const QWidget* window, const QWidget* working) {
    for (const QWidget* w = working; w != nullptr; w = w->parentWidget()) {
        if (w == window) {
            return true;
        }
    }
    return false;
}

} // namespace

LongWorkGuard::LongWorkGuard(QWidget* working) {
    const QWidget* keep = working != nullptr ? working->window() : nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!ownsWindow(window, keep) && window->isVisible() && window->isEnabled()) {
            window->setEnabled(false);
            disabled_.emplace_back(window);
        }
    }
}

LongWorkGuard::~LongWorkGuard() {
    for (const auto& window : disabled_) {
        if (window) {
            window->setEnabled(true);
        }
    }
}

} // namespace dvx
