#pragma once
// What a covering search covers: the points to cover are number sets of one
// size w, and a column (itself one of the points) covers every point
// sharing at least w - radius numbers with it.

#include <cstdint>
#include <vector>

namespace dvx {

struct CoverProblem {
    std::vector<std::uint32_t> points; // distinct, all of the same size, numbers 1..20
    int radius = 1;                    // the reduction level: 1..3
};

} // namespace dvx
