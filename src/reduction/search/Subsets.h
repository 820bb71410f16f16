#pragma once
// Subsets of a number set by size: what the guarantee check and the
// covering search walk through around a column.

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace dvx {

// The single-bit masks of a set, lowest first.
struct SingleBits {
    std::array<std::uint32_t, 32> bit{};
    int count = 0;
};

inline SingleBits singleBits(std::uint32_t mask) {
    SingleBits bits;
    while (mask != 0) {
        const std::uint32_t low = mask & (~mask + 1);
        bits.bit[static_cast<std::size_t>(bits.count++)] = low;
        mask ^= low;
    }
    return bits;
}

// Calls visit(subset) for every subset of `size` members of the given bits.
template <class Visit> void forEachSubset(const SingleBits& bits, int size, Visit&& visit) {
    if (size < 0 || size > bits.count) {
        return;
    }
    if (size == 0) {
        visit(std::uint32_t{0});
        return;
    }
    const std::uint64_t end = std::uint64_t{1} << bits.count;
    std::uint64_t pick = (std::uint64_t{1} << size) - 1;
    while (pick < end) {
        std::uint32_t mask = 0;
        for (std::uint64_t rest = pick; rest != 0; rest &= rest - 1) {
            mask |= bits.bit[static_cast<std::size_t>(std::countr_zero(rest))];
        }
        visit(mask);
        // Next index set with the same number of members.
        const std::uint64_t lowest = pick & (~pick + 1);
        const std::uint64_t ripple = pick + lowest;
        pick = (((ripple ^ pick) >> 2) / lowest) | ripple;
    }
}

// Bit count written with shifts and masks only: the popcnt instruction is
// not baseline x86-64, and the library call in its place was a visible share
// of the searches' time.
inline int bitCount(std::uint32_t x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((x * 0x01010101u) >> 24);
}

template <class Visit> void forEachSubset(std::uint32_t mask, int size, Visit&& visit) {
    // The two sizes a one-number swap at N-1 walks, in the order of the
    // general walk: single members lowest first, and all members but one,
    // the highest one left out first.
    if (size == 1) {
        for (std::uint32_t rest = mask; rest != 0; rest &= rest - 1) {
            visit(rest & (~rest + 1));
        }
        return;
    }
    if (size > 1 && size == bitCount(mask) - 1) {
        for (std::uint32_t rest = mask; rest != 0;) {
            const std::uint32_t highest = std::uint32_t{1} << (31 - std::countl_zero(rest));
            visit(mask ^ highest);
            rest ^= highest;
        }
        return;
    }
    forEachSubset(singleBits(mask), size, visit);
}

// The subsets of `size` members of mask, into out (cleared first).
inline void subsetsOfSize(std::uint32_t mask, int size, std::vector<std::uint32_t>& out) {
    out.clear();
    forEachSubset(mask, size, [&](std::uint32_t subset) { out.push_back(subset); });
}

// Every set of popcount(column) members of the universe sharing at least
// `needed` members with column, the column itself first.
template <class Visit>
void forEachWithin(std::uint32_t column, std::uint32_t universe, int needed, Visit&& visit) {
    const SingleBits inside = singleBits(column);
    const SingleBits outside = singleBits(universe & ~column);
    for (int common = inside.count; common >= needed && common >= 0; --common) {
        forEachSubset(inside, common, [&](std::uint32_t shared) {
            forEachSubset(outside, inside.count - common,
                          [&](std::uint32_t other) { visit(shared | other); });
        });
    }
}

} // namespace dvx
