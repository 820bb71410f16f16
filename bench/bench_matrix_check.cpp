// The check an adaptation runs on a matrix before trusting it, over the
// shipped matrices for 20 numbers: the guarantee check against the literal
// one (every ten of the positions holding the fixed ones, against every
// column), in one run, with the ratio printed at the end (exit status 1 when
// the two disagree).

#include "MatricesIndex.h"
#include "MatrixFile.h"
#include "MatrixGuarantee.h"
#include "Model.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// One shipped matrix: its index record and the numbers of its file, kColumnSize per column.
struct Input {
    dvx::MatrixRecord record;
    std::vector<std::uint8_t> positions;
};

std::vector<Input> shippedFor20() {
    const std::string folder = std::string(DVX_SOURCE_DIR) + "/data/";
    std::vector<Input> inputs;
    // A missing or unreadable index gives no inputs, and main then exits with status 1.
    for (const auto& record : dvx::readMatricesIndex(dvx::matricesIndexPath(folder))
                                  .value_or(std::vector<dvx::MatrixRecord>{})) {
        if (record.numbers != dvx::kNumbers) {
            continue;
        }
        auto content = dvx::readMatrixFile(dvx::matrixFilePath(folder, record), record.columns,
                                           record.numbers);
        // Files that do not read as Ok are skipped without a message.
        if (content.status == dvx::MatrixFileStatus::Ok) {
            inputs.push_back({record, std::move(content.positions)});
        }
    }
    return inputs;
}

// Every ten of the positions 1..N holding 1..F, each looked for among the
// columns one by one.
bool literalKeepsGuarantee(const Input& input) {
    // A draw counts as covered when some column shares at least kColumnSize - level of its
    // numbers.
    const int level = dvx::matrixReductionLevel(input.record);
    std::vector<std::uint32_t> columns;
    for (std::size_t at = 0; at < input.positions.size(); at += dvx::kColumnSize) {
        std::uint32_t column = 0;
        for (std::size_t p = at; p < at + dvx::kColumnSize; ++p) {
            // Positions are 1-based numbers, so number p sets bit p-1.
            column |= std::uint32_t{1} << (input.positions[p] - 1);
        }
        columns.push_back(column);
    }
    // Low bits for numbers 1..fixed. For example, fixed = 2 gives 0b11, and fixed = 0 gives 0,
    // which every draw passes.
    const std::uint32_t fixed = (std::uint32_t{1} << input.record.fixed) - 1;
    const std::uint32_t all = (std::uint32_t{1} << input.record.numbers) - 1;
    // Walks every subset of the numbers, 2^numbers values, which is why the literal benchmark runs
    // only once.
    for (std::uint32_t draw = 0; draw <= all; ++draw) {
        if (std::popcount(draw) != dvx::kColumnSize || (draw & fixed) != fixed) {
            continue;
        }
        bool covered = false;
        for (const std::uint32_t column : columns) {
            if (std::popcount(column & draw) >= dvx::kColumnSize - level) {
                covered = true;
                break;
            }
        }
        if (!covered) {
            // The first uncovered draw ends the check.
            return false;
        }
    }
    return true;
}

std::string baseOf(const Input& input) {
    return "check/" + input.record.file;
}

void check(benchmark::State& state, const Input* input, bool literal) {
    // Keeps the last iteration's result for the holds counter.
    bool holds = false;
    for (auto _ : state) {
        holds = literal ? literalKeepsGuarantee(*input)
                        : dvx::keepsClaimedGuarantee(input->positions, input->record);
        benchmark::DoNotOptimize(holds);
    }
    state.counters["columns"] = static_cast<double>(input->record.columns);
    state.counters["holds"] = holds ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto inputs = shippedFor20();
    if (inputs.empty()) {
        std::fprintf(stderr, "no shipped matrix for 20 numbers under %s/data\n", DVX_SOURCE_DIR);
        return 1;
    }
    for (const auto& input : inputs) {
        benchmark::RegisterBenchmark((baseOf(input) + "/fast").c_str(), check, &input, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((baseOf(input) + "/literal").c_str(), check, &input, true)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    dvx::bench::TimesReporter reporter;
    if (!dvx::bench::runBenchmarks(argc, argv, &reporter)) {
        return 1;
    }
    int status = 0;
    for (const auto& input : inputs) {
        reporter.printRatio(baseOf(input), "ms");
        // Both checks run again here, outside the timed loops, so a disagreement is found even
        // when benchmarks were filtered out.
        if (dvx::keepsClaimedGuarantee(input.positions, input.record) !=
            literalKeepsGuarantee(input)) {
            std::printf("%s: the two checks disagree\n", input.record.file.c_str());
            status = 1;
        }
    }
    return status;
}
