// The optimised reduction keeps the greedy's promise over the developed
// columns with fewer columns, never more, and behaves like the greedy
// towards the development: rows, candidates, progress and cancel.

#include "LexicographicColumns.h"
#include "NumberSet.h"
#include "Progress.h"
#include "Ridotto.h"
#include "RidottoOttimizzato.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace dvx {
namespace {

using test::lexicographicColumns;
using test::numbersUpTo;

int sumOf(NumberSet set) {
    int total = 0;
    for (int x = 1; x <= kNumbers; ++x) {
        total += contains(set, x) ? x : 0;
    }
    return total;
}

int evenCount(NumberSet set) {
    int even = 0;
    for (int x = 2; x <= kNumbers; x += 2) {
        even += contains(set, x) ? 1 : 0;
    }
    return even;
}

int longestRun(NumberSet set) {
    int longest = 0;
    int run = 0;
    for (int x = 1; x <= kNumbers; ++x) {
        run = contains(set, x) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// A conditioned development: the columns of the numbers that pass, in
// development order.
template <class Passes>
std::vector<NumberSet> developed(const std::vector<int>& numbers, Passes passes) {
    std::vector<NumberSet> kept{0};
    for (const NumberSet set : lexicographicColumns(numbers)) {
        if (set != 0 && passes(set)) {
            kept.push_back(set);
        }
    }
    return kept;
}

// The columns of the numbers whose sum lies in lo..hi.
std::vector<NumberSet> withSum(const std::vector<int>& numbers, int lo, int hi) {
    return developed(numbers, [&](NumberSet s) { return sumOf(s) >= lo && sumOf(s) <= hi; });
}

struct Reduced {
    std::int32_t count = 0;
    std::vector<NumberSet> rows;
    std::vector<NumberSet> candidatesAfter;
};

Reduced reduce(Reducer reducer, std::vector<NumberSet> candidates, int level, bool cancel = false) {
    auto colonne = std::make_unique<ColumnTable>();
    Progress progress;
    Reduced out;
    const auto n = static_cast<std::int32_t>(candidates.size()) - 1;
    out.count = reducer(*colonne, candidates.data(), n, level, cancel, progress);
    for (int r = 1; r <= out.count; ++r) {
        out.rows.push_back(setOfRow(colonne->row(r)));
    }
    out.candidatesAfter = candidates;
    return out;
}

struct Input {
    const char* name;
    std::vector<int> numbers;
    bool (*passes)(NumberSet);
    int level;
    double atMost; // of the greedy's count
};

template <int Lo, int Hi> bool sumIn(NumberSet s) {
    return sumOf(s) >= Lo && sumOf(s) <= Hi;
}

class OptimisedReduction : public ::testing::TestWithParam<Input> {};

TEST_P(OptimisedReduction, CoversEveryDevelopedColumnWithFarFewerColumns) {
    const auto& input = GetParam();
    const auto developed = dvx::developed(input.numbers, input.passes);
    const auto greedy = reduce(&ridotto, developed, input.level);
    const auto optimised = reduce(&ridottoOttimizzato, developed, input.level);

    const std::set<NumberSet> pool(developed.begin() + 1, developed.end());
    for (const NumberSet row : optimised.rows) {
        EXPECT_TRUE(pool.count(row)) << "kept a column that was not developed: " << row;
    }
    for (std::size_t i = 1; i < developed.size(); ++i) {
        const bool covered =
            std::any_of(optimised.rows.begin(), optimised.rows.end(), [&](NumberSet row) {
                return countOf(row & developed[i]) >= kColumnSize - input.level;
            });
        ASSERT_TRUE(covered) << "developed column " << i << " lost its guarantee";
    }
    EXPECT_LE(optimised.count, input.atMost * greedy.count)
        << optimised.count << " against the greedy's " << greedy.count;
    EXPECT_TRUE(std::all_of(optimised.candidatesAfter.begin(), optimised.candidatesAfter.end(),
                            [](NumberSet c) { return c == 0; }));
    EXPECT_EQ(reduce(&ridottoOttimizzato, developed, input.level).rows, optimised.rows)
        << "the same system must give the same columns";
}

INSTANTIATE_TEST_SUITE_P(
    Conditioned, OptimisedReduction,
    ::testing::Values(Input{"fourteen_n1", numbersUpTo(14), sumIn<70, 80>, 1, 0.63},
                      Input{"sixteen_n1", numbersUpTo(16), sumIn<80, 90>, 1, 0.62},
                      Input{"sixteen_n2", numbersUpTo(16), sumIn<75, 95>, 2, 0.8},
                      Input{"eighteen_n2", numbersUpTo(18), sumIn<90, 96>, 2, 0.8},
                      Input{"fifteen_n3", numbersUpTo(15), sumIn<70, 90>, 3, 1.0}),
    [](const auto& param) { return std::string(param.param.name); });

// Smaller versions of the systems players build: by the sum, the even
// numbers, the longest run, a fixed number.
INSTANTIATE_TEST_SUITE_P(
    PlayerSystems, OptimisedReduction,
    ::testing::Values(
        Input{"sum_n1", numbersUpTo(15), sumIn<76, 84>, 1, 0.7},
        Input{"even_n2", numbersUpTo(15),
              [](NumberSet s) { return evenCount(s) >= 4 && evenCount(s) <= 6; }, 2, 0.9},
        Input{"run_n1", numbersUpTo(14), [](NumberSet s) { return longestRun(s) <= 4; }, 1, 0.7},
        Input{"fixed_n1", numbersUpTo(14), [](NumberSet s) { return contains(s, 1); }, 1, 0.7},
        Input{"wide_sum_n2", numbersUpTo(16), sumIn<70, 100>, 2, 0.9}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(OptimisedReduction, EdgeCountsAndCancel) {
    EXPECT_EQ(reduce(&ridottoOttimizzato, {0}, 1).count, 0);
    EXPECT_EQ(reduce(&ridottoOttimizzato, {0, 0x3FF}, 1).rows, std::vector<NumberSet>{0x3FF});
    // Level 0 keeps every distinct column.
    const auto all = lexicographicColumns(numbersUpTo(12));
    EXPECT_EQ(reduce(&ridottoOttimizzato, all, 0).count, 66);

    const auto cancelled = reduce(&ridottoOttimizzato, lexicographicColumns(numbersUpTo(15)), 1,
                                  /*cancel=*/true);
    EXPECT_EQ(cancelled.count, 0);
}

// Records what the progress dialog would show, and can press cancel at a
// given yield as its button would.
class PhaseLog final : public Progress {
public:
    bool* cancel = nullptr;
    int cancelAtYield = 0; // 0: never
    int yields = 0;
    int yieldsAfterCancel = 0;
    std::vector<int> percents;
    std::vector<std::string> captions; // each change of caption
    std::string captionAtCancel;
    // The counts the cancel question would have shown during the search.
    std::vector<std::int32_t> optimisingCounts;

    void yield() override {
        if (!captions.empty() && captions.back() == "Ottimizzazione in corso....") {
            optimisingCounts.push_back(processed);
        }
        if (cancel != nullptr && *cancel) {
            ++yieldsAfterCancel;
        }
        if (++yields == cancelAtYield && cancel != nullptr) {
            *cancel = true;
            captionAtCancel = captions.empty() ? "" : captions.back();
        }
    }
    void setPercent(int percent) override { percents.push_back(percent); }
    void setCaption(std::string_view caption) override {
        if (captions.empty() || captions.back() != caption) {
            captions.emplace_back(caption);
        }
    }
};

TEST(OptimisedReduction, OneForwardBarOverNamedPhasesAndCancelAtAnyYield) {
    const auto developed = withSum(numbersUpTo(14), 70, 80);
    auto colonne = std::make_unique<ColumnTable>();
    const auto n = static_cast<std::int32_t>(developed.size()) - 1;
    auto candidates = developed;
    bool cancel = false;
    PhaseLog whole;
    const auto kept = ridottoOttimizzato(*colonne, candidates.data(), n, 1, cancel, whole);
    ASSERT_GT(kept, 0);
    EXPECT_TRUE(std::is_sorted(whole.percents.begin(), whole.percents.end()));
    EXPECT_EQ(whole.percents.back(), 100);
    EXPECT_EQ(whole.captions,
              (std::vector<std::string>{"Riduzione in corso....", "Ottimizzazione in corso...."}));
    EXPECT_EQ(whole.processed, kept);
    // "Colonne elaborate" while the search refines: the columns of a cover
    // it holds, never those of a smaller one it is still trying to complete;
    // from the greedy's count down, never below what is kept at the end.
    ASSERT_FALSE(whole.optimisingCounts.empty());
    EXPECT_TRUE(std::is_sorted(whole.optimisingCounts.rbegin(), whole.optimisingCounts.rend()));
    const auto greedy = reduce(&ridotto, developed, 1);
    EXPECT_LE(whole.optimisingCounts.front(), greedy.count);
    EXPECT_GE(whole.optimisingCounts.back(), kept);

    // Cancels spread over the whole run reach every stage; each stops it at
    // once, with no further work reported.
    std::set<std::string> stopped;
    for (const int part : {0, 2, 8, 32, 60}) {
        const int at = 1 + (whole.yields - 1) * part / 64;
        SCOPED_TRACE("cancel at yield " + std::to_string(at));
        candidates = developed;
        cancel = false;
        PhaseLog log;
        log.cancel = &cancel;
        log.cancelAtYield = at;
        EXPECT_EQ(ridottoOttimizzato(*colonne, candidates.data(), n, 1, cancel, log), 0);
        EXPECT_EQ(log.yieldsAfterCancel, 0);
        EXPECT_TRUE(
            std::all_of(candidates.begin(), candidates.end(), [](NumberSet c) { return c == 0; }));
        EXPECT_TRUE(log.percents.empty() || log.percents.back() < 100);
        stopped.insert(log.captionAtCancel);
    }
    EXPECT_EQ(stopped,
              (std::set<std::string>{"Riduzione in corso....", "Ottimizzazione in corso...."}));
}

} // namespace
} // namespace dvx
