#include "WeightedCover.h"

#include "AnnealCover.h"
#include "AnnealSupport.h"
#include "Coverage.h"
#include "RankedMembers.h"
#include "SearchRandom.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

namespace dvx {

void SetCoverInstance::addCandidate(const std::vector<std::int32_t>& covered, std::int32_t cost) {
    items.insert(items.end(), covered.begin(), covered.end());
    first.push_back(static_cast<std::int64_t>(items.size()));
    price.push_back(cost);
}

namespace {

using Candidate = std::int32_t;
using Element = std::int32_t;

std::size_t at(std::int32_t i) {
    return static_cast<std::size_t>(i);
}

// A step costs up to tens of milliseconds on every column of 20 numbers.
// From this many candidates in the cover, a heap finds the cheapest to drop
// sooner than a scan; below it, keeping the heap in order costs more.
constexpr std::size_t kRankedCover = 512;
constexpr std::int64_t kStepsBetweenReports = 1;
// Taking a start column into the cover walks the coverers of each point it
// covers first: about as dear as reading in a hundred candidates.
constexpr std::int64_t kStartColumnsPerCandidate = 100;

// The candidates that cover each element: the instance read the other way.
struct Coverers {
    Coverers(const SetCoverInstance& instance, WorkMeter& meter)
        : first(at(instance.elements) + 1, 0) {
        for (const Element e : instance.items) {
            ++first[at(e) + 1];
        }
        for (std::size_t e = 0; e < at(instance.elements); ++e) {
            first[e + 1] += first[e];
        }
        // Left unfilled until the loop below writes it: clearing it first
        // would touch every page of it at once, with no event let through.
        list = std::make_unique_for_overwrite<Candidate[]>(instance.items.size());
        std::vector<std::int64_t> next(first.begin(), first.end() - 1);
        for (Candidate c = 0; c < instance.candidates(); ++c) {
            for (auto i = instance.first[at(c)]; i < instance.first[at(c) + 1]; ++i) {
                list[static_cast<std::size_t>(
                    next[at(instance.items[static_cast<std::size_t>(i)])]++)] = c;
            }
            if (!meter.spend(1)) {
                return; // cancelled: the search is dropped unused
            }
        }
    }

    std::vector<std::int64_t> first;
    std::unique_ptr<Candidate[]> list;
};

// The search state. A candidate's score is what choosing it changes: out of
// the cover, the weight of the uncovered elements it would cover; in the
// cover, minus the weight of the elements only it covers. Scores are
// compared per unit of price.
// Every uncovered element grows one heavier at each step. Rather than
// visiting each of them and every candidate covering it at every step, an
// uncovered element keeps its weight when it lost its cover and the step
// since then, and a candidate out of the cover keeps the sum of those and
// how many uncovered elements it covers: its score is read off in O(1).
class WeightedSearch final {
public:
    // ranked: keep the cover in a heap (for covers of many candidates).
    WeightedSearch(const SetCoverInstance& instance, std::uint64_t seed, WorkMeter& meter,
                   bool ranked)
        : instance_(instance), coverers_(instance, meter), counts_(at(instance.elements)),
          random_(seed), owners_(at(instance.elements), 0), weight_(at(instance.elements), 1),
          uncoveredSince_(at(instance.elements), 0), score_(at(instance.candidates()), 0),
          outBase_(at(instance.candidates()), 0), outCount_(at(instance.candidates()), 0),
          changedAt_(at(instance.candidates()), 0), placeInCover_(at(instance.candidates()), -1),
          free_(at(instance.candidates()), 1),
          ranked_(ranked ? at(instance.candidates()) : 0, Ahead{this}), ranking_(ranked) {
        for (Candidate c = 0; c < instance.candidates(); ++c) {
            // Every element starts uncovered, of weight 1, at step 0.
            outBase_[at(c)] = outCount_[at(c)] = instance.first[at(c) + 1] - instance.first[at(c)];
        }
    }

