/*
 * Builds the archive window's text list and its column labels, maps a chosen list line back to its
 * archive record, and turns a draw into the single check's winning column. PopolaListView walks
 * the records from upperBound down to 1, so the top line is the last record. It keeps each line's
 * archive index in records, which drawOfListLine reads back. drawListColumns reads the label
 * positions off a sample line from drawListLine, so the labels follow the line layout.
 */
#include "DrawList.h"

#include "DrawTexts.h"
#include "Format.h"

#include <span>

namespace dvx {

std::string drawListLine(const Estrazione& draw) {
    return "  " + formatPicture(draw.concorso, "00000") + "     |   " + printableText(draw.data) +
           "   |   " + printableText(draw.ora) + "   |   " + NumeriToText(draw.numeri, 3) +
           "   |   " + formatPicture(draw.numerone, "0#");
}

std::array<DrawListColumn, 5> drawListColumns() {
    // Every line has the same layout: read the field starts off a sample.
    const auto sample = drawListLine(
        Estrazione{std::string(kDataLength, 'd'), std::string(kOraLength, 'o'), 1, 0x3FF, 1});
    std::array<DrawListColumn, 5> columns{
        {{"Concorso", 0}, {"Data", 0}, {"Ora", 0}, {"Colonna Vincente", 0}, {"Numerone", 0}}};
    int field = 0;
    bool inField = false;
    // Each '|' ends a field. The first non-blank character after it marks the next field's start;
    // Concorso starts at 2, after the two leading blanks.
    for (int i = 0; i < static_cast<int>(sample.size()) && field < 5; ++i) {
        const char c = sample[static_cast<std::size_t>(i)];
        if (c == '|') {
            inField = false;
            ++field;
        } else if (c != ' ' && !inField) {
            inField = true;
            columns[static_cast<std::size_t>(field)].column = i;
        }
    }
    return columns;
}

DrawList PopolaListView(const Archivio& archivio) {
    DrawList list;
    for (int i = archivio.upperBound(); i >= 1; --i) {
        // Records with no numbers are empty slots and get no line.
        if (archivio[i].numeri > 0) {
            list.lines.push_back(drawListLine(archivio[i]));
            list.records.push_back(i);
        }
    }
    if (!list.lines.empty()) {
        list.lastDraw = list.lines.front();
        // The upper bound, not the number of lines, so empty records count too.
        list.total = std::to_string(archivio.upperBound());
    }
    return list;
}

std::optional<int> drawOfListLine(const DrawList& list, int line) {
    // A negative index (such as no selection) or one past the end gives nullopt.
    if (line < 0 || line >= static_cast<int>(list.records.size())) {
        return std::nullopt;
    }
    return list.records[static_cast<std::size_t>(line)];
}

std::string winningColumnMessage(const Estrazione& draw) {
    return "La Colonna \r\n" + NumeriToText(draw.numeri, 1) + "\r\ndel " +
           printableText(draw.data) + " alle ore " + printableText(draw.ora) +
           "\r\nè stata impostata come nuova colonna di Spoglio";
}

void setWinningColumn(WinningColumn& winning, const Estrazione& draw) {
    // Reset first, so any cell the draw does not fill is left empty.
    winning = WinningColumn{};
    MaskToNumeri(draw.numeri, std::span(winning.cells).first(kColumnSize));
    winning.at(kNumeronePosition) = draw.numerone;
}

} // namespace dvx
