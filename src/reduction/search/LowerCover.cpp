/*
 * Removes the column, or group of `pair` consecutive columns, whose coveredAlone counts sum
 * lowest, taking it out of both the Coverage and the list.
 */
#include "LowerCover.h"

#include <cstdint>

namespace dvx {

void dropWeakest(Coverage& coverage, std::vector<std::uint32_t>& columns, std::size_t pair) {
    std::size_t weakest = 0;
    std::int32_t fewest = INT32_MAX;
    // Groups start at multiples of `pair`, so a trailing partial group is never weighed. The
    // strict comparison keeps the earliest group on ties.
    for (std::size_t j = 0; j + pair <= columns.size(); j += pair) {
        std::int32_t alone = 0;
        for (std::size_t k = j; k < j + pair; ++k) {
            alone += coverage.coveredAlone(columns[k]);
        }
        if (alone < fewest) {
            fewest = alone;
            weakest = j;
        }
    }
    for (std::size_t k = weakest; k < weakest + pair; ++k) {
        coverage.remove(columns[k]);
    }
    const auto first = columns.begin() + static_cast<std::ptrdiff_t>(weakest);
    columns.erase(first, first + static_cast<std::ptrdiff_t>(pair));
}

} // namespace dvx
