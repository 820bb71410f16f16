#pragma once
// The covering searches' shared structure: for every point, how many of the
// chosen columns cover it, with the walks over a column's neighbourhood and
// over the border that a one-number swap changes.

#include "AnnealSupport.h"
#include "CoverProblem.h"
#include "SearchRandom.h"
#include "Subsets.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dvx {

// Every number set of 1..20, for tables indexed by set.
inline constexpr std::size_t kAllSets = std::size_t{1} << 20;

// Counts, for every point, the columns that cover it, and keeps the list of
// the points no column covers. A move's change is read off a table by number
// set of whether none, one or more columns cover it: one byte per set, a
// table small enough to stay in cache, where the point's number and count
// would take two further reads from larger tables.
class Coverage final {
public:
    explicit Coverage(const CoverProblem& problem);

    std::uint32_t universe() const { return universe_; }
    int size() const { return size_; }
    int needed() const { return needed_; }
    // The points a column covers when every set of the universe is a point:
    // no cover is smaller than the points over this.
    double ballSize() const;
    bool isPoint(std::uint32_t set) const { return index_[set] >= 0; }
    std::int32_t pointOf(std::uint32_t set) const { return index_[set]; }
    const std::vector<std::uint32_t>& points() const { return points_; }
    std::int32_t coverOf(std::int32_t point) const { return counts_.of(point); }

    std::int32_t uncoveredCount() const { return counts_.uncoveredCount(); }
    std::int32_t uncoveredPoint(std::uint32_t k) const { return counts_.uncovered(k); }

    template <class Visit> void forEachCovered(std::uint32_t column, Visit&& visit) const {
        forEachWithin(column, universe_, needed_, [&](std::uint32_t set) {
            const std::int32_t point = index_[set];
            if (point >= 0) {
                visit(point);
            }
        });
    }

    void add(std::uint32_t column) {
        forEachWithin(column, universe_, needed_, [&](std::uint32_t set) { raise(set); });
    }

    void remove(std::uint32_t column) {
        forEachWithin(column, universe_, needed_, [&](std::uint32_t set) { lower(set); });
    }

    // The points only this column covers.
    std::int32_t coveredAlone(std::uint32_t column) const {
        std::int32_t alone = 0;
        forEachWithin(column, universe_, needed_,
                      [&](std::uint32_t set) { alone += cover_[set] == kOne ? 1 : 0; });
        return alone;
    }

    // Moving a column from c to c - leave + enter changes coverage only on
    // the border: the sets sharing exactly `needed` numbers with c, leave
    // among them and enter not (they lose c), and their mirror images with
    // enter for leave (they gain it).
    template <class Visit>
    void forEachBorderPair(std::uint32_t column, std::uint32_t leave, std::uint32_t enter,
                           Visit&& visit) {
        subsetsOfSize(column ^ leave, needed_ - 1, keep_);
        subsetsOfSize(universe_ & ~(column | enter), radius_, add_);
        for (const std::uint32_t kept : keep_) {
            for (const std::uint32_t added : add_) {
                visit(leave | kept | added, enter | kept | added);
            }
        }
    }

    // How the count of uncovered points changes with that move.
    std::int32_t moveDelta(std::uint32_t column, std::uint32_t leave, std::uint32_t enter) {
        if (needed_ < 1) {
            return 0;
        }
        std::int32_t delta = 0;
        forEachBorderPair(column, leave, enter, [&](std::uint32_t lost, std::uint32_t gained) {
            delta += cover_[lost] == kOne ? 1 : 0;
            delta -= cover_[gained] == kNone ? 1 : 0;
        });
        return delta;
    }

    // Calls visit(set, point) for every point sharing exactly `needed`
    // numbers with the column: the ones a single swap may uncover.
    template <class Visit> void forEachOnEdge(std::uint32_t column, Visit&& visit) {
        subsetsOfSize(column, needed_, edgeKeep_);
        subsetsOfSize(universe_ & ~column, radius_, edgeAdd_);
        for (const std::uint32_t kept : edgeKeep_) {
            for (const std::uint32_t added : edgeAdd_) {
                const std::uint32_t set = kept | added;
                if (index_[set] >= 0) {
                    visit(set, index_[set]);
                }
            }
        }
    }

    void move(std::uint32_t column, std::uint32_t leave, std::uint32_t enter) {
        if (needed_ < 1) {
            return;
        }
        forEachBorderPair(column, leave, enter, [&](std::uint32_t lost, std::uint32_t gained) {
            lower(lost);
            raise(gained);
        });
    }

private:
    // A set's entry in cover_: how many columns cover it, up to "more".
    static constexpr std::uint8_t kNone = 0;
    static constexpr std::uint8_t kOne = 1;
    static constexpr std::uint8_t kMore = 2;
    static constexpr std::uint8_t kNoPoint = 3;

    static std::uint8_t coverState(std::int32_t count) {
        return count >= kMore ? kMore : static_cast<std::uint8_t>(count);
    }

    void raise(std::uint32_t set) {
        const std::int32_t point = index_[set];
        if (point >= 0) {
            counts_.raise(point);
            cover_[set] = coverState(counts_.of(point));
        }
    }

    void lower(std::uint32_t set) {
        const std::int32_t point = index_[set];
        if (point >= 0) {
            counts_.lower(point);
            cover_[set] = coverState(counts_.of(point));
        }
    }

    const std::vector<std::uint32_t>& points_;
    std::vector<std::int32_t> index_; // number set -> point, -1 when not a point
    std::vector<std::uint8_t> cover_; // number set -> kNone, kOne, kMore or kNoPoint
    CoverCounts counts_;
    std::uint32_t universe_ = 0;
    int size_ = 0;
    int radius_ = 0;
    int needed_ = 0;
    std::vector<std::uint32_t> keep_;
    std::vector<std::uint32_t> add_;
    std::vector<std::uint32_t> edgeKeep_;
    std::vector<std::uint32_t> edgeAdd_;
};

// A random point that no column covers yet; there must be one.
inline std::uint32_t randomUncoveredSet(const Coverage& coverage, SearchRandom& random) {
    return coverage.points()[static_cast<std::size_t>(coverage.uncoveredPoint(
        random.below(static_cast<std::uint32_t>(coverage.uncoveredCount()))))];
}

} // namespace dvx
