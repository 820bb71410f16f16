#include "Coverage.h"

#include "Binomial.h"

#include <algorithm>
#include <bit>

namespace dvx {

namespace {

// The size of a column's neighbourhood among all w-sets of a universe of v
// numbers: the points a column covers when every set is a point.
double coverBallSize(int v, int w, int radius) {
    double size = 0;
    for (int d = 0; d <= radius; ++d) {
        size += choose(w, d) * choose(v - w, d);
    }
    return size;
}

} // namespace

Coverage::Coverage(const CoverProblem& problem)
    : points_(problem.points), index_(kAllSets, -1), cover_(kAllSets, kNoPoint),
      counts_(problem.points.size()) {
    for (std::size_t i = 0; i < points_.size(); ++i) {
        index_[points_[i]] = static_cast<std::int32_t>(i);
        cover_[points_[i]] = kNone;
        universe_ |= points_[i];
    }
    size_ = points_.empty() ? 0 : std::popcount(points_.front());
    radius_ = std::clamp(problem.radius, 0, size_);
    needed_ = size_ - radius_;
}

double Coverage::ballSize() const {
    return coverBallSize(std::popcount(universe_), size_, size_ - needed_);
}

} // namespace dvx
