#pragma once
// The search at a fixed column count that every search step plugs into:
// while some point is uncovered a step moves the columns; once all are
// covered the weakest column is dropped and the search goes on with one
// fewer, until the work bound is spent.

#include "AnnealSupport.h"
#include "CoverLimits.h"
#include "CoverProblem.h"
#include "Coverage.h"
#include "SearchRandom.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dvx {

// How many steps a set (tabu) or a number (weighted tabu) stays forbidden
// after it left a column.
inline constexpr int kTabuTenure = 10;

// Drops the column that covers the fewest points alone, or with paired
// columns (pair = 2: columns 2i and 2i + 1) the pair that does.
void dropWeakest(Coverage& coverage, std::vector<std::uint32_t>& columns, std::size_t pair = 1);

// A step is a class built from (coverage, random, limits, column count)
// with kMovesBetweenReports, restart(movesIntoCycle), called at each new
// stretch of the annealing cycle, and operator()(columns, move), which moves
// the columns while a point is uncovered.
template <class Step>
std::vector<std::uint32_t> lowerCover(const CoverProblem& problem, std::vector<std::uint32_t> start,
                                      const CoverSearchLimits& limits, CoverSearchControl control) {
    Coverage coverage(problem);
    std::vector<std::uint32_t> columns = start;
    for (const std::uint32_t column : columns) {
        coverage.add(column);
    }
    // No cover is smaller than the points over the most one column covers.
    const double ball = coverage.ballSize();
    const auto fewest = static_cast<std::size_t>(
        std::ceil(static_cast<double>(problem.points.size()) / std::max(ball, 1.0)));
    std::vector<std::uint32_t> best;
    SearchRandom random(limits.seed);
    Step step(coverage, random, limits, columns.size());
    WorkMeter meter(control, limits.moves, Step::kMovesBetweenReports);
    std::int64_t since = 0;
    for (std::int64_t moves = 0; moves < limits.moves; ++moves) {
        if (coverage.uncoveredCount() == 0) {
            best = columns;
            if (columns.size() <= std::max<std::size_t>(fewest, 1)) {
                break;
            }
            dropWeakest(coverage, columns, limits.complementPairs ? 2 : 1);
            since = moves;
        }
        if ((moves - since) % AcceptanceTable::kMovesPerStep == 0) {
            step.restart(moves - since);
        }
        meter.count(best.empty() ? start.size() : best.size());
        if (!meter.spend(1)) {
            break;
        }
        if (coverage.uncoveredCount() > 0) {
            step(columns, moves);
        }
    }
    if (coverage.uncoveredCount() == 0 && (best.empty() || columns.size() < best.size())) {
        best = columns;
    }
    return best.empty() ? start : best;
}

} // namespace dvx
