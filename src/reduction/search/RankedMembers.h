#pragma once
// A binary heap over small integer members whose keys change in place: the
// first member by a caller's order in O(1), and an insertion, removal or
// change of key in O(log n). The weighted search asks every step for the
// member of its cover that is cheapest to drop; with thousands of columns
// in the cover, scanning them all was most of the step.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dvx {

// ahead(a, b) must be a strict total order on the members present (ties
// broken by the caller, so that the first member is always the same one).
template <class Ahead> class RankedMembers final {
public:
    RankedMembers(std::size_t members, Ahead ahead) : slot_(members, kAbsent), ahead_(ahead) {}

    bool empty() const { return heap_.empty(); }
    std::size_t size() const { return heap_.size(); }
    bool contains(std::int32_t member) const { return slot_[at(member)] != kAbsent; }

    // The first member; with `skip` first, the first of the others (the
    // second is one of the first's two children). Not empty; with skip, at
    // least two members.
    std::int32_t first() const { return heap_.front(); }
    std::int32_t firstOtherThan(std::int32_t skip) const {
        if (heap_.front() != skip) {
            return heap_.front();
        }
        if (heap_.size() == 2 || ahead_(heap_[1], heap_[2])) {
            return heap_[1];
        }
        return heap_[2];
    }

    void insert(std::int32_t member) {
        slot_[at(member)] = static_cast<std::int32_t>(heap_.size());
        heap_.push_back(member);
        up(heap_.size() - 1);
    }

    void erase(std::int32_t member) {
        const auto hole = static_cast<std::size_t>(slot_[at(member)]);
        slot_[at(member)] = kAbsent;
        const std::int32_t last = heap_.back();
        heap_.pop_back();
        if (hole < heap_.size()) {
            place(last, hole);
            resettle(hole);
        }
    }

    // After member's key changed (whichever way).
    void update(std::int32_t member) {
        if (contains(member)) {
            resettle(static_cast<std::size_t>(slot_[at(member)]));
        }
    }

private:
    static constexpr std::int32_t kAbsent = -1;
    static std::size_t at(std::int32_t i) { return static_cast<std::size_t>(i); }

    void place(std::int32_t member, std::size_t i) {
        heap_[i] = member;
        slot_[at(member)] = static_cast<std::int32_t>(i);
    }

    void resettle(std::size_t i) {
        if (i > 0 && ahead_(heap_[i], heap_[(i - 1) / 2])) {
            up(i);
        } else {
            down(i);
        }
    }

    void up(std::size_t i) {
        const std::int32_t member = heap_[i];
        while (i > 0) {
            const std::size_t parent = (i - 1) / 2;
            if (!ahead_(member, heap_[parent])) {
                break;
            }
            place(heap_[parent], i);
            i = parent;
        }
        place(member, i);
    }

    void down(std::size_t i) {
        const std::int32_t member = heap_[i];
        const std::size_t n = heap_.size();
        for (;;) {
            std::size_t child = 2 * i + 1;
            if (child >= n) {
                break;
            }
            if (child + 1 < n && ahead_(heap_[child + 1], heap_[child])) {
                ++child;
            }
            if (!ahead_(heap_[child], member)) {
                break;
            }
            place(heap_[child], i);
            i = child;
        }
        place(member, i);
    }

    std::vector<std::int32_t> heap_;
    std::vector<std::int32_t> slot_; // a member's place in heap_, kAbsent when out
    Ahead ahead_;
};

} // namespace dvx
