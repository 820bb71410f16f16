/*
 * Decides whether the developed columns are every ten-number subset of the numbers in play and, if
 * so, turns a shipped cover written in positions into number sets over those numbers. The cover is
 * kept only when checkGuarantee confirms it, so the caller's search runs whenever it returns
 * empty.
 */
#include "WholeSystemCover.h"

#include "Binomial.h"
#include "Guarantee.h"
#include "Model.h"

#include <bit>

namespace dvx {

bool isWholeSystem(std::size_t distinctColumns, std::uint32_t inPlay) {
    const int playCount = std::popcount(inPlay);
    return playCount >= kColumnSize &&
           static_cast<std::int64_t>(distinctColumns) == binomial(playCount, kColumnSize);
}

std::vector<std::uint32_t> wholeSystemCover(const WholeSystemCovers& covers, std::uint32_t inPlay,
                                            int level) {
    const int playCount = std::popcount(inPlay);
    if (!covers || playCount > kNumbers || level < 1 || level >= kColumnSize) {
        return {};
    }
    // numberOfPosition[p] is the bit of the (p+1)-th lowest number of inPlay: rest & (~rest + 1)
    // isolates the lowest set bit, so inPlay 0b10110 gives 0b10, 0b100, 0b10000.
    std::vector<std::uint32_t> numberOfPosition;
    for (std::uint32_t rest = inPlay; rest != 0; rest &= rest - 1) {
        numberOfPosition.push_back(rest & (~rest + 1));
    }
    std::vector<std::uint32_t> cover = covers(playCount, level);
    for (std::uint32_t& column : cover) {
        // Each column must hold kColumnSize positions, all below playCount, or the lookup into
        // numberOfPosition would run past its end; one bad column discards the whole cover.
        if (std::popcount(column) != kColumnSize || (column >> playCount) != 0) {
            return {};
        }
        std::uint32_t numbers = 0;
        for (std::uint32_t rest = column; rest != 0; rest &= rest - 1) {
            numbers |= numberOfPosition[static_cast<std::size_t>(std::countr_zero(rest))];
        }
        column = numbers;
    }
    if (cover.empty()) {
        return {};
    }
    const std::vector<NumberSet> columns(cover.begin(), cover.end());
    // The mapped cover is checked against the numbers in play at this level, so a matrix that
    // breaks the guarantee falls back to the search.
    if (!checkGuarantee(columns, static_cast<NumberSet>(inPlay), level).holds) {
        return {};
    }
    return cover;
}

} // namespace dvx
