#pragma once
// How a covering search is bounded and steered: its method, its work bound
// and seed, and the caller's progress and cancel.

#include <atomic>
#include <cstdint>

namespace dvx {

class Progress;

enum class CoverMethod {
    Anneal, // simulated annealing over single moves
    Tabu,   // best move that covers a given point, with recent sets forbidden
    // One column out and one in per step, led by the weights of points left
    // uncovered (see WeightedCover.h); annealing where the neighbourhoods
    // are too large or too many to write out, or the cover a handful of
    // columns.
    Weighted,
    // Tabu search led by the weights of points left uncovered, which grow
    // heavier at every step: for covers with large neighbourhoods.
    WeightedTabu,
};

struct CoverSearchLimits {
    std::int64_t moves = 0; // work bound: moves tried in the whole search
    std::uint64_t seed = 1;
    CoverMethod method = CoverMethod::Anneal;
    // The annealing's hottest chance of accepting a move that uncovers one
    // more point, in 2^-32 units; 0 chooses by the count of columns.
    std::uint32_t hotChance = 0;
    // The weighted tabu search only: when every point holds half the numbers
    // and all of them are points, columns come in complementary pairs, moved
    // and dropped together. With all the half-sets as points the problem is
    // its own mirror under complements (a point shares as many numbers with
    // a column as its complement with the column's complement), and
    // searching among mirrored covers finds far smaller ones.
    bool complementPairs = false;
};

// Optional reporting and cancelling for long searches; cancel and stop are
// polled after each yield (or, without progress, at the same points). A
// search on a helper thread gets no progress (only the caller's thread may
// report) and a stop flag its caller raises when the user cancels.
struct CoverSearchControl {
    Progress* progress = nullptr;
    const bool* cancel = nullptr;
    const std::atomic<bool>* stop = nullptr;
    bool cancelled() const {
        return (cancel != nullptr && *cancel) ||
               (stop != nullptr && stop->load(std::memory_order_relaxed));
    }
};

} // namespace dvx
