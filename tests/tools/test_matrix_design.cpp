// A designed matrix holds its fixed positions in every column, is no larger
// than the greedy it starts from, and covers every draw that holds them.

#include "MatrixDesign.h"
#include "Subsets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace dvx {
namespace {

TEST(MatrixDesign, FixedPositionsAreInEveryColumnAndTheRestIsCovered) {
    const MatrixPlan plan{14, 1, 2};
    MatrixEffort effort;
    effort.annealMoves = 50'000;
    const auto design = designMatrix(plan, effort);
    ASSERT_FALSE(design.columns.empty());
    EXPECT_LE(static_cast<std::int32_t>(design.columns.size()), design.greedyColumns);
    for (const NumberSet column : design.columns) {
        EXPECT_EQ(column & 3, 3) << column;
        EXPECT_EQ(std::popcount(static_cast<std::uint32_t>(column)), kColumnSize);
    }
    // Every draw holding positions 1 and 2 finds a column with 9 of its numbers.
    const std::uint32_t fixed = 3;
    const std::uint32_t others = ((std::uint32_t{1} << 14) - 1) & ~fixed;
    std::int32_t uncovered = 0;
    forEachSubset(others, kColumnSize - 2, [&](std::uint32_t rest) {
        const std::uint32_t draw = fixed | rest;
        const bool covered =
            std::any_of(design.columns.begin(), design.columns.end(), [&](NumberSet column) {
                return std::popcount(static_cast<std::uint32_t>(column) & draw) >= 9;
            });
        uncovered += covered ? 0 : 1;
    });
    EXPECT_EQ(uncovered, 0);
}

} // namespace
} // namespace dvx
