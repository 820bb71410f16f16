#include "AnnealCover.h"

#include "LowerCover.h"

#include <bit>
#include <cstddef>
#include <utility>

namespace dvx {

namespace {

// Many columns make many small worsening moves; a cooler annealing keeps
// them from undoing more than the cold phase can mend.
constexpr std::size_t kManyColumns = 500;
constexpr std::uint64_t kHotForFew = 0x10000000;  // 1/16
constexpr std::uint64_t kHotForMany = 0x04000000; // 1/64

// Annealing: a column moves one swap towards a random uncovered point,
// preferring a column that the swap brings close enough to cover it; the
// move is kept with the annealing chance of its change.
class AnnealStep final {
public:
    AnnealStep(Coverage& coverage, SearchRandom& random, const CoverSearchLimits& limits,
               std::size_t columns)
        : coverage_(coverage), random_(random),
          acceptance_(limits.hotChance != 0     ? limits.hotChance
                      : columns >= kManyColumns ? kHotForMany
                                                : kHotForFew) {}

    // A move costs about a microsecond.
    static constexpr std::int64_t kMovesBetweenReports = 1024;

    void restart(std::int64_t movesIntoCycle) { acceptance_.cool(movesIntoCycle); }

    void operator()(std::vector<std::uint32_t>& columns, std::int64_t) {
        const std::uint32_t target = randomUncoveredSet(coverage_, random_);
        std::size_t which = 0;
        int closest = -1;
        for (int tries = 0; tries < 8; ++tries) {
            const std::size_t j = random_.below(static_cast<std::uint32_t>(columns.size()));
            const int common = bitCount(columns[j] & target);
            if (common > closest) {
                closest = common;
                which = j;
                if (common == coverage_.needed() - 1) {
                    break;
                }
            }
        }
        const std::uint32_t column = columns[which];
        const std::uint32_t leave = random_.memberOf(column & ~target);
        const std::uint32_t enter = random_.memberOf(target & ~column);
        const std::uint32_t moved = column ^ leave ^ enter;
        if (!coverage_.isPoint(moved)) {
            return;
        }
        const std::int32_t delta = coverage_.moveDelta(column, leave, enter);
        if (delta <= 0 || random_.accept(acceptance_.chanceOf(delta))) {
            coverage_.move(column, leave, enter);
            columns[which] = moved;
        }
    }

private:
    Coverage& coverage_;
    SearchRandom& random_;
    AcceptanceTable acceptance_;
};

} // namespace

std::vector<std::uint32_t> annealCover(const CoverProblem& problem,
                                       std::vector<std::uint32_t> start,
                                       const CoverSearchLimits& limits,
                                       CoverSearchControl control) {
    return lowerCover<AnnealStep>(problem, std::move(start), limits, control);
}

} // namespace dvx
