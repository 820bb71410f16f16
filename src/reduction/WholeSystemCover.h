#pragma once
// A whole system (every ten of the numbers in play, none left out by a
// condition) has a cover ready in the shipped matrices: mapped onto the
// numbers in play it is what the optimised reduction keeps, instead of
// searching again, for far longer, for what the collection already holds.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace dvx {

// The shipped cover of the whole system of `numbers` numbers at `level`, as
// sets of positions (bit p - 1 for position p); empty when there is none.
using WholeSystemCovers = std::function<std::vector<std::uint32_t>(int numbers, int level)>;

// True when distinctColumns distinct ten-number subsets of inPlay are all of
// them: no condition left any out.
bool isWholeSystem(std::size_t distinctColumns, std::uint32_t inPlay);

// The cover covers gives for the numbers of inPlay at level, position p
// becoming the p-th number of inPlay, when every column is ten numbers in
// play and every ten of them share at least 10 - level numbers with a
// column; empty otherwise (none shipped, a damaged matrix), so the caller
// searches as for any other system.
std::vector<std::uint32_t> wholeSystemCover(const WholeSystemCovers& covers, std::uint32_t inPlay,
                                            int level);

} // namespace dvx
