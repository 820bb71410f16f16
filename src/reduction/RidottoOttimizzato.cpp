#include "RidottoOttimizzato.h"

#include "Binomial.h"
#include "CoverSearch.h"
#include "GreedyCover.h"
#include "NumberSet.h"
#include "PhaseProgress.h"
#include "Progress.h"
#include "Ridotto.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>
#include <unordered_set>

namespace dvx {

namespace {

constexpr std::uint32_t kAllNumbers = (std::uint32_t{1} << kNumbers) - 1;
constexpr std::uint64_t kSearchSeed = 20260;

// The search's work bound, in border pairs visited (about 1e8 a second):
// every move of a column visits the border pairs of its neighbourhood.
// Small systems get many moves per column, large ones a few seconds.
constexpr double kBorderPairBudget = 3e8;
constexpr std::int64_t kMovesPerCandidate = 2000;
constexpr std::int64_t kFewestMoves = 20000;
constexpr std::int64_t kTabuMovesPerCandidate = 15;
constexpr std::int64_t kFewestTabuMoves = 10000;
constexpr std::int64_t kMostTabuMoves = 60000;
// The weighted search's steps each scan the cover, whose size follows the
// developed columns: about a second for a few thousand of them, a few
// seconds for every column of 20 numbers.
constexpr double kWeightedWork = 4e9; // steps times developed columns
constexpr std::int64_t kMostWeightedMoves = 1'000'000;

constexpr std::string_view kReductionCaption = "Riduzione in corso....";
constexpr std::string_view kOptimisationCaption = "Ottimizzazione in corso....";

// The stages in the order they run, and for each level their stretches of
// the bar, in proportion to their times on every column of 20 numbers; only
// N-1 runs the last two.
enum class Stage { Plain, Greedy, Anneal, Tabu, Weighted };
constexpr std::array<std::array<int, 5>, kColumnSize + 1> kStageWeights = [] {
    std::array<std::array<int, 5>, kColumnSize + 1> weights{};
    weights.fill({1, 1, 1, 0, 0});
    weights[1] = {1, 2, 13, 28, 56};
    weights[2] = {1, 80, 19, 0, 0};
    weights[3] = {5, 35, 60, 0, 0};
    return weights;
}();

std::int64_t weightedMoves(std::size_t points) {
    return std::min(kMostWeightedMoves,
                    static_cast<std::int64_t>(kWeightedWork / static_cast<double>(points)));
}

std::int64_t moveBudget(std::size_t points, int playCount, int level) {
    const int radius = std::clamp(level, 0, kColumnSize);
    const double pairsPerMove = std::max(1.0, choose(kColumnSize - 1, radius) *
                                                  choose(playCount - kColumnSize - 1, radius));
    const auto byWork = static_cast<std::int64_t>(kBorderPairBudget / pairsPerMove);
    const auto byCount = static_cast<std::int64_t>(points) * kMovesPerCandidate;
    return std::max(kFewestMoves, std::min(byWork, byCount));
}

// The developed columns, each once, in development order.
CoverProblem developedColumns(const NumberSet* candidates, std::int32_t n, int level) {
    CoverProblem problem;
    problem.radius = std::clamp(level, 0, kColumnSize);
    std::unordered_set<std::uint32_t> seen;
    for (std::int32_t i = 1; i <= n; ++i) {
        const auto mask = static_cast<std::uint32_t>(candidates[i]);
        if ((mask & ~kAllNumbers) == 0 && std::popcount(mask) == kColumnSize &&
            seen.insert(mask).second) {
            problem.points.push_back(mask);
        }
    }
    return problem;
}

std::uint32_t numbersOf(const CoverProblem& problem) {
    std::uint32_t inPlay = 0;
    for (const std::uint32_t point : problem.points) {
        inPlay |= point;
    }
    return inPlay;
}

// The search from nothing: the smaller of the plain reduction's greedy and
// the covering greedy, improved in stages (colonne serves as scratch).
std::vector<std::uint32_t> searchCover(const CoverProblem& problem, ColumnTable& colonne,
                                       const NumberSet* candidates, std::int32_t n, int level,
                                       const bool& cancel, Progress& progress) {
    const auto spans = splitSpan(
        {0, 100}, kStageWeights[static_cast<std::size_t>(std::clamp(level, 0, kColumnSize))]);
    const auto span = [&spans](Stage stage) { return spans[static_cast<std::size_t>(stage)]; };

    // The greedy of the plain reduction is a start too, when it is the smaller.
    std::vector<NumberSet> plain(candidates + 1, candidates + 1 + n);
    plain.insert(plain.begin(), 0);
    std::vector<std::uint32_t> start;
    {
        PhaseProgress phase(progress, span(Stage::Plain));
        const std::int32_t plainCount = ridotto(colonne, plain.data(), n, level, cancel, phase);
        for (int r = 1; r <= plainCount; ++r) {
            start.push_back(static_cast<std::uint32_t>(setOfRow(colonne.row(r))));
        }
    }
    std::vector<std::uint32_t> kept;
    if (!cancel) {
        PhaseProgress phase(progress, span(Stage::Greedy));
        auto greedy = greedyCover(problem, kSearchSeed, {&phase, &cancel});
        if (!cancel && !greedy.empty() && greedy.size() < start.size()) {
            start = std::move(greedy);
        }
    }
    if (!cancel) {
        // From here the count shown is that of the cover being optimised.
        progress.processed = static_cast<std::int32_t>(start.size());
        progress.setCaption(kOptimisationCaption);
        PhaseProgress phase(progress, span(Stage::Anneal));
        phase.processed = static_cast<std::int32_t>(start.size());
        kept = improveCover(
            problem, start,
            {moveBudget(problem.points.size(), std::popcount(numbersOf(problem)), problem.radius),
             kSearchSeed},
            {&phase, &cancel});
    }
    // At N-1 the annealed cover still gives way to a short tabu search,
    // whose moves weigh every way of covering one point, and then to the
    // weighted search, whose weights pull towards the points that stay
    // uncovered.
    if (!cancel && problem.radius == 1) {
        PhaseProgress phase(progress, span(Stage::Tabu));
        phase.processed = static_cast<std::int32_t>(kept.size());
        const auto tabuMoves = std::clamp<std::int64_t>(
            static_cast<std::int64_t>(problem.points.size()) * kTabuMovesPerCandidate,
            kFewestTabuMoves, kMostTabuMoves);
        kept = improveCover(problem, kept, {tabuMoves, kSearchSeed + 1, CoverMethod::Tabu},
                            {&phase, &cancel});
    }
    if (!cancel && problem.radius == 1) {
        PhaseProgress phase(progress, span(Stage::Weighted));
        phase.processed = static_cast<std::int32_t>(kept.size());
        kept = improveCover(
            problem, kept,
            {weightedMoves(problem.points.size()), kSearchSeed + 2, CoverMethod::Weighted},
            {&phase, &cancel});
    }
    return kept;
}

std::int32_t reduceOptimised(ColumnTable& colonne, NumberSet* candidates, std::int32_t n, int level,
                             const bool& cancel, Progress& progress,
                             const WholeSystemCovers& covers) {
    n = std::clamp(n, 0, kColumnCapacity);
    progress.setPercent(0);
    progress.setCaption(kReductionCaption);
    const CoverProblem problem = developedColumns(candidates, n, level);
    const std::uint32_t inPlay = numbersOf(problem);
    // A whole system takes its shipped cover as it is: the collection's
    // searches ran far longer than this one may, and reach fewer columns.
    auto kept = isWholeSystem(problem.points.size(), inPlay)
                    ? wholeSystemCover(covers, inPlay, problem.radius)
                    : std::vector<std::uint32_t>{};
    if (kept.empty()) {
        kept = searchCover(problem, colonne, candidates, n, level, cancel, progress);
    } else {
        progress.yield(); // a cancel confirmed meanwhile still counts
    }

    colonne.clearRows(1, n);
    std::fill(candidates + 1, candidates + 1 + n, 0);
    if (cancel) {
        return 0;
    }
    std::int32_t r = 0;
    for (const std::uint32_t column : kept) {
        writeRow(colonne, static_cast<NumberSet>(column), ++r);
    }
    progress.processed = r;
    progress.setPercent(100);
    return r;
}

} // namespace

std::int32_t ridottoOttimizzato(ColumnTable& colonne, NumberSet* candidates, std::int32_t n,
                                int level, const bool& cancel, Progress& progress) {
    return reduceOptimised(colonne, candidates, n, level, cancel, progress, {});
}

Reducer optimisedReducer(WholeSystemCovers covers) {
    return [covers = std::move(covers)](ColumnTable& colonne, NumberSet* candidates, std::int32_t n,
                                        int level, const bool& cancel, Progress& progress) {
        return reduceOptimised(colonne, candidates, n, level, cancel, progress, covers);
    };
}

Reducer chosenReducer(const Condizioni& condizioni, WholeSystemCovers covers) {
    if (condizioni.ridottoOttimizzato != 0) {
        return optimisedReducer(std::move(covers));
    }
    return &ridotto;
}

} // namespace dvx
