#include "ModelessWindows.h"

#include <QByteArray>
#include <QMetaObject>

#include <vector>

namespace dvx {

QWidget* ModelessWindows::find(const QString& name) const {
    const auto it = windows_.find(name);
    return it == windows_.end() ? nullptr : it->second.data();
}

namespace {

// The slot a window shows a change with: its own for that change, else, for
// the draws and the winning column, refreshFromState() of a window that
// shows all of them. The system reaches only the windows that check it.
std::vector<const char*> slotsFor(StateChange what) {
    switch (what) {
    case StateChange::System:
        return {"systemChanged"};
    case StateChange::Archive:
        return {"archiveChanged", "refreshFromState"};
    case StateChange::WinningColumn:
        return {"winningColumnChanged", "refreshFromState"};
    }
    return {};
}

bool hasSlot(const QObject& window, const char* name) {
    return window.metaObject()->indexOfMethod(QByteArray(name).append("()").constData()) >= 0;
}

} // namespace

void ModelessWindows::refreshAll(StateChange what) const {
    for (const auto& [name, window] : windows_) {
        if (!window) {
            continue;
        }
        for (const char* slot : slotsFor(what)) {
            if (hasSlot(*window, slot)) {
                QMetaObject::invokeMethod(window.data(), slot);
                break;
            }
        }
    }
}

void ModelessWindows::closeAll() {
    for (auto& [name, window] : windows_) {
        if (window) {
            window->close();
        }
    }
}

void ModelessWindows::raise(QWidget* window) {
    if (window->isMinimized()) {
        window->showNormal();
    }
    window->raise();
    window->activateWindow();
}

} // namespace dvx
