/*
 * Sends a cover improvement to the search step that limits.method names. Each step takes the start
 * cover by move and returns the smallest complete cover it met.
 */
#include "CoverSearch.h"

#include "AnnealCover.h"
#include "TabuCover.h"
#include "WeightedCover.h"
#include "WeightedTabuCover.h"

#include <utility>

namespace dvx {

std::vector<std::uint32_t> improveCover(const CoverProblem& problem,
                                        std::vector<std::uint32_t> start,
                                        const CoverSearchLimits& limits,
                                        CoverSearchControl control) {
    // With no points or no start columns there is nothing to improve, so start comes back
    // unchanged.
    if (problem.points.empty() || start.empty()) {
        return start;
    }
    switch (limits.method) {
    case CoverMethod::Tabu:
        return tabuCover(problem, std::move(start), limits, control);
    case CoverMethod::Weighted:
        return weightedCover(problem, std::move(start), limits, control);
    case CoverMethod::WeightedTabu:
        return weightedTabuCover(problem, std::move(start), limits, control);
    // Anneal only breaks, so the annealing call after the switch also serves any method value the
    // cases leave out.
    case CoverMethod::Anneal:
        break;
    }
    return annealCover(problem, std::move(start), limits, control);
}

} // namespace dvx
