// One bar over a job of several phases: each phase's 0..100 lands on its own
// stretch, the stretches follow one another, and the bar never goes back.

#include "PhaseProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dvx {
namespace {

struct WholeCase {
    PhaseSpan span;
    int phase;
    int whole;
};

TEST(PhaseProgress, PhasePercentLandsOnItsStretch) {
    const WholeCase cases[] = {
        {{0, 100}, 0, 0},   {{0, 100}, 37, 37},   {{0, 100}, 100, 100}, {{2, 100}, 0, 2},
        {{2, 100}, 50, 51}, {{2, 100}, 100, 100}, {{0, 2}, 99, 1},      {{0, 2}, 100, 2},
        {{40, 60}, -5, 40}, {{40, 60}, 250, 60},  {{30, 30}, 70, 30},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wholePercent(c.span, c.phase), c.whole)
            << c.span.from << ".." << c.span.to << " at " << c.phase;
    }
}

struct SplitCase {
    const char* name;
    PhaseSpan span;
    std::vector<int> weights;
    std::vector<std::pair<int, int>> spans;
};

TEST(PhaseProgress, SplitFollowsTheWeightsEndToEnd) {
    const SplitCase cases[] = {
        {"even", {0, 100}, {1, 1, 2}, {{0, 25}, {25, 50}, {50, 100}}},
        {"offset", {2, 100}, {1, 0, 3}, {{2, 26}, {26, 26}, {26, 100}}},
        {"rounding ends at the top", {0, 100}, {1, 1, 1}, {{0, 33}, {33, 66}, {66, 100}}},
        {"negative counts as nothing", {0, 10}, {-4, 1}, {{0, 0}, {0, 10}}},
        {"no weight at all", {5, 9}, {0, 0}, {{5, 5}, {5, 9}}},
        {"one phase", {0, 100}, {7}, {{0, 100}}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, int>> got;
        for (const auto& s : splitSpan(c.span, c.weights)) {
            got.emplace_back(s.from, s.to);
        }
        EXPECT_EQ(got, c.spans) << c.name;
    }
    EXPECT_TRUE(splitSpan({0, 100}, {}).empty());
}

// What the job's bar and dialog receive.
class JobProgress final : public Progress {
public:
    std::vector<std::string> events;
    void yield() override { events.push_back("yield " + std::to_string(processed)); }
    void setPercent(int percent) override {
        events.push_back("percent " + std::to_string(percent) + " " + std::to_string(processed));
    }
    void setCaption(std::string_view caption) override {
        events.push_back("caption " + std::string(caption));
    }
    void setAlarm(std::string_view text) override {
        events.push_back("alarm " + std::string(text));
    }
};

TEST(PhaseProgress, PassesOnMappedForwardOnlyWithThePhasesCount) {
    JobProgress job;
    {
        PhaseProgress first(job, {0, 20});
        first.setCaption("Riduzione in corso....");
        first.processed = 120;
        first.setPercent(50);
        first.setPercent(40); // a stage of the phase starting over: the bar stays
        first.setPercent(52); // the same whole percent: nothing to show
        first.processed = 130;
        first.yield();
        first.setAlarm("!");
    }
    PhaseProgress second(job, {20, 100});
    second.processed = 7;
    second.setPercent(0);
    // A phase of the phase: its stretch lies inside the outer one.
    PhaseProgress inner(second, {50, 100});
    inner.processed = 3;
    inner.setPercent(100);
    inner.yield();
    EXPECT_EQ(job.events, (std::vector<std::string>{
                              "caption Riduzione in corso....",
                              "percent 10 120",
                              "yield 130",
                              "alarm !",
                              "percent 20 7",
                              "percent 100 3",
                              "yield 3",
                          }));
}

} // namespace
} // namespace dvx
