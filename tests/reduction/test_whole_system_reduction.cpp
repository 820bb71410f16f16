// The optimised reduction of a whole system (every ten of the numbers in
// play) keeps the shipped matrix mapped onto the numbers in play, keeping the
// guarantee; anything else, and any matrix that is missing or does not keep
// its promise, goes to the search.

#include "Binomial.h"
#include "Guarantee.h"
#include "LexicographicColumns.h"
#include "MatricesIndex.h"
#include "NumberSet.h"
#include "Progress.h"
#include "Ridotto.h"
#include "RidottoOttimizzato.h"
#include "ShippedCovers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace dvx {
namespace {

using test::lexicographicColumns;

// DVX_SOURCE_DIR must be defined for the build. The data folder holds the shipped matrices and
// their index.
const std::string kCollectionFolder = std::string(DVX_SOURCE_DIR) + "/data/";

// Element 0 of candidates is skipped (n is size - 1), no cancel is asked, and rows 1 to count of
// the table come back as sets.
std::vector<NumberSet> reduce(const Reducer& reducer, std::vector<NumberSet> candidates,
                              int level) {
    auto colonne = std::make_unique<ColumnTable>();
    Progress progress;
    const bool cancel = false;
    const auto n = static_cast<std::int32_t>(candidates.size()) - 1;
    const std::int32_t count = reducer(*colonne, candidates.data(), n, level, cancel, progress);
    std::vector<NumberSet> rows;
    for (int r = 1; r <= count; ++r) {
        rows.push_back(setOfRow(colonne->row(r)));
    }
    return rows;
}

// n numbers of 1..20 with gaps (2, 4, ... left out), so that positions and
// numbers differ.
std::vector<int> spreadNumbers(int n) {
    // Takes the odd numbers up to 2 * (kNumbers - n) and every number above it. With 20 numbers
    // and n = 12, that is 1, 3, ..., 15 and then 17 to 20: twelve in all. The count comes out to n
    // whenever n is at least half of kNumbers.
    std::vector<int> numbers;
    for (int x = 1; x <= kNumbers; ++x) {
        if (x % 2 != 0 || x > 2 * (kNumbers - n)) {
            numbers.push_back(x);
        }
    }
    return numbers;
}

NumberSet setOf(const std::vector<int>& numbers) {
    NumberSet set = 0;
    for (const int x : numbers) {
        set |= maskOf(x);
    }
    return set;
}

// Returns the column count of the index record with these numbers, no fixed numbers and this
// level. Returns 0 when the index cannot be read or no record matches.
std::int32_t shippedColumns(int numbers, int level) {
    const auto records = readMatricesIndex(matricesIndexPath(kCollectionFolder));
    if (records) {
        for (const auto& record : *records) {
            if (record.numbers == numbers && record.fixed == 0 &&
                matrixReductionLevel(record) == level) {
                return record.columns;
            }
        }
    }
    return 0;
}

struct Plan {
    int numbers;
    int level;
};

class WholeSystem : public ::testing::TestWithParam<Plan> {};

TEST_P(WholeSystem, KeepsTheShippedMatrixOnTheNumbersInPlay) {
    const auto [n, level] = GetParam();
    const auto numbers = spreadNumbers(n);
    ASSERT_EQ(static_cast<int>(numbers.size()), n);
    const std::int32_t shipped = shippedColumns(n, level);
    ASSERT_GT(shipped, 0) << "the collection has no matrix for " << n << " numbers";

    const auto rows = reduce(optimisedReducer(shippedCovers(kCollectionFolder)),
                             lexicographicColumns(numbers), level);
    // The reduction may come out smaller than the shipped matrix but never larger. Each of its
    // rows must be a full column inside the numbers in play.
    EXPECT_LE(static_cast<std::int32_t>(rows.size()), shipped);
    const NumberSet inPlay = setOf(numbers);
    for (const NumberSet row : rows) {
        ASSERT_EQ(countOf(row), kColumnSize);
        ASSERT_EQ(row & ~inPlay, 0) << "a column outside the numbers in play";
    }
    const auto report = checkGuarantee(rows, inPlay, level);
    EXPECT_TRUE(report.holds) << report.uncoveredCount << " draws uncovered";
}

// Covers every count of numbers from 11 to kNumbers at levels 1 to 3, for example 30 plans with 20
// numbers.
std::vector<Plan> everyPlan() {
    std::vector<Plan> plans;
    for (int n = 11; n <= kNumbers; ++n) {
        for (int level = 1; level <= 3; ++level) {
            plans.push_back({n, level});
        }
    }
    return plans;
}

INSTANTIATE_TEST_SUITE_P(Collection, WholeSystem, ::testing::ValuesIn(everyPlan()),
                         [](const auto& param) {
                             return std::to_string(param.param.numbers) + "_N" +
                                    std::to_string(param.param.level);
                         });

// Covers that count how often they are asked and give a fixed answer.
struct ScriptedCovers {
    std::vector<std::uint32_t> answer;
    int asked = 0;

