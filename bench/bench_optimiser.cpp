// The optimised reduction against the greedy one (the literal reduction of
// the reduced-system rules) on conditioned systems of a few hundred to a
// few thousand developed columns, in one run: columns kept by each, their
// ratio, and the time each takes (fast = optimised, literal = greedy).
// Then the systems players build, each developed and reduced as the
// command line does it: by the greedy, by the optimiser's reference plan
// and by its current plan, with the totals against their targets: together
// at most 0.58 of the greedy's columns, none above the reference, together
// at most 20 times the processor time (every thread counted) of the
// development and greedy reduction of the same systems.
// Exit status 1 when the optimised reduction ever keeps more columns than
// the greedy, or the current plan misses a target on columns.
// Last, the whole system of 20 numbers at N-1, whose optimised reduction
// keeps the shipped matrix, against the search it used to run (once each:
// the search takes minutes), with the columns each keeps.

#include "Development.h"
#include "LexicographicColumns.h"
#include "NumberSet.h"
#include "Progress.h"
#include "RecordingPlatform.h"
#include "Ridotto.h"
#include "RidottoOttimizzato.h"
#include "ShippedCovers.h"
#include "SystemOps.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using dvx::NumberSet;

struct Input {
    std::string name;
    std::vector<NumberSet> candidates; // 1-based
    int level;
    std::int32_t greedy = 0;
    std::int32_t optimised = 0;
    double greedySeconds = 0;
    double optimisedSeconds = 0;
};

int sumOf(NumberSet set) {
    int total = 0;
    for (int x = 1; x <= dvx::kNumbers; ++x) {
        total += dvx::contains(set, x) ? x : 0;
    }
    return total;
}

// The columns of 1..numbers whose sum lies in lo..hi, in development order.
std::vector<NumberSet> withSum(int numbers, int lo, int hi) {
    std::vector<NumberSet> kept{0};
    for (const NumberSet set : dvx::test::lexicographicColumns(dvx::test::numbersUpTo(numbers))) {
        if (set != 0 && sumOf(set) >= lo && sumOf(set) <= hi) {
            kept.push_back(set);
        }
    }
    return kept;
}

std::vector<Input> makeInputs() {
    struct Plan {
        int numbers, lo, hi, level;
    };
    const Plan plans[] = {{14, 70, 80, 1}, {16, 80, 90, 1},   {18, 94, 96, 1}, {15, 70, 90, 2},
                          {17, 85, 95, 2}, {20, 104, 106, 2}, {16, 75, 95, 3}};
    std::vector<Input> inputs;
    for (const auto& p : plans) {
        auto candidates = withSum(p.numbers, p.lo, p.hi);
        const auto n = candidates.size() - 1;
        inputs.push_back({std::to_string(p.numbers) + "numbers_sum" + std::to_string(p.lo) + "-" +
                              std::to_string(p.hi) + "_" + std::to_string(n) + "columns_N-" +
                              std::to_string(p.level),
                          std::move(candidates), p.level});
    }
    return inputs;
}

// The systems players build, each with the condition the command line
// sets for it.
struct PlayerSystem {
    const char* name;
    int numbers;
    int level;
    std::function<void(dvx::SystemState&)> condition;
};

std::function<void(dvx::SystemState&)> sumBetween(std::int16_t lo, std::int16_t hi) {
    return [lo, hi](dvx::SystemState& s) {
        s.condizioni.sommaOn = dvx::kTrue;
        s.condizioni.somma = {lo, hi};
    };
}

const PlayerSystem kPlayerSystems[] = {
    {"20numbers_sum100-108_N-1", 20, 1, sumBetween(100, 108)},
    {"18numbers_even4-6_N-2", 18, 2,
     [](dvx::SystemState& s) {
         s.condizioni.pariDispariOn = dvx::kTrue;
         for (std::size_t even = 4; even <= 6; ++even) {
             s.condizioni.pariDispari[even] = dvx::kTrue;
         }
     }},
    {"19numbers_run1-4_N-1", 19, 1,
     [](dvx::SystemState& s) {
         s.consecutivi.on = dvx::kTrue;
         s.consecutivi.runsMask = 0b11110; // longest run 1..4
     }},
    {"16numbers_fixed1_N-1", 16, 1,
     [](dvx::SystemState& s) {
         s.condizioni.fisseOn = dvx::kTrue;
         s.condizioni.fisse[1] = 1;
         s.condizioni.fisseCount = 1;
     }},
    {"20numbers_sum90-120_N-2", 20, 2, sumBetween(90, 120)},
};

