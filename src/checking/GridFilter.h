#pragma once
// The archive check grid's column filters: one list per column, "*" for any
// value. The lists and, for every row, which entry of each list its cell
// holds are worked out once when the filters are switched on, so that each
// choice after that compares numbers, not texts.

#include "ArchiveCheck.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dvx {

inline constexpr std::string_view kAnyValue = "*";
inline constexpr std::string_view kFiltriCaption = "&Filtri";

struct GridFilterIndex {
    // Each column's list: "*", then each distinct text of the column over
    // the data rows, in order of first appearance.
    std::array<std::vector<std::string>, kGridColumns> choices;
    // For each column and data row, the entry of the column's list (1 on)
    // that holds the row's cell.
    std::array<std::vector<std::uint32_t>, kGridColumns> entryOfRow;
};

GridFilterIndex indexGridFilters(const std::vector<GridRow>& rows);

// The entry chosen in each column's list; 0 is "*".
using FilterEntries = std::array<std::uint32_t, kGridColumns>;

// The data rows shown, ascending: a row is shown when, for every column
// whose chosen entry is not "*", its cell text is that entry.
std::vector<std::int32_t> rowsPassingFilters(const GridFilterIndex& index,
                                             const FilterEntries& chosen);

// For each column, the widest entry of its list measured as the sum of its
// bytes' widths (byteWidth): a list that wide holds every entry.
std::array<int, kGridColumns> widestChoices(const GridFilterIndex& index,
                                            const std::array<int, 256>& byteWidth);

} // namespace dvx
