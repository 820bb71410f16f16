/*
 * Builds a starting cover by adding, step after step, the point that covers the most
 * still-uncovered points until none is left. greedyCover runs the exact variant when points times
 * neighbourhood size stays within kExactGreedyWork, and the sampled one otherwise. Both add
 * columns into one Coverage and return an empty list as soon as the WorkMeter refuses to spend.
 */
#include "GreedyCover.h"

#include "Coverage.h"

#include <cstddef>

namespace dvx {

namespace {

// Beyond this many neighbourhood visits the greedy weighs a sample.
constexpr double kExactGreedyWork = 4e8;
constexpr int kGreedySample = 96;
// Each sample walks a neighbourhood of thousands of sets.
constexpr std::int64_t kSamplesBetweenReports = 32;

// The exact greedy: each point's gain (the uncovered points it would
// cover) is kept up to date, and the first point of highest gain is taken.
std::vector<std::uint32_t> exactGreedy(const CoverProblem& problem, Coverage& coverage,
                                       WorkMeter& meter) {
    const auto& points = coverage.points();
    std::vector<std::int32_t> gain(points.size(), 0);
    // gain[i] starts as the number of points in point i's neighbourhood, and highest is the
    // largest of these.
    std::int32_t highest = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        coverage.forEachCovered(points[i], [&](std::int32_t) { ++gain[i]; });
        highest = std::max(highest, gain[i]);
        meter.count(i + 1);
        if (!meter.spend(1)) {
            return {};
        }
    }
    std::vector<std::uint32_t> chosen;
    std::size_t cursor = 0;
    std::vector<std::int32_t> newlyCovered;
    while (coverage.uncoveredCount() > 0) {
        // Gains only fall, so the points before the cursor stay below highest.
        while (cursor < points.size() && gain[cursor] != highest) {
            ++cursor;
        }
        // No point is left at highest, so the level drops by one and the scan restarts from the
        // front. The first point met at the new level is therefore the first in point order.
        if (cursor == points.size()) {
            --highest;
            cursor = 0;
            continue;
        }
        const std::uint32_t column = points[cursor];
        chosen.push_back(column);
        newlyCovered.clear();
        // Uncovered points must be collected before add, because after it coverOf no longer tells
        // them apart from points that were covered already.
        coverage.forEachCovered(column, [&](std::int32_t point) {
            if (coverage.coverOf(point) == 0) {
                newlyCovered.push_back(point);
            }
        });
        coverage.add(column);
        // Each newly covered point stops counting towards the gain of every point around it.
        // Decrementing that point's own neighbours relies on covering being mutual.
        for (const std::int32_t point : newlyCovered) {
            coverage.forEachCovered(points[static_cast<std::size_t>(point)],
                                    [&](std::int32_t neighbour) { --gain[neighbour]; });
            meter.count(points.size() - static_cast<std::size_t>(coverage.uncoveredCount()));
            if (!meter.spend(1)) {
                return {};
            }
        }
    }
    (void)problem;
    return chosen;
}

// The sampled greedy: at each step, candidates that surely cover some
// uncovered point (an uncovered point moved a few swaps away) are weighed.
std::vector<std::uint32_t> sampledGreedy(Coverage& coverage, SearchRandom& random,
                                         WorkMeter& meter) {
    const auto& points = coverage.points();
    const std::uint32_t universe = coverage.universe();
    // radius is how many members a candidate may trade and still share `needed` members with its
    // target.
    const int radius = coverage.size() - coverage.needed();
    std::vector<std::uint32_t> chosen;
    while (coverage.uncoveredCount() > 0) {
        std::uint32_t best = 0;
        std::int32_t bestGain = -1;
        for (int t = 0; t < kGreedySample; ++t) {
            const std::int32_t target = coverage.uncoveredPoint(
                random.below(static_cast<std::uint32_t>(coverage.uncoveredCount())));
            std::uint32_t candidate = points[static_cast<std::size_t>(target)];
            const int swaps =
                static_cast<int>(random.below(static_cast<std::uint32_t>(radius + 1)));
            const std::uint32_t original = candidate;
            // Each swap drops a number still shared with the original and adds one outside both.
            // After s swaps the candidate shares size-s members with the target and still covers
            // it; a candidate that is not a point falls back to the target. Each step therefore
            // covers at least the target.
            for (int s = 0; s < swaps; ++s) {
                const std::uint32_t leave = random.memberOf(candidate & original);
                const std::uint32_t outside = universe & ~(candidate | original);
                if (outside == 0) {
                    break;
                }
                candidate = (candidate ^ leave) | random.memberOf(outside);
            }
            if (!coverage.isPoint(candidate)) {
                candidate = original;
            }
            std::int32_t gain = 0;
            coverage.forEachCovered(candidate, [&](std::int32_t point) {
                gain += coverage.coverOf(point) == 0 ? 1 : 0;
            });
            // The strict comparison keeps the first sample among equal gains, and the initial
            // bestGain of -1 makes the first sample always count.
            if (gain > bestGain) {
                bestGain = gain;
                best = candidate;
            }
            if (!meter.spend(1)) {
                return {};
            }
        }
        chosen.push_back(best);
        coverage.add(best);
        meter.count(points.size() - static_cast<std::size_t>(coverage.uncoveredCount()));
    }
    return chosen;
}

} // namespace

std::vector<std::uint32_t> greedyCover(const CoverProblem& problem, std::uint64_t seed,
                                       CoverSearchControl control) {
    if (problem.points.empty()) {
        return {};
    }
    Coverage coverage(problem);
    // Exact work is every point walking its neighbourhood once. The seed only matters on the
    // sampled path.
    const double exactWork = static_cast<double>(problem.points.size()) * coverage.ballSize();
    if (exactWork <= kExactGreedyWork) {
        WorkMeter meter(control, static_cast<std::int64_t>(problem.points.size()) * 2);
        return exactGreedy(problem, coverage, meter);
    }
    SearchRandom random(seed);
    WorkMeter meter(control, 0, kSamplesBetweenReports);
    return sampledGreedy(coverage, random, meter);
}

} // namespace dvx
