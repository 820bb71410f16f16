#pragma once
// What a screen reader says for the program's controls, in Italian like the
// rest of the program: a number without its leading zero, a choice with its
// state, a grid cell with its column.

#include <QString>

class QTableWidget;

namespace dvx {

// The shown text as it is read: the mnemonic "&" dropped, blanks collapsed,
// a zero-padded number as the number ("07" -> "7").
QString spokenText(const QString& shown);

// "Numero 7, scelto" / "Numero 7, non scelto".
QString withChoice(const QString& subject, bool chosen);

// A grid cell: its column's header, then its value ("Concorso: 70002"), or
// "vuoto" when it shows nothing.
QString spokenCell(const QString& header, const QString& value);

// Names every cell of table by its row's header (when the table has row
// headers), its column's header and its text; cells without an item get an
// empty one. Called again after the texts change.
void nameCellsByHeaders(QTableWidget& table);

} // namespace dvx
