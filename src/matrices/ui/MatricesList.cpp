/*
 * Creates the heading label and the list widget as children of parent, both in the system
 * fixed-pitch font, fills the list with lines and sizes it to the widest line and twelve rows.
 */
#include "MatricesList.h"

#include "QtText.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

namespace dvx {

MatricesList buildMatricesList(QWidget& parent, std::string_view heading,
                               const std::vector<std::string>& lines) {
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    MatricesList list;
    // Parent owns both widgets through Qt's parent-child ownership; the returned struct only
    // points at them.
    list.lblista = new QLabel(qtText(heading), &parent);
    list.lblista->setObjectName(QStringLiteral("lblista"));
    list.lblista->setFont(font);
    list.listbox = new QListWidget(&parent);
    list.listbox->setObjectName(QStringLiteral("listbox"));
    list.listbox->setFont(font);
    // The heading names the columns on screen; read aloud it describes them.
    list.listbox->setAccessibleName(QStringLiteral("Sistemi Immediati"));
    list.listbox->setAccessibleDescription(qtText(heading).simplified());
    // Widths are counted in bytes, so multi-byte characters only make the estimate wider; the four
    // extra character widths give a margin.
    std::size_t widest = heading.size();
    for (const auto& line : lines) {
        list.listbox->addItem(qtText(line));
        widest = std::max(widest, line.size());
    }
    // Wide enough for the longest line, and a dozen lines high.
    const QFontMetrics metrics(font);
    list.listbox->setMinimumWidth(
        metrics.horizontalAdvance(QString(static_cast<int>(widest) + 4, QLatin1Char('0'))));
    list.listbox->setMinimumHeight(metrics.height() * 12);
    return list;
}

} // namespace dvx
