// The heap that ranks the weighted search's cover: after any mix of
// insertions, removals and changes of key it names the member a scan in
// order would name, with and without one member skipped.

#include "RankedMembers.h"
#include "SearchRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace dvx {
namespace {

// Keys with many ties, broken by member number, as the search breaks its
// own by place in the cover.
struct ByKey {
    const std::vector<std::int64_t>* key;
    bool operator()(std::int32_t a, std::int32_t b) const {
        const auto ka = (*key)[static_cast<std::size_t>(a)];
        const auto kb = (*key)[static_cast<std::size_t>(b)];
        return ka != kb ? ka > kb : a < b;
    }
};

std::int32_t scanFirst(const std::vector<std::int32_t>& members, ByKey ahead, std::int32_t skip) {
    std::int32_t best = -1;
    for (const std::int32_t m : members) {
        if (m != skip && (best < 0 || ahead(m, best))) {
            best = m;
        }
    }
    return best;
}

struct Mix {
    const char* name;
    std::int32_t members;
    std::int64_t keyRange; // small: many ties
    std::uint64_t seed;
};

class RankedMembersMix : public ::testing::TestWithParam<Mix> {};

TEST_P(RankedMembersMix, NamesTheFirstAScanWouldName) {
    const Mix mix = GetParam();
    std::vector<std::int64_t> key(static_cast<std::size_t>(mix.members), 0);
    const ByKey ahead{&key};
    RankedMembers<ByKey> ranked(key.size(), ahead);
    std::vector<std::int32_t> present;
    SearchRandom random(mix.seed);
    const auto anyKey = [&] {
        return static_cast<std::int64_t>(random.below(static_cast<std::uint32_t>(mix.keyRange))) -
               mix.keyRange / 2;
    };
    for (int op = 0; op < 5000; ++op) {
        const auto m =
            static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(mix.members)));
        const bool in = std::find(present.begin(), present.end(), m) != present.end();
        switch (random.below(3)) {
        case 0:
            if (!in) {
                key[static_cast<std::size_t>(m)] = anyKey();
                ranked.insert(m);
                present.push_back(m);
            }
            break;
        case 1:
            if (in) {
                ranked.erase(m);
                present.erase(std::find(present.begin(), present.end(), m));
            }
            break;
        default:
            // A key changes whether or not its member is in (out, nothing to do).
            key[static_cast<std::size_t>(m)] = anyKey();
            ranked.update(m);
            break;
        }
        ASSERT_EQ(ranked.size(), present.size());
        if (present.empty()) {
            continue;
        }
        ASSERT_EQ(ranked.first(), scanFirst(present, ahead, -1)) << "after operation " << op;
        if (present.size() >= 2) {
            const std::int32_t skip =
                present[random.below(static_cast<std::uint32_t>(present.size()))];
            ASSERT_EQ(ranked.firstOtherThan(skip), scanFirst(present, ahead, skip))
                << "skipping " << skip << " after operation " << op;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Mixes, RankedMembersMix,
                         ::testing::Values(Mix{"few_members_many_ties", 8, 3, 1},
                                           Mix{"many_members_many_ties", 300, 4, 2},
                                           Mix{"many_members_spread_keys", 300, 1'000'000, 3}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace dvx
