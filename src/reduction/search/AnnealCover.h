#pragma once
// The annealing step of the covering search (CoverMethod::Anneal).

#include "CoverLimits.h"
#include "CoverProblem.h"

#include <cstdint>
#include <vector>

namespace dvx {

// Lowers a complete cover by annealing over single moves (see improveCover).
std::vector<std::uint32_t> annealCover(const CoverProblem& problem,
                                       std::vector<std::uint32_t> start,
                                       const CoverSearchLimits& limits,
                                       CoverSearchControl control = {});

} // namespace dvx
