#pragma once
// Searching for few columns that cover many (see CoverProblem.h): a greedy
// gives a first cover (GreedyCover.h); improveCover then lowers its count
// with the search step the limits name, one file each: AnnealCover,
// TabuCover, WeightedCover, WeightedTabuCover.

#include "CoverLimits.h"
#include "CoverProblem.h"

#include <cstdint>
#include <vector>

namespace dvx {

// Improves a complete cover at a fixed column count, dropping the column
// that covers the fewest points alone after each success, and returns the
// smallest complete cover it met (start itself when none smaller was found,
// and when cancelled the best so far). The same problem, start and limits
// give the same columns on any machine.
std::vector<std::uint32_t> improveCover(const CoverProblem& problem,
                                        std::vector<std::uint32_t> start,
                                        const CoverSearchLimits& limits,
                                        CoverSearchControl control = {});

} // namespace dvx