// A player system ready to develop, its reduction on.
std::unique_ptr<dvx::SystemState> playerState(const PlayerSystem& system) {
    auto state = std::make_unique<dvx::SystemState>();
    for (int x = 1; x <= system.numbers; ++x) {
        dvx::selectNumber(*state, x, true);
    }
    dvx::rebuildNumbersInPlay(*state);
    system.condition(*state);
    state->condizioni.ridottoOn = dvx::kTrue;
    state->condizioni.ridottoLevel = static_cast<std::uint8_t>(system.level);
    return state;
}

enum Way { kGreedy, kReference, kCurrent, kWays };
constexpr const char* kWayNames[kWays] = {"greedy", "reference", "current"};

struct Measured {
    std::int32_t columns = 0;
    double cpuSeconds = 0; // every thread of the process
    double wallSeconds = 0;
};

struct PlayerRun {
    const PlayerSystem* system = nullptr;
    std::array<Measured, kWays> ways{};
};

// Develops and reduces, as the command line does: the time counts both.
void reducePlayerSystem(benchmark::State& state, dvx::Reducer reducer, PlayerRun* run, Way way) {
    dvx::test::RecordingPlatform platform;
    dvx::Progress progress;
    for (auto _ : state) {
        state.PauseTiming();
        auto system = playerState(*run->system);
        state.ResumeTiming();
        const std::clock_t cpuStart = std::clock();
        const auto wallStart = std::chrono::steady_clock::now();
        dvx::developSystem(*system, platform, progress, reducer);
        const std::int32_t kept = system->sistema.columnCount;
        auto& measured = run->ways[way];
        measured.cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        measured.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        measured.columns = kept;
        state.counters["kept"] = kept;
    }
}

// Prints each system's columns and times and the totals against the
// targets; false when the current plan misses a target on columns.
bool reportPlayerSystems(const std::vector<PlayerRun>& runs) {
    std::array<Measured, kWays> total{};
    bool columnsMet = true;
    std::printf("\nDevelopment and reduction of each system, as the command line runs them\n"
                "(the greedy's time is the development's and the greedy reduction's):\n");
    std::printf("%-26s %28s %28s %28s\n", "system", "greedy", "reference plan", "current plan");
    for (std::size_t i = 0; i < runs.size(); ++i) {
        std::printf("%-26s", runs[i].system->name);
        for (int w = 0; w < kWays; ++w) {
            const auto& m = runs[i].ways[static_cast<std::size_t>(w)];
            std::printf(" %6d cols %7.2f s cpu %6.2f s", m.columns, m.cpuSeconds, m.wallSeconds);
            total[static_cast<std::size_t>(w)].columns += m.columns;
            total[static_cast<std::size_t>(w)].cpuSeconds += m.cpuSeconds;
            total[static_cast<std::size_t>(w)].wallSeconds += m.wallSeconds;
        }
        std::printf("\n");
        if (runs[i].ways[kCurrent].columns > runs[i].ways[kReference].columns) {
            columnsMet = false;
        }
    }
    const auto& greedy = total[kGreedy];
    for (const Way w : {kReference, kCurrent}) {
        const auto& m = total[w];
        std::printf("%s plan, together: %d columns = %.3f of the greedy's %d; %.2f s of "
                    "processor time = %.1f times the greedy's %.3f s (wall %.2f s = %.1f times)\n",
                    kWayNames[w], m.columns, static_cast<double>(m.columns) / greedy.columns,
                    greedy.columns, m.cpuSeconds, m.cpuSeconds / std::max(greedy.cpuSeconds, 1e-6),
                    greedy.cpuSeconds, m.wallSeconds,
                    m.wallSeconds / std::max(greedy.wallSeconds, 1e-6));
    }
    const auto& current = total[kCurrent];
    const bool fewEnough = current.columns <= 0.58 * greedy.columns;
    const bool quickEnough = current.cpuSeconds <= 20 * greedy.cpuSeconds;
    std::printf("targets: columns at most 0.58 of the greedy's: %s; none above the reference: "
                "%s; processor time at most 20 times the development and greedy's: %s\n",
                fewEnough ? "met" : "MISSED", columnsMet ? "met" : "MISSED",
                quickEnough ? "met" : "MISSED");
    return fewEnough && columnsMet;
}