    bool complete() const { return counts_.uncoveredCount() == 0; }
    std::size_t size() const { return cover_.size(); }
    std::int64_t price() const { return price_; }
    bool chosen(Candidate c) const { return placeInCover_[at(c)] >= 0; }

    std::vector<Candidate> cover() const {
        std::vector<Candidate> sorted = cover_;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

    void add(Candidate candidate) {
        placeInCover_[at(candidate)] = static_cast<std::int32_t>(cover_.size());
        cover_.push_back(candidate);
        price_ += instance_.price[at(candidate)];
        std::int64_t alone = 0;
        forEachItem(candidate, [&](Element e) {
            const std::int32_t before = counts_.of(e);
            if (before == 0) {
                const std::int64_t base = weight_[at(e)] - uncoveredSince_[at(e)];
                weight_[at(e)] = base + now_; // covered, it stops growing
                forEachCoverer(e, [&](Candidate other) {
                    outBase_[at(other)] -= base;
                    --outCount_[at(other)];
                    free_[at(other)] = 1;
                });
                alone += weight_[at(e)];
            } else if (before == 1) {
                const auto owner = static_cast<Candidate>(owners_[at(e)]);
                score_[at(owner)] += weight_[at(e)];
                if (ranking_) {
                    ranked_.update(owner);
                }
            }
            counts_.raise(e);
            owners_[at(e)] += candidate;
        });
        score_[at(candidate)] = -alone;
        changedAt_[at(candidate)] = now_;
        if (ranking_) {
            ranked_.insert(candidate);
        }
    }

    void remove(Candidate candidate) {
        // Out of the ranking first, while the places it orders by still hold.
        if (ranking_) {
            ranked_.erase(candidate);
        }
        const std::int32_t place = placeInCover_[at(candidate)];
        const Candidate moved = cover_.back();
        cover_[at(place)] = moved;
        placeInCover_[at(moved)] = place;
        cover_.pop_back();
        placeInCover_[at(candidate)] = -1;
        if (ranking_) {
            ranked_.update(moved);
        }
        price_ -= instance_.price[at(candidate)];
        forEachItem(candidate, [&](Element e) {
            counts_.lower(e);
            owners_[at(e)] -= candidate;
            const std::int32_t after = counts_.of(e);
            const std::int64_t w = weight_[at(e)];
            if (after == 0) {
                uncoveredSince_[at(e)] = now_;
                forEachCoverer(e, [&](Candidate other) {
                    outBase_[at(other)] += w - now_;
                    ++outCount_[at(other)];
                    free_[at(other)] = 1;
                });
            } else if (after == 1) {
                const auto owner = static_cast<Candidate>(owners_[at(e)]);
                score_[at(owner)] -= w;
                if (ranking_) {
                    ranked_.update(owner);
                }
            }
        });
        // Out of the cover its score is read from the elements it covers.
        changedAt_[at(candidate)] = now_;
        free_[at(candidate)] = 0;
    }

    // Drops the candidate whose leaving costs least per unit of price.
    void dropCheapest() { remove(cheapestInCover(-1)); }

    // One step at about a fixed price: the cheapest candidate leaves, one
    // that covers a random uncovered element enters, uncovered elements gain
    // weight.
    void step() {
        const Candidate leaving = cheapestInCover(lastAdded_);
        remove(leaving);
        const Element target =
            counts_.uncovered(random_.below(static_cast<std::uint32_t>(counts_.uncoveredCount())));
        const Candidate entering = bestEntering(target, leaving);
        add(entering);
        lastAdded_ = entering;
        ++now_; // every uncovered element one heavier
    }

private:
    template <class Visit> void forEachItem(Candidate c, Visit&& visit) const {
        for (auto i = instance_.first[at(c)]; i < instance_.first[at(c) + 1]; ++i) {
            visit(instance_.items[static_cast<std::size_t>(i)]);
        }
    }

    template <class Visit> void forEachCoverer(Element e, Visit&& visit) const {
        for (auto i = coverers_.first[at(e)]; i < coverers_.first[at(e) + 1]; ++i) {
            visit(coverers_.list[static_cast<std::size_t>(i)]);
        }
    }

    std::int64_t scoreOf(Candidate c) const {
        return chosen(c) ? score_[at(c)] : outBase_[at(c)] + now_ * outCount_[at(c)];
    }

    // Higher score per unit of price; ties go to the candidate that has
    // waited longest.
    bool better(Candidate a, Candidate b) const {
        const std::int64_t left = scoreOf(a) * instance_.price[at(b)];
        const std::int64_t right = scoreOf(b) * instance_.price[at(a)];
        return left != right ? left > right : changedAt_[at(a)] < changedAt_[at(b)];
    }

    // The cover's first by better(), the earlier in the cover on ties, as a
    // scan of the cover in order would find it.
    bool ahead(Candidate a, Candidate b) const {
        if (better(a, b)) {
            return true;
        }
        return !better(b, a) && placeInCover_[at(a)] < placeInCover_[at(b)];
    }

    struct Ahead {
        const WeightedSearch* search;
        bool operator()(Candidate a, Candidate b) const { return search->ahead(a, b); }
    };

    Candidate cheapestInCover(Candidate keep) const {
        if (!ranking_) {
            Candidate best = -1;
            for (const Candidate c : cover_) {
                if ((c != keep || cover_.size() == 1) && (best < 0 || better(c, best))) {
                    best = c;
                }
            }
            return best;
        }
        if (ranked_.empty()) {
            return -1;
        }
        return ranked_.size() == 1 ? ranked_.first() : ranked_.firstOtherThan(keep);
    }

    // A candidate whose surroundings have not changed since it left would
    // only undo that step: it enters again only when no other one can.
    Candidate bestEntering(Element target, Candidate justLeft) const {
        Candidate best = -1;
        bool bestFree = false;
        forEachCoverer(target, [&](Candidate c) {
            const bool isFree = free_[at(c)] != 0 && c != justLeft;
            if (best < 0 || (isFree && !bestFree) || (isFree == bestFree && better(c, best))) {
                best = c;
                bestFree = isFree;
            }
        });
        return best;
    }

    const SetCoverInstance& instance_;
    Coverers coverers_;
    CoverCounts counts_;
    SearchRandom random_;
    std::vector<std::int64_t> owners_; // sum of the covering candidates: the one, when one
    // A covered element's weight; an uncovered one's, less the steps since
    // it lost its cover.
    std::vector<std::int64_t> weight_;
    std::vector<std::int64_t> uncoveredSince_;
    std::vector<std::int64_t> score_;    // in the cover
    std::vector<std::int64_t> outBase_;  // out of it: the sum of weight_ - uncoveredSince_
    std::vector<std::int64_t> outCount_; // and the uncovered elements it covers
    std::vector<std::int64_t> changedAt_;
    std::vector<std::int32_t> placeInCover_;
    std::vector<std::uint8_t> free_;
    std::vector<Candidate> cover_;
    RankedMembers<Ahead> ranked_; // the cover, cheapest to drop first
    // A small cover is scanned instead: keeping the heap in order costs a
    // search on it more than the scan it saves.
    bool ranking_;
    std::int64_t price_ = 0;
    Candidate lastAdded_ = -1;
    std::int64_t now_ = 0;
};

} // namespace

std::vector<std::int32_t> weightedSetCover(const SetCoverInstance& instance,
                                           std::vector<std::int32_t> start,
                                           const CoverSearchLimits& limits,
                                           CoverSearchControl control) {
    if (instance.candidates() == 0) {
        return {};
    }
    // Reading the instance the other way round takes a while for many
    // candidates; it lets events run meanwhile, and a cancel is seen after.
    WorkMeter reading(control, 0);
    const auto startSize =
        start.empty() ? static_cast<std::size_t>(instance.candidates()) : start.size();
    WeightedSearch search(instance, limits.seed, reading, startSize >= kRankedCover);
    if (control.cancelled()) {
        return {};
    }
    if (start.empty()) {
        for (Candidate c = 0; c < instance.candidates(); ++c) {
            start.push_back(c);
        }
    }
    for (const Candidate c : start) {
        if (c >= 0 && c < instance.candidates() && !search.chosen(c)) {
            search.add(c);
        }
        reading.spend(kStartColumnsPerCandidate);
    }
    if (control.cancelled() || !search.complete()) {
        return {};
    }
    std::vector<Candidate> best = search.cover();
    std::int64_t bestPrice = search.price();
    // Each step scans the cover: a report after every few steps keeps the
    // event loop running at a steady pace.
    WorkMeter meter(control, limits.moves, kStepsBetweenReports);
    for (std::int64_t steps = 0; steps < limits.moves && search.size() > 1; ++steps) {
        meter.count(best.size());
        if (!meter.spend(1)) {
            break;
        }
        if (search.complete()) {
            if (search.price() < bestPrice) {
                best = search.cover();
                bestPrice = search.price();
            }
            search.dropCheapest();
            continue;
        }
        search.step();
    }
    if (search.complete() && search.price() < bestPrice) {
        best = search.cover();
    }
    return best;
}

namespace {

// The weighted search writes every neighbourhood out, and each point a step
// uncovers walks its own neighbourhood: a step costs about the points one
// column covers alone times a neighbourhood. Past neighbourhoods of a few
// thousand, covers of a handful of columns (each leaving a large share of
// the points uncovered when it steps out) or a few hundred megabytes of
// neighbourhoods, the annealing serves instead.
constexpr std::int64_t kMaxWrittenNeighbours = std::int64_t{64} << 20;
constexpr double kMaxWeightedBall = 2048;
constexpr double kFewestWeightedColumns = 8;

} // namespace

std::vector<std::uint32_t> weightedCover(const CoverProblem& problem,
                                         std::vector<std::uint32_t> start,
                                         const CoverSearchLimits& limits,
                                         CoverSearchControl control) {
    const Coverage coverage(problem);
    const auto& points = coverage.points();
    const double ball = coverage.ballSize();
    std::vector<std::int32_t> chosen;
    for (const std::uint32_t column : start) {
        chosen.push_back(coverage.pointOf(column));
    }
    const bool onlyPoints =
        std::all_of(chosen.begin(), chosen.end(), [](std::int32_t c) { return c >= 0; });
    if (ball > kMaxWeightedBall ||
        static_cast<double>(points.size()) < kFewestWeightedColumns * ball ||
        ball * static_cast<double>(points.size()) > kMaxWrittenNeighbours || !onlyPoints) {
        CoverSearchLimits annealing = limits;
        annealing.method = CoverMethod::Anneal;
        return annealCover(problem, std::move(start), annealing, control);
    }
    // Every point is a candidate that covers its neighbourhood. Writing them
    // all out takes a while for many points: it lets events run and can be
    // cancelled too.
    SetCoverInstance instance;
    instance.elements = static_cast<std::int32_t>(points.size());
    instance.items.reserve(static_cast<std::size_t>(ball * static_cast<double>(points.size())));
    std::vector<std::int32_t> covered;
    WorkMeter meter(control, 0);
    meter.count(start.size());
    for (const std::uint32_t point : points) {
        covered.clear();
        coverage.forEachCovered(point, [&](std::int32_t near) { covered.push_back(near); });
        instance.addCandidate(covered, 1);
        if (!meter.spend(1)) {
            return start;
        }
    }
    const auto found = weightedSetCover(instance, chosen, limits, control);
    if (found.empty() || found.size() >= start.size()) {
        return start;
    }
    std::vector<std::uint32_t> columns;
    for (const std::int32_t c : found) {
        columns.push_back(points[static_cast<std::size_t>(c)]);
    }
    return columns;
}

} // namespace dvx
