#include "TabuCover.h"

#include "LowerCover.h"

#include <bit>
#include <cstddef>
#include <utility>

namespace dvx {

namespace {

// Tabu search: of every move that covers a random uncovered point (a column
// one swap too far from it, swapped towards it), the best is made, worse or
// not, unless it brings back a set a column left only a few moves ago.
class TabuStep final {
public:
    TabuStep(Coverage& coverage, SearchRandom& random, const CoverSearchLimits& /*limits*/,
             std::size_t /*columns*/)
        : coverage_(coverage), random_(random), leftAt_(kAllSets, INT64_MIN / 2) {}

    // A move weighs every way of covering a point: about a tenth of a millisecond.
    static constexpr std::int64_t kMovesBetweenReports = 16;

    void restart(std::int64_t) {}

    void operator()(std::vector<std::uint32_t>& columns, std::int64_t move) {
        const std::uint32_t target = randomUncoveredSet(coverage_, random_);
        const int needed = coverage_.needed();
        std::int32_t bestDelta = INT32_MAX;
        std::uint32_t ties = 0;
        Choice best{};
        for (std::size_t j = 0; j < columns.size(); ++j) {
            const std::uint32_t column = columns[j];
            if (bitCount(column & target) != needed - 1) {
                continue;
            }
            for (std::uint32_t leaving = column & ~target; leaving != 0; leaving &= leaving - 1) {
                const std::uint32_t leave = leaving & (~leaving + 1);
                for (std::uint32_t entering = target & ~column; entering != 0;
                     entering &= entering - 1) {
                    const std::uint32_t enter = entering & (~entering + 1);
                    const std::uint32_t moved = column ^ leave ^ enter;
                    if (!coverage_.isPoint(moved) || move - leftAt_[moved] < kTabuTenure) {
                        continue;
                    }
                    const std::int32_t delta = coverage_.moveDelta(column, leave, enter);
                    if (delta < bestDelta) {
                        bestDelta = delta;
                        ties = 0;
                    }
                    // Ties are broken uniformly: keep the k-th tie with chance 1/k.
                    if (delta == bestDelta && random_.below(++ties) == 0) {
                        best = {j, leave, enter};
                    }
                }
            }
        }
        if (ties == 0) {
            return;
        }
        const std::uint32_t column = columns[best.which];
        leftAt_[column] = move;
        coverage_.move(column, best.leave, best.enter);
        columns[best.which] = column ^ best.leave ^ best.enter;
    }

private:
    struct Choice {
        std::size_t which;
        std::uint32_t leave;
        std::uint32_t enter;
    };

    Coverage& coverage_;
    SearchRandom& random_;
    std::vector<std::int64_t> leftAt_; // the move at which a column last left each set
};

} // namespace

std::vector<std::uint32_t> tabuCover(const CoverProblem& problem, std::vector<std::uint32_t> start,
                                     const CoverSearchLimits& limits, CoverSearchControl control) {
    return lowerCover<TabuStep>(problem, std::move(start), limits, control);
}

} // namespace dvx
