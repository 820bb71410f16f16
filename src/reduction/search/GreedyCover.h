#pragma once
// The first cover a search starts from: the point that covers the most
// points not yet covered, again and again.

#include "CoverLimits.h"
#include "CoverProblem.h"

#include <cstdint>
#include <vector>

namespace dvx {

// Takes, again and again, the point that covers the most points not yet
// covered (the first in point order on ties). When evaluating every point
// would cost too much, only a fixed random sample of points is weighed at
// each step. Empty when cancelled.
std::vector<std::uint32_t> greedyCover(const CoverProblem& problem, std::uint64_t seed = 1,
                                       CoverSearchControl control = {});

} // namespace dvx
