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
#include <atomic>
#include <bit>
#include <chrono>
#include <future>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace dvx {

namespace {

constexpr std::uint32_t kAllNumbers = (std::uint32_t{1} << kNumbers) - 1;
constexpr std::uint64_t kSearchSeed = 20260;
// Each further search's seeds lie this far from the one before's.
constexpr std::uint64_t kSeedStride = 1000;
// How often the calling thread lets events run while helpers finish.
constexpr auto kHelperPoll = std::chrono::milliseconds(5);

constexpr std::string_view kReductionCaption = "Riduzione in corso....";
constexpr std::string_view kOptimisationCaption = "Ottimizzazione in corso....";

// The stages in the order they run, and for each level their stretches of
// the bar, in proportion to their times on the systems players build.
enum class Stage { Plain, Greedy, Anneal, Tabu, Weighted };
constexpr std::array<std::array<int, 5>, kColumnSize + 1> kStageWeights = [] {
    std::array<std::array<int, 5>, kColumnSize + 1> weights{};
    weights.fill({1, 1, 1, 0, 0});
    weights[1] = {1, 2, 18, 60, 19};
    weights[2] = {1, 80, 19, 0, 0};
    weights[3] = {5, 35, 60, 0, 0};
    return weights;
}();

std::int64_t weightedSteps(const OptimiserPlan& plan, std::size_t points) {
    return std::min(plan.mostWeightedSteps,
                    static_cast<std::int64_t>(plan.weightedWork / static_cast<double>(points)));
}

std::int64_t annealMoves(const OptimiserPlan& plan, std::size_t points, int playCount, int level) {
    const int radius = std::clamp(level, 0, kColumnSize);
    const double pairsPerMove = std::max(1.0, choose(kColumnSize - 1, radius) *
                                                  choose(playCount - kColumnSize - 1, radius));
    const auto byWork = static_cast<std::int64_t>(plan.annealBorderPairs / pairsPerMove);
    const auto byCount = static_cast<std::int64_t>(points) * plan.annealMovesPerColumn;
    return std::max(plan.fewestAnnealMoves, std::min(byWork, byCount));
}

std::int64_t tabuMoves(const OptimiserPlan& plan, std::size_t points) {
    if (plan.tabuMovesPerColumn <= 0) {
        return 0;
    }
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(points) * plan.tabuMovesPerColumn,
                                    plan.fewestTabuMoves, plan.mostTabuMoves);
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

// Where the bar stands for each stage, and who reports: the calling
// thread's search reports through progress, a helper's through nothing.
struct StageReports {
    Progress* progress = nullptr;
    std::array<PhaseSpan, 5> spans{};
};

// One search from start: annealing, at N-1 a short tabu search (its moves
// weigh every way of covering one point), then where the plan says the
// weighted search (its weights pull towards the points that stay
// uncovered), each from where the one before stopped.
std::vector<std::uint32_t> refine(const CoverProblem& problem, std::vector<std::uint32_t> kept,
                                  const OptimiserPlan& plan, std::uint64_t seed,
                                  const StageReports& reports, CoverSearchControl control) {
    const std::size_t points = problem.points.size();
    const struct {
        Stage stage;
        CoverMethod method;
        std::int64_t moves;
    } stages[] = {
        {Stage::Anneal, CoverMethod::Anneal,
         annealMoves(plan, points, std::popcount(numbersOf(problem)), problem.radius)},
        {Stage::Tabu, CoverMethod::Tabu, problem.radius == 1 ? tabuMoves(plan, points) : 0},
        {Stage::Weighted, CoverMethod::Weighted,
         problem.radius <= plan.weightedUpToLevel ? weightedSteps(plan, points) : 0},
    };
    for (const auto& stage : stages) {
        const auto offset = static_cast<std::uint64_t>(stage.stage) - 2;
        if (control.cancelled() || stage.moves <= 0) {
            continue;
        }
        std::optional<PhaseProgress> phase;
        if (reports.progress != nullptr) {
            phase.emplace(*reports.progress, reports.spans[static_cast<std::size_t>(stage.stage)]);
            phase->processed = static_cast<std::int32_t>(kept.size());
            control.progress = &*phase;
        }
        kept = improveCover(problem, kept, {stage.moves, seed + offset, stage.method}, control);
    }
    return kept;
}

// The refined cover: plan.searches searches from different seeds, the
// first here and the others on helper threads, the fewest columns kept (the
// earlier search's on ties). Until the helpers are done this thread keeps
// letting events run and passes a cancel on to them.
std::vector<std::uint32_t> refineFromSeeds(const CoverProblem& problem,
                                           const std::vector<std::uint32_t>& start,
                                           const OptimiserPlan& plan, const StageReports& reports,
                                           const bool& cancel) {
    std::atomic<bool> stop{false};
    std::vector<std::future<std::vector<std::uint32_t>>> helpers;
    for (int i = 1; i < plan.searches; ++i) {
        const std::uint64_t seed = kSearchSeed + static_cast<std::uint64_t>(i) * kSeedStride;
        helpers.push_back(std::async(std::launch::async, [&problem, &start, &plan, &stop, seed] {
            return refine(problem, start, plan, seed, {}, {nullptr, nullptr, &stop});
        }));
    }
    auto best = refine(problem, start, plan, kSearchSeed, reports, {nullptr, &cancel});
    stop = cancel;
    for (auto& helper : helpers) {
        while (helper.wait_for(kHelperPoll) != std::future_status::ready) {
            // Once cancelled nothing more is reported: the helpers only stop.
            if (!stop && reports.progress != nullptr) {
                reports.progress->yield();
            }
            if (cancel) {
                stop = true;
            }
        }
        auto found = helper.get();
        if (found.size() < best.size()) {
            best = std::move(found);
        }
    }
    return best;
}

// The search from nothing: the smaller of the plain reduction's greedy and
// the covering greedy, then refined (colonne serves as scratch).
std::vector<std::uint32_t> searchCover(const CoverProblem& problem, ColumnTable& colonne,
                                       const NumberSet* candidates, std::int32_t n, int level,
                                       const OptimiserPlan& plan, const bool& cancel,
                                       Progress& progress) {
    const auto spanList = splitSpan(
        {0, 100}, kStageWeights[static_cast<std::size_t>(std::clamp(level, 0, kColumnSize))]);
    StageReports reports{&progress, {}};
    std::copy_n(spanList.begin(), reports.spans.size(), reports.spans.begin());
    const auto span = [&reports](Stage stage) {
        return reports.spans[static_cast<std::size_t>(stage)];
    };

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
    if (cancel) {
        return {};
    }
    {
        PhaseProgress phase(progress, span(Stage::Greedy));
        auto greedy = greedyCover(problem, kSearchSeed, {&phase, &cancel});
        if (!cancel && !greedy.empty() && greedy.size() < start.size()) {
            start = std::move(greedy);
        }
    }
    if (cancel) {
        return {};
    }
    // From here the count shown is that of the columns kept so far: the
    // smallest complete cover the search has met.
    progress.processed = static_cast<std::int32_t>(start.size());
    progress.setCaption(kOptimisationCaption);
    return refineFromSeeds(problem, start, plan, reports, cancel);
}

std::int32_t reduceOptimised(ColumnTable& colonne, NumberSet* candidates, std::int32_t n, int level,
                             const bool& cancel, Progress& progress,
                             const WholeSystemCovers& covers, const OptimiserPlan& plan) {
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
        kept = searchCover(problem, colonne, candidates, n, level, plan, cancel, progress);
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

OptimiserPlan optimiserPlan() {
    OptimiserPlan plan;
    // Since a move is weighed from a table that stays in cache, a longer
    // tabu search at N-1 keeps fewer columns (4901 against 4911 over the
    // player systems) than a second search from another seed on the second
    // core did, in less processor time; one search, so the time counted is
    // the time waited.
    plan.mostTabuMoves = 200'000;
    return plan;
}

OptimiserPlan referenceOptimiserPlan() {
    return OptimiserPlan{};
}

std::int32_t ridottoOttimizzato(ColumnTable& colonne, NumberSet* candidates, std::int32_t n,
                                int level, const bool& cancel, Progress& progress) {
    return reduceOptimised(colonne, candidates, n, level, cancel, progress, {}, optimiserPlan());
}

Reducer optimisedReducer(WholeSystemCovers covers, OptimiserPlan plan) {
    return [covers = std::move(covers), plan](ColumnTable& colonne, NumberSet* candidates,
                                              std::int32_t n, int level, const bool& cancel,
                                              Progress& progress) {
        return reduceOptimised(colonne, candidates, n, level, cancel, progress, covers, plan);
    };
}

Reducer chosenReducer(const Condizioni& condizioni, WholeSystemCovers covers) {
    if (condizioni.ridottoOttimizzato != 0) {
        return optimisedReducer(std::move(covers));
    }
    return &ridotto;
}

} // namespace dvx
