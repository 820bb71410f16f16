/*
 * Shows, in a fixed-width list, the first ten lines that PopolaListView builds from the archive.
 * The constructor fills the list once through archiveChanged. Later calls to archiveChanged clear
 * it and rebuild it from the archive that app_ currently holds.
 */
#include "frmUltime.h"

#include "AppState.h"
#include "DrawList.h"
#include "ModelessWindows.h"
#include "QtFormSetup.h"
#include "QtText.h"
#include "WindowContext.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dvx {

namespace {

constexpr std::size_t kShown = 10;

} // namespace

frmUltime::frmUltime(const AppState& app, QWidget* parent) : QDialog(parent), app_(app) {
    setWindowTitle(QStringLiteral("Ultime Estrazioni"));
    lst_ = new QListWidget(this);
    lst_->setObjectName(QStringLiteral("lstUltime"));
    lst_->setAccessibleName(QStringLiteral("Ultime estrazioni"));
    // The lines are columns of fixed width.
    lst_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lst_);
    archiveChanged();
    centreOnScreen(*this);
}

void frmUltime::archiveChanged() {
    const auto list = PopolaListView(app_.archivio);
    lst_->clear();
    // Shows fewer lines when the archive has fewer than ten draws, and none when it is empty.
    const auto shown = std::min(kShown, list.lines.size());
    for (std::size_t i = 0; i < shown; ++i) {
        lst_->addItem(qtText(list.lines[i]));
    }
}

void openUltime(WindowContext& context) {
    // The factory runs only when the window has to be created, as the header for openUltime
    // states.
    context.modeless.openOrRaise<frmUltime>(QStringLiteral("frmUltime"),
                                            [&context] { return new frmUltime(context.app); });
}

} // namespace dvx
