#pragma once
// The recent systems as numbered entries of the File menu, above the exit
// entry and set apart by a separator of their own.

#include "RecentSystems.h"

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace dvx {

class RecentSystemsMenu final : public QObject {
public:
    // The entries go just above before; choose gets the chosen path.
    RecentSystemsMenu(QMenu& fileMenu, QAction& before,
                      std::function<void(const std::string&)> choose);

    // Entries named "menuRecente_1".."menuRecente_5", in list order; the
    // ones beyond the list are hidden.
    void show(const RecentSystems& list);

private:
    QAction* separator_;
    std::vector<QAction*> entries_;
    RecentSystems shown_;
    std::function<void(const std::string&)> choose_;
};

} // namespace dvx
