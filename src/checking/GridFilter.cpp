/*
 * Indexes the grid for its column filters and applies them. indexGridFilters builds, per column, a
 * list of distinct cell texts and each row's entry number in it. rowsPassingFilters then keeps
 * rows by comparing those numbers, and widestChoices measures each list's widest entry for sizing.
 */
#include "GridFilter.h"

#include <unordered_map>

namespace dvx {

GridFilterIndex indexGridFilters(const std::vector<GridRow>& rows) {
    GridFilterIndex index;
    for (std::size_t c = 0; c < kGridColumns; ++c) {
        auto& choices = index.choices[c];
        auto& entries = index.entryOfRow[c];
        // Entry 0 is "*", so the texts are numbered from 1, matching FilterEntries where 0 means
        // any value.
        choices.emplace_back(kAnyValue);
        entries.reserve(rows.size());
        // Keys view the rows' own texts, which outlive the map.
        std::unordered_map<std::string_view, std::uint32_t> entryOf;
        for (const auto& row : rows) {
            const std::string& text = row[c];
            // A text gets the next entry number only the first time it appears. For a column with
            // "5", "3", "5", the list is "*", "5", "3" and the entries are 1, 2, 1.
            const auto [at, added] =
                entryOf.try_emplace(text, static_cast<std::uint32_t>(choices.size()));
            if (added) {
                choices.push_back(text);
            }
            entries.push_back(at->second);
        }
    }
    return index;
}

std::vector<std::int32_t> rowsPassingFilters(const GridFilterIndex& index,
                                             const FilterEntries& chosen) {
    // Every column has one entry per row, so column 0 gives the row count.
    const auto rowCount = index.entryOfRow[0].size();
    std::vector<std::int32_t> shown;
    shown.reserve(rowCount);
    for (std::size_t r = 0; r < rowCount; ++r) {
        shown.push_back(static_cast<std::int32_t>(r));
    }
    // Narrowed column by column, so each choice costs only the rows left.
    for (std::size_t c = 0; c < kGridColumns; ++c) {
        // Columns left at "*" are skipped.
        if (chosen[c] == 0) {
            continue;
        }
        const auto& entries = index.entryOfRow[c];
        // erase_if keeps the remaining rows in ascending order.
        std::erase_if(shown, [&](std::int32_t r) {
            return entries[static_cast<std::size_t>(r)] != chosen[c];
        });
    }
    return shown;
}

std::array<int, kGridColumns> widestChoices(const GridFilterIndex& index,
                                            const std::array<int, 256>& byteWidth) {
    std::array<int, kGridColumns> widest{};
    for (std::size_t c = 0; c < kGridColumns; ++c) {
        for (const auto& text : index.choices[c]) {
            int width = 0;
            for (const char byte : text) {
                // Indexed by unsigned char, so bytes of 128 and above do not give a negative
                // index.
                width += byteWidth[static_cast<unsigned char>(byte)];
            }
            // "*" is measured too, so the widest entry is at least as wide as it.
            widest[c] = std::max(widest[c], width);
        }
    }
    return widest;
}

} // namespace dvx
