/*
 * Scores the system against each draw of a record range and turns the results into grid rows.
 * SpoglioArchivioEstrazioni builds a ColumnOverlaps once, then for each draw takes its points
 * histogram and lets rowOf record the draw's fields, the highest and lowest score reached, and the
 * count of winning columns per category. archiveCheckHeader and archiveCheckCells lay out the same
 * grid: seven draw columns, then one column per category count.
 */
#include "ArchiveCheck.h"

#include "ColumnOverlaps.h"
#include "DrawTexts.h"
#include "Progress.h"

#include <algorithm>

namespace dvx {

namespace {

// The first seven grid columns, matching cells 0 to 6 in archiveCheckCells.
constexpr std::array<std::string_view, 7> kDrawHeader = {"Concorso ", "Data ", "Ora ", "Colonna ",
                                                         "Numerone ", "Max",   "Min"};

// For example, 9 with the Numerone hit gives "9+1", and without it "9".
std::string withHit(int points, bool hit) {
    return std::to_string(points) + (hit ? "+1" : "");
}

// Every column takes part in max and min; the winning scores are counted
// under the draw's Numerone hit.
ArchiveCheckRow rowOf(const Estrazione& draw, bool hit, const PointsHistogram& byPoints,
                      float pricePerColumn) {
    ArchiveCheckRow row;
    row.concorso = draw.concorso;
    row.data = draw.data;
    row.ora = draw.ora;
    row.numeri = draw.numeri;
    row.numerone = draw.numerone;
    row.numeroneHit = hit;
    // Index = points from 0 to kMaxPoints, value = how many columns scored that. Empty buckets are
    // skipped, so with columns only at 3 and 7 points, min is 3 and max is 7.
    for (int points = 0; points <= kMaxPoints; ++points) {
        const std::int32_t columns = byPoints[static_cast<std::size_t>(points)];
        if (columns == 0) {
            continue;
        }
        row.max = static_cast<std::uint8_t>(std::max<int>(row.max, points));
        row.min = static_cast<std::uint8_t>(std::min<int>(row.min, points));
        // The same score is counted at a different index depending on whether the Numerone was
        // hit.
        if (pointsWin(points, pricePerColumn)) {
            row.counts[static_cast<std::size_t>(archiveCheckIndex(points, hit))] += columns;
        }
    }
    return row;
}

} // namespace

// The printable date, " - ", then the contest number.
std::string rangeListEntry(const Estrazione& draw) {
    return printableText(draw.data) + " - " + std::to_string(draw.concorso);
}

GridRow archiveCheckHeader() {
    GridRow header;
    // The draw header fills columns 0 to 6, and the category labels follow from column 7.
    std::copy(kDrawHeader.begin(), kDrawHeader.end(), header.begin());
    std::copy(kArchiveCheckLabels.begin(), kArchiveCheckLabels.end(),
              header.begin() + kDrawHeader.size());
    return header;
}

GridRow archiveCheckCells(const ArchiveCheckRow& row) {
    GridRow cells;
    cells[0] = std::to_string(row.concorso);
    cells[1] = printableText(row.data);
    cells[2] = printableText(row.ora);
    cells[3] = NumeriToText(row.numeri, 1);
    // The numbers are joined by "-" instead of blanks.
    std::replace(cells[3].begin(), cells[3].end(), ' ', '-');
    cells[4] = std::to_string(row.numerone);
    cells[5] = withHit(row.max, row.numeroneHit);
    cells[6] = withHit(row.min, row.numeroneHit);
    for (std::size_t c = 0; c < row.counts.size(); ++c) {
        cells[kDrawHeader.size() + c] = std::to_string(row.counts[c]);
    }
    return cells;
}

std::vector<ArchiveCheckRow> SpoglioArchivioEstrazioni(const SystemState& system,
                                                       const Archivio& archivio, int first,
                                                       int last, Progress& progress) {
    std::vector<ArchiveCheckRow> rows;
    // An empty range gives no rows and makes no progress calls.
    if (first > last) {
        return rows;
    }
    const ColumnOverlaps overlaps(system.colonne, system.sistema.columnCount);
    progress.yield();
    // Worked in 64 bits, so last - first + 1 cannot overflow an int.
    const std::int64_t draws = std::int64_t{last} - first + 1;
    rows.reserve(static_cast<std::size_t>(draws));
    int percent = -1;
    for (int k = first; k <= last; ++k) {
        const Estrazione& draw = archivio[k];
        // A system Numerone of 0 never counts as hit.
        const bool hit = system.numerone != 0 && draw.numerone == system.numerone;
        rows.push_back(rowOf(draw, hit, overlaps.histogram(draw.numeri), system.pricePerColumn));
        // Reported when it changes: at most 101 updates whatever the range.
        const int done = static_cast<int>(static_cast<std::int64_t>(rows.size()) * 100 / draws);
        if (done != percent) {
            percent = done;
            progress.setPercent(percent);
        }
        progress.yield();
    }
    return rows;
}

} // namespace dvx
