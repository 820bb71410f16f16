/*
 * Builds the Italian texts a screen reader speaks. spokenText cleans a shown label, withChoice
 * adds the chosen state to a subject, and spokenCell joins a header and a value.
 * nameCellsByHeaders sets spokenCell's text on every cell of a table as its accessible text.
 */
#include "SpokenNames.h"

#include <QTableWidget>

namespace dvx {

QString spokenText(const QString& shown) {
    QString text;
    text.reserve(shown.size());
    // Skipping past an "&" appends the character after it, so "&&" gives one "&" and "&S" gives
    // "S". An "&" that is the last character has nothing after it and is kept.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // "&&" shows one "&"; a single one marks the mnemonic and is not read.
        if (shown[i] == u'&' && i + 1 < shown.size()) {
            ++i;
        }
        text.append(shown[i]);
    }
    text = text.simplified();
    // An empty text counts as no number, so it stays empty instead of becoming "0".
    bool digits = !text.isEmpty();
    for (const QChar c : text) {
        digits = digits && c.isDigit();
    }
    // Past int's range the digits are read as they are.
    bool fits = false;
    // "007" gives 7 and then "7"; a run of digits too long for int fails toInt and is returned as
    // it was.
    const int number = digits ? text.toInt(&fits) : 0;
    return fits ? QString::number(number) : text;
}

QString withChoice(const QString& subject, bool chosen) {
    return subject + (chosen ? QStringLiteral(", scelto") : QStringLiteral(", non scelto"));
}

QString spokenCell(const QString& header, const QString& value) {
    // A value of blanks only counts as empty and is spoken as "vuoto".
    const auto shown = value.simplified();
    return spokenText(header) + QStringLiteral(": ") +
           (shown.isEmpty() ? QStringLiteral("vuoto") : shown);
}

void nameCellsByHeaders(QTableWidget& table) {
    const auto headerText = [](const QTableWidgetItem* item) {
        return item != nullptr ? item->text() : QString();
    };
    for (int row = 0; row < table.rowCount(); ++row) {
        const auto rowHeader = headerText(table.verticalHeaderItem(row));
        for (int column = 0; column < table.columnCount(); ++column) {
            auto header = headerText(table.horizontalHeaderItem(column));
            if (!rowHeader.isEmpty()) {
                header = rowHeader + QStringLiteral(", ") + header;
            }
            auto* item = table.item(row, column);
            if (item == nullptr) {
                // A missing item is created so that even a blank cell carries a spoken name;
                // setItem hands it to the table.
                item = new QTableWidgetItem;
                table.setItem(row, column, item);
            }
            item->setData(Qt::AccessibleTextRole, spokenCell(header, item->text()));
        }
    }
}

} // namespace dvx
