/*
 * Turns the matrix positions into one bit set per column and asks checkGuarantee whether the
 * record's claimed level holds over positions 1..N with positions 1..F fixed.
 */
#include "MatrixGuarantee.h"

#include "Guarantee.h"
#include "Model.h"

#include <vector>

namespace dvx {

bool keepsClaimedGuarantee(std::span<const std::uint8_t> positions, const MatrixRecord& record) {
    const int level = matrixReductionLevel(record);
    if (level == 0) {
        return true;
    }
    std::vector<NumberSet> columns;
    columns.reserve(positions.size() / kColumnSize);
    for (std::size_t at = 0; at + kColumnSize <= positions.size(); at += kColumnSize) {
        NumberSet column = 0;
        for (std::size_t p = at; p < at + kColumnSize; ++p) {
            column |= NumberSet{1} << (positions[p] - 1);
        }
        columns.push_back(column);
    }
    // firstPositions(3) is binary 111, the set of positions 1..3; firstPositions(0) is empty.
    const auto firstPositions = [](int count) { return (NumberSet{1} << count) - 1; };
    return checkGuarantee(columns, firstPositions(record.numbers), level,
                          firstPositions(record.fixed))
        .holds;
}

} // namespace dvx
