// The covering search: whatever it returns is a complete cover, never larger
// than where it started, and the same on every run; the orbit search's
// covers are whole orbits of their shift.

#include "CoverSearch.h"
#include "Coverage.h"
#include "CyclicCover.h"
#include "GreedyCover.h"
#include "Guarantee.h"
#include "SearchRandom.h"
#include "Subsets.h"
#include "WeightedCover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>
#include <vector>

namespace dvx {
namespace {

// Builds every size-member subset of the low v bits as a mask, for example C(13,10) = 286 masks
// for v = 13 and size 10, so each problem's points are all the sets of one size.
std::vector<std::uint32_t> allSets(int v, int size) {
    std::vector<std::uint32_t> sets;
    forEachSubset((std::uint32_t{1} << v) - 1, size, [&](std::uint32_t s) { sets.push_back(s); });
    // The sort puts the points in ascending order, which the binary_search in allArePoints needs;
    // the filtered point lists below keep that order because they are filtered in place.
    std::sort(sets.begin(), sets.end());
    return sets;
}

// The points no column covers, by brute force.
std::int32_t uncovered(const CoverProblem& problem, const std::vector<std::uint32_t>& columns) {
    // A column covers a point when they share at least needed members, with needed taken from the
    // first point, so every point must have the same size and the list must not be empty. For
    // 10-sets at radius 1, needed is 9: column and point share nine of their ten members.
    const int needed = std::popcount(problem.points.front()) - problem.radius;
    std::int32_t missing = 0;
    for (const std::uint32_t point : problem.points) {
        // The check stops at the first column that covers the point, so each point costs at most
        // one pass over the columns.
        const bool covered = std::any_of(columns.begin(), columns.end(), [&](std::uint32_t c) {
            return std::popcount(c & point) >= needed;
        });
        missing += covered ? 0 : 1;
    }
    return missing;
}

// Requires problem.points sorted ascending; a column equal to no point makes the result false.
bool allArePoints(const CoverProblem& problem, const std::vector<std::uint32_t>& columns) {
    return std::all_of(columns.begin(), columns.end(), [&](std::uint32_t c) {
        return std::binary_search(problem.points.begin(), problem.points.end(), c);
    });
}

// v is the count of numbers (bits), size the members in each point and radius the members a column
// may miss.
struct Case {
    int v;
    int size;
    int radius;
};

class CoverSearchCase : public ::testing::TestWithParam<Case> {};

// The greedy cover is both the baseline and the start of each method's search, so the size check
// compares every method against the same cover.
TEST_P(CoverSearchCase, GreedyAndSearchGiveCompleteCoversAndRepeatThemselves) {
    const auto [v, size, radius] = GetParam();
    CoverProblem problem{allSets(v, size), radius};
    const auto greedy = greedyCover(problem);
    ASSERT_FALSE(greedy.empty());
    EXPECT_EQ(uncovered(problem, greedy), 0);
    EXPECT_TRUE(allArePoints(problem, greedy));

    for (const CoverMethod method : {CoverMethod::Anneal, CoverMethod::Tabu, CoverMethod::Weighted,
                                     CoverMethod::WeightedTabu}) {
        const CoverSearchLimits limits{60'000, 7, method};
        const auto found = improveCover(problem, greedy, limits);
        EXPECT_EQ(uncovered(problem, found), 0);
        EXPECT_TRUE(allArePoints(problem, found));
        EXPECT_LE(found.size(), greedy.size());
        // A second call with the same problem, start and limits must return the same vector, in
        // the same order.
        EXPECT_EQ(improveCover(problem, greedy, limits), found) << "not repeatable";
    }
}

// Case{15, 10, 3}, for example, needs 7 shared members between column and point, so covers there
// are far smaller than at radius 1.
INSTANTIATE_TEST_SUITE_P(Small, CoverSearchCase,
                         ::testing::Values(Case{12, 10, 1}, Case{13, 10, 1}, Case{14, 10, 2},
                                           Case{13, 8, 1}, Case{15, 10, 3}));

// The searches weigh a move before making it, and choose the column to drop
// by the points it covers alone: both must match what the move and the drop
// really do, also where sets that are no points lie on a column's border.
class CoverageCase : public ::testing::TestWithParam<Case> {};

// Only sets with an even count of members on the bits of 0x5555 become points, so sets that are
// not points sit next to every column, and moves through them must be weighed correctly.
TEST_P(CoverageCase, WeighsEachMoveAndEachColumnAsTheyTurnOut) {
    const auto [v, size, radius] = GetParam();
    CoverProblem problem{{}, radius};
    for (const std::uint32_t s : allSets(v, size)) {
        if (std::popcount(s & 0x5555u) % 2 == 0) {
            problem.points.push_back(s);
        }
    }
    Coverage coverage(problem);
    SearchRandom random(11);
    std::vector<std::uint32_t> columns;
    // Columns are drawn with repeats allowed, so the coverage also has to count duplicates right.
    for (int i = 0; i < 5; ++i) {
        columns.push_back(
            problem.points[random.below(static_cast<std::uint32_t>(problem.points.size()))]);
        coverage.add(columns.back());
    }
    int moves = 0;
    for (int step = 0; step < 400; ++step) {
        const std::size_t which = random.below(static_cast<std::uint32_t>(columns.size()));
        const std::uint32_t column = columns[which];
        const std::uint32_t leave = random.memberOf(column);
        const std::uint32_t enter = random.memberOf(coverage.universe() & ~column);
        // A move that would turn the column into a non-point is skipped, because the searches only
        // move columns onto points.
        if (!coverage.isPoint(column ^ leave ^ enter)) {
            continue;
        }
        const std::int32_t before = coverage.uncoveredCount();
        // The delta is taken before the move; after it, the real change in uncovered points must
        // equal it, and the count must match a brute-force recount.
        const std::int32_t delta = coverage.moveDelta(column, leave, enter);
        coverage.move(column, leave, enter);
        columns[which] = column ^ leave ^ enter;
        ++moves;
        ASSERT_EQ(coverage.uncoveredCount(), uncovered(problem, columns));
        ASSERT_EQ(coverage.uncoveredCount() - before, delta) << "step " << step;

        // Dropping the moved column uncovers exactly the points only it covers: the brute-force
        // count without it minus the count with it. When a duplicate of the column remains, that
        // difference is 0, and coveredAlone must give 0 too.
        auto others = columns;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(which));
        ASSERT_EQ(coverage.coveredAlone(columns[which]),
                  uncovered(problem, others) - uncovered(problem, columns))
            << "step " << step;
    }
    // At least 100 of the 400 tries must be real moves, so the checks are not run on too few
    // cases.
    EXPECT_GT(moves, 100);
}

INSTANTIATE_TEST_SUITE_P(Radii, CoverageCase,
                         ::testing::Values(Case{14, 10, 1}, Case{14, 10, 2}, Case{15, 10, 3}));

TEST(CoverSearch, FindsTheKnownOptimumForThirteenNumbersAtGuaranteeNine) {
    // 13 columns are known to be the fewest; the greedy needs more.
    CoverProblem problem{allSets(13, 10), 1};
    const auto greedy = greedyCover(problem);
    // With two fields given, the method keeps the default of CoverSearchLimits.
    const auto found = improveCover(problem, greedy, {400'000, 3});
    EXPECT_GT(greedy.size(), 13U);
    EXPECT_EQ(found.size(), 13U);
    EXPECT_EQ(uncovered(problem, found), 0);
}

TEST(CoverSearch, CoversOnlyTheGivenPointsWithColumnsAmongThem) {
    // Half of the 10-sets of 14 numbers, as a condition would leave them.
    CoverProblem problem{{}, 1};
    // The same filter as CoverageCase leaves only part of the 10-sets as points; every column
    // found must still be one of them.
    for (const std::uint32_t s : allSets(14, 10)) {
        if (std::popcount(s & 0x5555u) % 2 == 0) {
            problem.points.push_back(s);
        }
    }
    for (const CoverMethod method :
         {CoverMethod::Anneal, CoverMethod::Weighted, CoverMethod::WeightedTabu}) {
        const auto found = improveCover(problem, greedyCover(problem), {100'000, 5, method});
        EXPECT_EQ(uncovered(problem, found), 0);
        EXPECT_TRUE(allArePoints(problem, found));
    }
}

TEST(CoverSearch, WeightedSearchReachesTheBestKnownCoverOfFourteenNumbers) {
    // 42 columns are the fewest known; annealing stays at 43 or more.
    CoverProblem problem{allSets(14, 10), 1};
    // A single run of the weighted method must land on exactly 42 columns, which also fixes its
    // outcome for this limit.
    const auto found =
        improveCover(problem, greedyCover(problem), {1'000'000, 1, CoverMethod::Weighted});
    EXPECT_EQ(found.size(), 42U);
    EXPECT_EQ(uncovered(problem, found), 0);
}

TEST(CoverSearch, WeightedTabuReachesTheBestKnownCoverOfSeventeenNumbersAtGuaranteeSeven) {
    // 9 columns are the fewest known; the greedy gives 12 and annealing
    // stays at 11 even with a hundred million moves.
    CoverProblem problem{allSets(17, 10), 3};
    const auto greedy = greedyCover(problem);
    const auto found = improveCover(problem, greedy, {10'000, 1, CoverMethod::WeightedTabu});
    EXPECT_GT(greedy.size(), 9U);
    EXPECT_EQ(found.size(), 9U);
    EXPECT_EQ(uncovered(problem, found), 0);
}

TEST(CoverSearch, ComplementPairsGiveAMirroredCoverAndFallBackWhereThereIsNoMirror) {
    // Every 5-set of 10 numbers: each column's complement is a point too.
    CoverProblem halves{allSets(10, 5), 1};
    CoverSearchLimits paired{20'000, 3, CoverMethod::WeightedTabu};
    paired.complementPairs = true;
    const auto greedy = greedyCover(halves);
    const auto found = improveCover(halves, greedy, paired);
    EXPECT_EQ(uncovered(halves, found), 0);
    EXPECT_LT(found.size(), greedy.size());
    // The set has as many members as the vector, so the cover has no duplicate columns, and each
    // column's mirror 0x3FF & ~column must be in it.
    const std::set<std::uint32_t> columns(found.begin(), found.end());
    EXPECT_EQ(columns.size(), found.size());
    for (const std::uint32_t column : found) {
        EXPECT_TRUE(columns.count(0x3FFu & ~column)) << "no mirror for " << column;
    }
    EXPECT_EQ(improveCover(halves, greedy, paired), found) << "not repeatable";

    // Sets of 10 from 14 have no complements among them: the plain search runs.
    CoverProblem tens{allSets(14, 10), 2};
    const auto start = greedyCover(tens);
    const auto plain = improveCover(tens, start, {20'000, 3, CoverMethod::WeightedTabu});
    EXPECT_EQ(improveCover(tens, start, paired), plain);
}

TEST(WeightedSetCover, WeighsEachCandidateByItsPrice) {
    // Elements 0..3. One candidate covers all at price 5, two halves cost 2
    // each, and singletons cost 2: the two halves are the cheapest cover.
    SetCoverInstance instance;
    instance.elements = 4;
    instance.addCandidate({0, 1, 2, 3}, 5);
    instance.addCandidate({0, 1}, 2);
    instance.addCandidate({2, 3}, 2);
    for (std::int32_t e = 0; e < 4; ++e) {
        instance.addCandidate({e}, 2);
    }
    // Candidates are numbered in the order they were added: 0 is the whole set at 5, 1 and 2 are
    // the halves at 2 each, and 3 to 6 are the singletons. Indices 1 and 2 cost 4 in total, less
    // than 5 or any cover using singletons. A start of candidate 1 alone leaves 2 and 3 uncovered,
    // and that start yields an empty result.
    EXPECT_EQ(weightedSetCover(instance, {}, {1000, 1}), (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(weightedSetCover(instance, {1}, {1000, 1}).empty()) << "no cover to start from";
}

TEST(CoverSearch, ACancelKeepsTheLastCompleteCover) {
    CoverProblem problem{allSets(15, 10), 1};
    const auto greedy = greedyCover(problem);
    // The cancel flag is already set before the search starts, yet the result must still be a
    // complete cover no larger than the greedy one.
    const bool cancel = true;
    const auto found = improveCover(problem, greedy, {10'000'000, 1}, {nullptr, &cancel});
    EXPECT_EQ(uncovered(problem, found), 0);
    EXPECT_LE(found.size(), greedy.size());
}

// cycles lists the lengths of consecutive cycles of the shift over positions 0 and up; any
// positions past their sum stay fixed.
struct ShiftCase {
    int v;
    CycleLengths cycles;
};

class OrbitCase : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(OrbitCase, CoverIsCompleteAndMadeOfWholeOrbits) {
    const auto& [v, cycles] = GetParam();
    const auto columns = cyclicCover(v, 10, 1, cycles, {200'000, 9});
    ASSERT_FALSE(columns.empty());
    CoverProblem problem{allSets(v, 10), 1};
    EXPECT_EQ(uncovered(problem, columns), 0);

    // Shifting every column once gives the same set of columns.
    std::vector<int> image(static_cast<std::size_t>(v));
    int first = 0;
    for (std::size_t b = 0; b < image.size(); ++b) {
        image[b] = static_cast<int>(b);
    }
    for (const int length : cycles) {
        for (int i = 0; i < length; ++i) {
            image[static_cast<std::size_t>(first + i)] = first + (i + 1) % length;
        }
        first += length;
    }
    const std::set<std::uint32_t> all(columns.begin(), columns.end());
    // Every column's image under the shift must be among the columns, so the set is closed under
    // the shift and is a union of its orbits.
    for (const std::uint32_t column : columns) {
        std::uint32_t shifted = 0;
        for (int b = 0; b < v; ++b) {
            if ((column >> b) & 1) {
                shifted |= std::uint32_t{1} << image[static_cast<std::size_t>(b)];
            }
        }
        EXPECT_TRUE(all.count(shifted)) << column;
    }
}

INSTANTIATE_TEST_SUITE_P(Shifts, OrbitCase,
                         ::testing::Values(ShiftCase{14, {14}}, ShiftCase{14, {13, 1}},
                                           ShiftCase{15, {5, 5, 5}}, ShiftCase{15, {3, 3, 3}},
                                           ShiftCase{14, {4, 4, 4}}));

TEST(CyclicCover, RefusesShiftsItCannotTrack) {
    // Both calls must return an empty result: a shift of order 140, and 9 numbers, where no 10-set
    // exists.
    EXPECT_TRUE(cyclicCover(20, 10, 1, {4, 5, 7}, {1000, 1}).empty()); // order 140
    EXPECT_TRUE(cyclicCover(9, 10, 1, {9}, {1000, 1}).empty());
}

} // namespace
} // namespace dvx
