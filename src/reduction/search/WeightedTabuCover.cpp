#include "WeightedTabuCover.h"

#include "Binomial.h"
#include "LowerCover.h"
#include "Subsets.h"

#include <bit>
#include <cstddef>
#include <unordered_set>
#include <utility>

namespace dvx {

namespace {

// Weighted tabu: every move that covers a random uncovered point is scored
// by the weight of the points it uncovers less the weight of those it
// covers, and the lightest is made, worse or not, unless it brings a number
// back into a column it left only a few steps ago. After each step every
// point still uncovered grows heavier: points left out long pull ever
// harder, until some column takes them. The scores of a column's moves come
// from one walk over its edge and one over the uncovered points, not a walk
// per move: where neighbourhoods are large this is what makes the step cheap.
class WeightedTabuStep final {
public:
    WeightedTabuStep(Coverage& coverage, SearchRandom& random, const CoverSearchLimits& limits,
                     std::size_t columns)
        : coverage_(coverage), random_(random), paired_(limits.complementPairs),
          weight_(coverage.points().size(), 1), leftAt_(columns * kBitsPerColumn, INT64_MIN / 2) {}

    // As dear as the tabu search's moves.
    static constexpr std::int64_t kMovesBetweenReports = 16;

    void restart(std::int64_t) {}

    void operator()(std::vector<std::uint32_t>& columns, std::int64_t move) {
        const std::uint32_t target = randomUncoveredSet(coverage_, random_);
        std::int64_t lightest = INT64_MAX;
        std::uint32_t ties = 0;
        std::size_t which = 0;
        std::uint32_t leave = 0;
        std::uint32_t enter = 0;
        for (std::size_t j = 0; j < columns.size(); ++j) {
            const std::uint32_t column = columns[j];
            if (bitCount(column & target) != coverage_.needed() - 1) {
                continue;
            }
            scoreMoves(column, target);
            const SingleBits& leaving = leaving_;
            const SingleBits& entering = entering_;
            for (int a = 0; a < leaving.count; ++a) {
                for (int b = 0; b < entering.count; ++b) {
                    const std::uint32_t out = leaving.bit[at(a)];
                    const std::uint32_t in = entering.bit[at(b)];
                    if (!coverage_.isPoint(column ^ out ^ in) ||
                        move - leftAt_[slot(j, in)] < kTabuTenure) {
                        continue;
                    }
                    const std::int64_t change = change_[at(a * entering.count + b)];
                    if (change < lightest) {
                        lightest = change;
                        ties = 0;
                    }
                    // Ties are broken uniformly: keep the k-th tie with chance 1/k.
                    if (change == lightest && random_.below(++ties) == 0) {
                        which = j;
                        leave = out;
                        enter = in;
                    }
                }
            }
        }
        if (ties > 0) {
            coverage_.move(columns[which], leave, enter);
            columns[which] ^= leave ^ enter;
            leftAt_[slot(which, leave)] = move;
            if (paired_) {
                // The partner mirrors the move; with a mirrored cover and
                // mirrored weights its change equals this one's.
                const std::size_t partner = which ^ 1U;
                coverage_.move(columns[partner], enter, leave);
                columns[partner] ^= leave ^ enter;
                leftAt_[slot(partner, enter)] = move;
            }
        }
        for (std::int32_t k = 0; k < coverage_.uncoveredCount(); ++k) {
            ++weight_[at(coverage_.uncoveredPoint(static_cast<std::uint32_t>(k)))];
        }
    }

private:
    static constexpr std::size_t kBitsPerColumn = 32;

    static std::size_t at(std::int32_t i) { return static_cast<std::size_t>(i); }
    static std::size_t slot(std::size_t column, std::uint32_t number) {
        return column * kBitsPerColumn + static_cast<std::size_t>(std::countr_zero(number));
    }