void reduce(benchmark::State& state, dvx::Reducer reducer, Input* input, bool optimised) {
    auto colonne = std::make_unique<dvx::ColumnTable>();
    const bool cancel = false;
    dvx::Progress progress;
    std::int32_t kept = 0;
    double seconds = 0;
    for (auto _ : state) {
        auto candidates = input->candidates;
        const std::clock_t start = std::clock();
        kept =
            reducer(*colonne, candidates.data(), static_cast<std::int32_t>(candidates.size()) - 1,
                    input->level, cancel, progress);
        seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        benchmark::DoNotOptimize(kept);
    }
    (optimised ? input->optimised : input->greedy) = kept;
    (optimised ? input->optimisedSeconds : input->greedySeconds) = seconds;
    state.counters["kept"] = kept;
}

} // namespace

int main(int argc, char** argv) {
    auto inputs = makeInputs();
    int status = 0;
    for (auto& input : inputs) {
        benchmark::RegisterBenchmark((input.name + "/fast").c_str(), reduce,
                                     &dvx::ridottoOttimizzato, &input, true)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((input.name + "/literal").c_str(), reduce, &dvx::ridotto,
                                     &input, false)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    std::vector<PlayerRun> playerRuns;
    for (const auto& system : kPlayerSystems) {
        playerRuns.push_back({&system, {}});
    }
    const dvx::Reducer ways[kWays] = {&dvx::ridotto,
                                      dvx::optimisedReducer({}, dvx::referenceOptimiserPlan()),
                                      dvx::optimisedReducer({}, dvx::optimiserPlan())};
    for (std::size_t i = 0; i < playerRuns.size(); ++i) {
        for (int w = 0; w < kWays; ++w) {
            benchmark::RegisterBenchmark(
                (std::string("player/") + kPlayerSystems[i].name + "/" + kWayNames[w]).c_str(),
                reducePlayerSystem, ways[w], &playerRuns[i], static_cast<Way>(w))
                ->Iterations(1)
                ->MeasureProcessCPUTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    Input whole{"whole_system_20numbers_184756columns_N-1",
                dvx::test::lexicographicColumns(dvx::test::numbersUpTo(dvx::kNumbers)), 1};
    benchmark::RegisterBenchmark((whole.name + "/fast").c_str(), reduce,
                                 dvx::optimisedReducer(dvx::shippedCovers(DVX_SOURCE_DIR "/data/")),
                                 &whole, true)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((whole.name + "/literal").c_str(), reduce,
                                 &dvx::ridottoOttimizzato, &whole, false)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    if (!dvx::bench::runBenchmarks(argc, argv)) {
        return 1;
    }
    if (playerRuns.front().ways[kGreedy].columns > 0 && !reportPlayerSystems(playerRuns)) {
        status = 1;
    }
    if (whole.optimised > 0 && whole.greedy > 0) {
        // Here "greedy" holds what the search keeps.
        std::printf("%s: shipped matrix %d columns in %.2f s, search %d columns in %.2f s of "
                    "processor time (fast/literal = %.4f)\n",
                    whole.name.c_str(), whole.optimised, whole.optimisedSeconds, whole.greedy,
                    whole.greedySeconds,
                    whole.optimisedSeconds / std::max(whole.greedySeconds, 1e-6));
        if (whole.optimised > whole.greedy) {
            status = 1;
        }
    }
    for (const auto& input : inputs) {
        if (input.greedy == 0) {
            continue;
        }
        std::printf("%s: optimised %d columns, greedy %d, optimised/greedy = %.3f columns; "
                    "%.2f s against %.3f s of processor time (fast/literal = %.0f)\n",
                    input.name.c_str(), input.optimised, input.greedy,
                    static_cast<double>(input.optimised) / input.greedy, input.optimisedSeconds,
                    input.greedySeconds,
                    input.optimisedSeconds / std::max(input.greedySeconds, 1e-6));
        if (input.optimised > input.greedy) {
            status = 1;
        }
    }
    return status;
}
