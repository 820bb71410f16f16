// The archive check grid's filters over 20000 draws: switching them on (the
// lists of every column) and one choice (the rows shown), by the index built
// once against the text comparison the window first made on every row, in
// one run, with the fast/literal ratios printed at the end (exit status 1
// when the two disagree).

#include "ArchiveCheck.h"
#include "CheckGrid.h"
#include "GridFilter.h"
#include "LiteralGridFilter.h"
#include "NumberSet.h"
#include "Progress.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

namespace {

// Index of the archive's 1-based draws, and of the check's 1-based columns, run from 1 to these
// counts.
constexpr int kDraws = 20000;
constexpr int kColumns = 300;
// Positions of the Max and Pt.08 columns in a GridRow, used both for the chosen texts and for the
// index's lists.
constexpr std::size_t kMax = 5;
constexpr std::size_t kPt08 = 12;

// The grid of a check of kColumns random columns against kDraws random
// draws, with dates and hours as an archive holds them.
std::vector<dvx::GridRow> checkedGrid() {
    // A fixed seed, so every run checks the same grid and the fast and literal timings stay
    // comparable between runs.
    std::mt19937 random(2026);
    // The pool holds 1..kNumbers; each shuffle then takes its first kColumnSize numbers as one
    // column or draw.
    std::vector<int> pool(dvx::kNumbers);
    std::iota(pool.begin(), pool.end(), 1);
    auto system = std::make_unique<dvx::SystemState>();
    for (int r = 1; r <= kColumns; ++r) {
        std::shuffle(pool.begin(), pool.end(), random);
        dvx::NumberSet set = 0;
        for (int p = 0; p < dvx::kColumnSize; ++p) {
            set |= dvx::maskOf(pool[static_cast<std::size_t>(p)]);
        }
        dvx::rowOfSet(set, system->colonne.row(r));
    }
    system->sistema.columnCount = kColumns;
    system->developedMark = dvx::kDeveloped;
    system->numerone = 7;
    system->pricePerColumn = 2.0f;
    dvx::Archivio archivio;
    archivio.resize(kDraws);
    for (int k = 1; k <= kDraws; ++k) {
        std::shuffle(pool.begin(), pool.end(), random);
        auto& draw = archivio[k];
        // Date and hour texts derived from k so the grid's lists get several distinct entries: k =
        // 1 gives "10/10/2020" and "9:00", and k = 2808 gives "10/10/2021".
        draw.concorso = 100000 + k;
        draw.data = std::to_string(10 + k / 13 % 18) + "/" + std::to_string(10 + k / 234 % 3) +
                    "/20" + std::to_string(20 + k / 2808);
        draw.ora = std::to_string(8 + k % 13) + ":00";
        for (int p = 0; p < dvx::kColumnSize; ++p) {
            draw.numeri |= dvx::maskOf(pool[static_cast<std::size_t>(p)]);
        }
        // The number just past the drawn ones in the shuffled pool, so the numerone is never one
        // of the draw's own numbers.
        draw.numerone = static_cast<std::uint8_t>(pool[dvx::kColumnSize]);
    }
    dvx::Progress quiet;
    // Checks draws 1..kDraws against the system, then turns the result into the texts each grid
    // row shows.
    return dvx::gridTexts(dvx::SpoglioArchivioEstrazioni(*system, archivio, 1, kDraws, quiet));
}

struct Input {
    // Members are initialised in declaration order, so rows must stay declared before index, which
    // is built from them.
    std::vector<dvx::GridRow> rows = checkedGrid();
    dvx::GridFilterIndex index = dvx::indexGridFilters(rows);
    // "8" in Max and "3" in Pt.08: rows scattered over the whole grid.
    dvx::GridRow texts = [] {
        auto choices = dvx::test::noFilters();
        choices[kMax] = "8";
        choices[kPt08] = "3";
        return choices;
    }();
    // Filled by the choice benchmarks and compared in main; a vector stays empty when its
    // benchmark is filtered out.
    std::vector<std::int32_t> fastShown;
    std::vector<std::int32_t> literalShown;
    std::optional<bool> listsAgree; // once the literal lists were made
};

void switchOnFast(benchmark::State& state, Input* input) {
    for (auto _ : state) {
        // Rebuilt on every iteration to time it; the Input's own index, built once, is the one the
        // choice benchmarks use.
        auto index = dvx::indexGridFilters(input->rows);
        benchmark::DoNotOptimize(index);
    }
}

void switchOnLiteral(benchmark::State& state, Input* input) {
    for (auto _ : state) {
        std::vector<std::vector<std::string>> lists;
        for (int c = 0; c < dvx::kGridColumns; ++c) {
            lists.push_back(dvx::test::filterChoices(input->rows, c));
        }
        benchmark::DoNotOptimize(lists);
        // Compares the literal lists column by column with the index's lists, so index.choices
        // must hold at least kGridColumns lists.
        input->listsAgree = std::equal(lists.begin(), lists.end(), input->index.choices.begin());
    }
}

void choiceFast(benchmark::State& state, Input* input) {
    // Holds, for each column, the position of the chosen text in that column's indexed list; every
    // other column stays zero. For example, if "8" is the third entry of Max's list, chosen[5] is
    // 2.
    dvx::FilterEntries chosen{};
    for (const std::size_t c : {kMax, kPt08}) {
        const auto& list = input->index.choices[c];
        chosen[c] = static_cast<std::uint32_t>(
            std::find(list.begin(), list.end(), input->texts[c]) - list.begin());
    }
    for (auto _ : state) {
        input->fastShown = dvx::rowsPassingFilters(input->index, chosen);
        benchmark::DoNotOptimize(input->fastShown);
    }
}

void choiceLiteral(benchmark::State& state, Input* input) {
    for (auto _ : state) {
        // Cleared on every pass, so the vector holds only the last pass's rows instead of piling
        // them up.
        input->literalShown.clear();
        for (std::size_t r = 0; r < input->rows.size(); ++r) {
            if (dvx::test::rowPassesFilters(input->rows[r], input->texts)) {
                // Stores 0-based row indices, the same form rowsPassingFilters returns, so main
                // can compare the two vectors with ==.
                input->literalShown.push_back(static_cast<std::int32_t>(r));
            }
        }
        benchmark::DoNotOptimize(input->literalShown);
    }
}

} // namespace

int main(int argc, char** argv) {
    Input input;
    benchmark::RegisterBenchmark("switch_on_20000/fast", switchOnFast, &input)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("switch_on_20000/literal", switchOnLiteral, &input)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("choice_20000/fast", choiceFast, &input)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("choice_20000/literal", choiceLiteral, &input)
        ->Unit(benchmark::kMicrosecond);
    dvx::bench::TimesReporter reporter;
    if (!dvx::bench::runBenchmarks(argc, argv, &reporter)) {
        return 1;
    }
    reporter.printRatio("switch_on_20000", "ms");
    reporter.printRatio("choice_20000", "us");
    std::printf("rows shown by the choice: %zu of %d\n", input.fastShown.size(), kDraws);
    // The rows are compared only when both choice benchmarks produced rows, and the lists only
    // when the literal switch-on ran. A run that filters out one side therefore cannot fail on it.
    const bool bothChose = !input.fastShown.empty() && !input.literalShown.empty();
    const bool agree =
        input.listsAgree.value_or(true) && (!bothChose || input.fastShown == input.literalShown);
    if (!agree) {
        std::printf("the indexed filters disagree with the text comparison\n");
    }
    return agree ? 0 : 1;
}
