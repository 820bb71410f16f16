#pragma once
// The tabu step of the covering search (CoverMethod::Tabu).

#include "CoverLimits.h"
#include "CoverProblem.h"

#include <cstdint>
#include <vector>

namespace dvx {

// Lowers a complete cover by tabu search (see improveCover).
std::vector<std::uint32_t> tabuCover(const CoverProblem& problem, std::vector<std::uint32_t> start,
                                     const CoverSearchLimits& limits,
                                     CoverSearchControl control = {});

} // namespace dvx
