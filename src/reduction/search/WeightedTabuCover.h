#pragma once
// The weighted tabu step of the covering search (CoverMethod::WeightedTabu).

#include "CoverLimits.h"
#include "CoverProblem.h"

#include <cstdint>
#include <vector>

namespace dvx {

// Lowers a complete cover by the weighted tabu search, in complementary
// pairs when limits.complementPairs asks and the problem allows it (see
// CoverSearchLimits), otherwise column by column.
std::vector<std::uint32_t> weightedTabuCover(const CoverProblem& problem,
                                             std::vector<std::uint32_t> start,
                                             const CoverSearchLimits& limits,
                                             CoverSearchControl control = {});

} // namespace dvx
