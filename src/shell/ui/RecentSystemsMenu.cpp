#include "RecentSystemsMenu.h"
#include "QtText.h"

#include <QAction>
#include <QMenu>

namespace dvx {

RecentSystemsMenu::RecentSystemsMenu(QMenu& fileMenu, QAction& before,
                                     std::function<void(const std::string&)> choose)
    : QObject(&fileMenu), separator_(new QAction(&fileMenu)), choose_(std::move(choose)) {
    // A fixed set of entries, shown as the list needs them: an entry chosen
    // from the menu may change the list while its own signal runs.
    for (std::size_t i = 0; i < kMaxRecentSystems; ++i) {
        auto* entry = new QAction(&fileMenu);
        entry->setObjectName(QStringLiteral("menuRecente_%1").arg(i + 1));
        entry->setVisible(false);
        connect(entry, &QAction::triggered, this, [this, i] {
            if (i < shown_.size()) {
                const auto path = shown_[i];
                choose_(path);
            }
        });
        fileMenu.insertAction(&before, entry);
        entries_.push_back(entry);
    }
    separator_->setSeparator(true);
    separator_->setVisible(false);
    fileMenu.insertAction(&before, separator_);
    // The whole path of an entry shows when the pointer rests on it.
    fileMenu.setToolTipsVisible(true);
}

void RecentSystemsMenu::show(const RecentSystems& list) {
    shown_ = list;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto* entry = entries_[i];
        const bool used = i < list.size();
        entry->setVisible(used);
        entry->setText(used ? qtText(recentSystemCaption(i, list[i])) : QString());
        entry->setToolTip(used ? qtText(list[i]) : QString());
    }
    separator_->setVisible(!list.empty());
}

} // namespace dvx