    WholeSystemCovers covers() {
        // The lambda captures this, so the ScriptedCovers object must outlive any reducer built
        // from it. Every call counts in asked, whatever it is asked for.
        return [this](int, int) {
            ++asked;
            return answer;
        };
    }
};

constexpr std::uint32_t kFirstTen = 0x3FF;

// Twelve numbers at N-1: the search's answer is quick to find.
TEST(WholeSystemFallback, AMatrixThatBreaksItsPromiseGoesToTheSearch) {
    const auto numbers = spreadNumbers(12);
    const auto developed = lexicographicColumns(numbers);
    const auto searched = reduce(&ridottoOttimizzato, developed, 1);
    const auto shipped = shippedCovers(kCollectionFolder)(12, 1);
    ASSERT_FALSE(shipped.empty());

    // Each variant breaks the shipped matrix one way. lessOne drops the last column. x & (x - 1)
    // clears the lowest set bit, leaving nine positions. beyond then sets bit 12, position 13 of
    // only 12.
    auto lessOne = shipped;
    lessOne.pop_back();
    auto shortColumn = shipped;
    shortColumn[0] &= shortColumn[0] - 1; // nine positions
    auto beyond = shipped;
    beyond[0] = (beyond[0] & (beyond[0] - 1)) | (std::uint32_t{1} << 12); // position 13 of 12
    const struct {
        const char* name;
        std::vector<std::uint32_t> answer;
    } cases[] = {{"none", {}},
                 {"a column missing", lessOne},
                 {"a column of nine", shortColumn},
                 {"a position beyond the numbers", beyond}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCovers scripted{c.answer};
        // Each broken answer must be asked for exactly once and then rejected, giving exactly what
        // the search alone gives.
        EXPECT_EQ(reduce(optimisedReducer(scripted.covers()), developed, 1), searched);
        EXPECT_EQ(scripted.asked, 1);
    }
    ScriptedCovers whole{shipped};
    // An intact answer is kept whole, column for column in number, and is no larger than the
    // search's result.
    const auto kept = reduce(optimisedReducer(whole.covers()), developed, 1);
    EXPECT_EQ(kept.size(), shipped.size());
    EXPECT_LE(kept.size(), searched.size());
}

TEST(WholeSystemFallback, ASystemWithAColumnLeftOutIsSearched) {
    const auto numbers = spreadNumbers(12);
    auto developed = lexicographicColumns(numbers);
    // Removing one column leaves 65 of the C(12,10) = 66, so the system is no longer whole and the
    // covers must never be asked.
    developed.erase(developed.begin() + 7); // as a condition would
    ScriptedCovers scripted{shippedCovers(kCollectionFolder)(12, 1)};
    EXPECT_EQ(reduce(optimisedReducer(scripted.covers()), developed, 1),
              reduce(&ridottoOttimizzato, developed, 1));
    EXPECT_EQ(scripted.asked, 0);
    EXPECT_FALSE(isWholeSystem(developed.size() - 1, setOf(numbers)));
    EXPECT_TRUE(isWholeSystem(binomial(12, 10), setOf(numbers)));
    // kFirstTen >> 1 holds only nine numbers, and no count of columns makes that a system.
    EXPECT_FALSE(isWholeSystem(1, kFirstTen >> 1)) << "nine numbers are no system";
}

TEST(WholeSystemFallback, OnlyTheSwitchChoosesTheOptimisedReduction) {
    using Function =
        std::int32_t (*)(ColumnTable&, NumberSet*, std::int32_t, int, const bool&, Progress&);
    Condizioni c;
    c.ridottoOn = kTrue;
    c.ridottoLevel = 1;
    ScriptedCovers scripted{shippedCovers(kCollectionFolder)(12, 1)};
    // With only ridottoOn set, chosenReducer must wrap the plain ridotto function itself, which
    // target<Function> exposes.
    const auto greedy = chosenReducer(c, scripted.covers());
    ASSERT_NE(greedy.target<Function>(), nullptr);
    EXPECT_EQ(*greedy.target<Function>(), &ridotto);

    c.ridottoOttimizzato = kTrue;
    // Turning on ridottoOttimizzato on a whole twelve-number system must consult the covers once
    // and keep their answer's column count.
    const auto rows =
        reduce(chosenReducer(c, scripted.covers()), lexicographicColumns(spreadNumbers(12)), 1);
    EXPECT_EQ(scripted.asked, 1);
    EXPECT_EQ(rows.size(), scripted.answer.size());
}

} // namespace
} // namespace dvx
