#pragma once
// The modeless windows of the program (single check, archive check, archive,
// statistics, matrices list): each is opened once and raised when asked for
// again, and deleted when the user closes it. The registry holds guarded
// pointers, so a closed window never leaves a dangling one behind.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>

namespace dvx {

// What changed in the shared state, so that each window shows just that:
// the archive check refills its draw lists after an archive update but
// keeps its result, the single check keeps its lists.
enum class StateChange {
    System,        // developed, discarded, reset, opened, imported, adapted
    Archive,       // the draws, after an update
    WinningColumn, // a draw taken as the single check's winning column
};

class ModelessWindows final {
public:
    // The window registered under name, raised; made by make() (a new
    // top-level QWidget of type W) and shown when none is open.
    template <class W, class Make> W* openOrRaise(const QString& name, Make make) {
        if (auto* open = qobject_cast<W*>(find(name))) {
            raise(open);
            return open;
        }
        W* window = make();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(name);
        windows_[name] = window;
        window->show();
        raise(window);
        return window;
    }

    // The open window registered under name, or nullptr.
    QWidget* find(const QString& name) const;

    // Asks every open window to show what changed elsewhere: its public slot
    // for that change (systemChanged(), archiveChanged(),
    // winningColumnChanged()) when it has one; for the draws and the winning
    // column, else refreshFromState() when it shows all of those. Other
    // windows ignore the change.
    void refreshAll(StateChange what) const;

    // Closes every open window (at shutdown).
    void closeAll();

private:
    static void raise(QWidget* window);

    std::map<QString, QPointer<QWidget>> windows_;
};

} // namespace dvx