    // The swaps that bring the column close enough to cover the target:
    // leaving_ holds the numbers that may leave, entering_ those that may
    // enter, and change_[a * entering + b] the weight the swap of leaving a
    // for entering b adds to the uncovered points. It uncovers the points on
    // the column's edge that hold a and not b and only this column covers; it
    // covers the uncovered points one number short that hold b and not a.
    void scoreMoves(std::uint32_t column, std::uint32_t target) {
        const std::uint32_t leavers = column & ~target;
        leaving_ = singleBits(leavers);
        entering_ = singleBits(target & ~column);
        const SingleBits& leaving = leaving_;
        const SingleBits& entering = entering_;
        change_.assign(at(leaving.count * entering.count), 0);
        // A point the swap uncovers holds a and not b; one it covers, b and not a.
        const auto addTo = [&](std::uint32_t set, bool uncovered, std::int64_t weight) {
            for (int a = 0; a < leaving.count; ++a) {
                if (((set & leaving.bit[at(a)]) != 0) != uncovered) {
                    continue;
                }
                for (int b = 0; b < entering.count; ++b) {
                    if (((set & entering.bit[at(b)]) != 0) != uncovered) {
                        change_[at(a * entering.count + b)] += uncovered ? weight : -weight;
                    }
                }
            }
        };
        coverage_.forEachOnEdge(column, [&](std::uint32_t set, std::int32_t point) {
            if ((set & leavers) != 0 && coverage_.coverOf(point) == 1) {
                addTo(set, true, weight_[at(point)]);
            }
        });
        const auto& points = coverage_.points();
        for (std::int32_t k = 0; k < coverage_.uncoveredCount(); ++k) {
            const std::int32_t point = coverage_.uncoveredPoint(static_cast<std::uint32_t>(k));
            const std::uint32_t set = points[at(point)];
            if (bitCount(set & column) == coverage_.needed() - 1) {
                addTo(set, false, weight_[at(point)]);
            }
        }
    }

    Coverage& coverage_;
    SearchRandom& random_;
    bool paired_;
    std::vector<std::int64_t> weight_;
    std::vector<std::int64_t> leftAt_; // the step at which a number last left a column
    SingleBits leaving_;
    SingleBits entering_;
    std::vector<std::int64_t> change_;
};

// The first half of the start's columns, each followed by its complement
// (each pair once): about as many columns as the start, where mirroring
// every column would double it. Nothing when the points are not every half
// of the numbers.
std::vector<std::uint32_t> complementPaired(const CoverProblem& problem,
                                            const std::vector<std::uint32_t>& start) {
    std::uint32_t universe = 0;
    for (const std::uint32_t point : problem.points) {
        universe |= point;
    }
    const int size = std::popcount(problem.points.front());
    const int numbers = std::popcount(universe);
    if (2 * size != numbers ||
        static_cast<double>(problem.points.size()) != choose(numbers, size)) {
        return {};
    }
    std::vector<std::uint32_t> paired;
    std::unordered_set<std::uint32_t> taken;
    for (std::size_t k = 0; k < (start.size() + 1) / 2; ++k) {
        const std::uint32_t column = start[k];
        const std::uint32_t mirror = universe & ~column;
        if (taken.insert(column).second && taken.insert(mirror).second) {
            paired.push_back(column);
            paired.push_back(mirror);
        }
    }
    return paired;
}

} // namespace

std::vector<std::uint32_t> weightedTabuCover(const CoverProblem& problem,
                                             std::vector<std::uint32_t> start,
                                             const CoverSearchLimits& limits,
                                             CoverSearchControl control) {
    auto paired =
        limits.complementPairs ? complementPaired(problem, start) : std::vector<std::uint32_t>{};
    if (paired.empty()) {
        CoverSearchLimits single = limits;
        single.complementPairs = false;
        return lowerCover<WeightedTabuStep>(problem, std::move(start), single, control);
    }
    auto found = lowerCover<WeightedTabuStep>(problem, std::move(paired), limits, control);
    return found.size() < start.size() ? found : start;
}

} // namespace dvx
