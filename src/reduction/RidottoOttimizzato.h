#pragma once
// The optimised reduction of the developed columns: the same guarantee as
// the greedy reduction (every developed column shares at least 10 - level
// numbers with a kept one, and every kept column is a developed one), with
// far fewer columns, found by a bounded, repeatable search.

#include "Development.h"
#include "Model.h"
#include "WholeSystemCover.h"

namespace dvx {

class Progress;

// How the optimised reduction spends its work. Every bound counts work (moves
// or steps), never time, so the same input gives the same columns anywhere.
struct OptimiserPlan {
    // Annealing: border pairs visited in all, and moves per developed column,
    // with a floor.
    double annealBorderPairs = 3e8;
    std::int64_t annealMovesPerColumn = 2000;
    std::int64_t fewestAnnealMoves = 20000;
    // At N-1 only: the tabu search's moves per developed column (0: none),
    // within a floor and a ceiling.
    std::int64_t tabuMovesPerColumn = 15;
    std::int64_t fewestTabuMoves = 10000;
    std::int64_t mostTabuMoves = 60000;
    // The weighted search, at N-1 up to N-weightedUpToLevel: its steps
    // times the developed columns, with a ceiling.
    double weightedWork = 4e9;
    std::int64_t mostWeightedSteps = 1'000'000;
    int weightedUpToLevel = 1;
    // Searches from different seeds, the first on the calling thread and the
    // others each on a thread of its own; the fewest columns are kept, the
    // earlier search's on ties.
    int searches = 1;
};

// The plan the optimised reduction follows.
OptimiserPlan optimiserPlan();

// The plan the optimised reduction followed while each search step was
// dear: long annealing and tabu, a short weighted search, one search. The
// benchmark measures the current plan against it.
OptimiserPlan referenceOptimiserPlan();

// Same contract as ridotto: reduces candidates[1..n] (they end at 0),
// rewrites rows 1..R of colonne and returns R, or 0 when cancel was set.
// Searches whatever the columns. Callable from any thread: progress is
// called from the calling thread only, every few milliseconds of work
// (yield, then cancel is read); helper searches poll a flag of their own
// that the calling thread raises when it sees cancel. While the search
// refines, progress.processed shows the columns kept so far (the smallest
// complete cover met by the calling thread's search); at the end, the
// columns kept.
std::int32_t ridottoOttimizzato(ColumnTable& colonne, NumberSet* candidates, std::int32_t n,
                                int level, const bool& cancel, Progress& progress);

// The same reduction, which gives a whole system its shipped cover (see
// WholeSystemCover.h) at once and searches only when covers has none that
// keeps the guarantee.
Reducer optimisedReducer(WholeSystemCovers covers, OptimiserPlan plan = optimiserPlan());

// The reduction the reduction settings ask for: the optimised one (with
// covers) when its switch is on, otherwise the greedy one.
Reducer chosenReducer(const Condizioni& condizioni, WholeSystemCovers covers);

} // namespace dvx
