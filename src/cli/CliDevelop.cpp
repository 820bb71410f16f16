/*
 * Runs the develop subcommand: it reads every option into a fresh SystemState, develops the
 * system, then writes the requested files and prints the column count and type. The take* helpers
 * each consume one option from Args and fill one part of the state: the grid of numbers, the
 * conditions, the consecutive runs or the filter table. Every option is taken before
 * args.finish(), and nothing is developed until all of them have passed their checks. After
 * development, runDevelop gathers the --export and --save outputs so that writeOutputs writes them
 * together.
 */
#include "CliDevelop.h"

#include "CliOutputs.h"

#include "ColumnText.h"
#include "ConsolePlatform.h"
#include "Development.h"
#include "FileCommands.h"
#include "MatricesIndex.h"
#include "NumberSet.h"
#include "RidottoOttimizzato.h"
#include "ShippedCovers.h"
#include "ShippedData.h"
#include "SystemFileIO.h"
#include "SystemOps.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace dvx::cli {

namespace {

// The smallest and largest sums a column of ten distinct numbers from 1..20 can have. The --sum
// range is checked against these bounds.
constexpr int kLowestSum = 55;   // 1..10
constexpr int kHighestSum = 155; // 11..20

// Parses a list of numbers in lo..hi and rejects any repeat. The repeat is found in a sorted copy,
// so the caller gets the numbers in the order they were given. For example, "3,7,3" sorts to
// 3,3,7, and adjacent_find stops at the first 3, giving "3 is given twice".
std::vector<int> distinctList(std::string_view text, int lo, int hi, std::string_view what) {
    auto values = parseNumberList(text, lo, hi, what);
    auto sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
    if (twice != sorted.end()) {
        throw UsageError(std::string(what) + ": " + std::to_string(*twice) + " is given twice");
    }
    return values;
}

// Sets bit v for each value v. For example, {0,2,5} gives 1+4+32 = 37. A repeated value sets the
// same bit again and has no further effect. The callers pass lists bounded by kColumnSize, so
// every shift stays inside the int32.
std::int32_t bitsOf(const std::vector<int>& values) {
    std::int32_t bits = 0;
    for (int v : values) {
        bits |= std::int32_t{1} << v;
    }
    return bits;
}

// --numbers is required. Each listed number is marked as selected in the grid. The values are
// distinct and at most kNumbers, so the only count that can fail is one below kColumnSize.
void takeNumbers(Args& args, SystemState& state) {
    const auto numbers = distinctList(args.takeRequired("--numbers"), 1, kNumbers, "--numbers");
    if (numbers.size() < static_cast<std::size_t>(kColumnSize)) {
        throw UsageError("--numbers: at least 10 numbers are needed, got " +
                         std::to_string(numbers.size()));
    }
    for (int n : numbers) {
        selectNumber(state, n, true);
    }
}

// When --sum is absent, the sum condition is left as the fresh state has it. For example, "80-120"
// switches the condition on with bounds {80,120}. "50-120" fails because it is below 55, and
// "120-80" fails because LO is greater than HI.
void takeSum(Args& args, Condizioni& c) {
    const auto text = args.take("--sum");
    if (!text) {
        return;
    }
    const auto [lo, hi] = parseRange(*text, "--sum");
    if (lo < kLowestSum || hi > kHighestSum || lo > hi) {
        throw UsageError("--sum: expected LO-HI with 55 <= LO <= HI <= 155, got '" + *text + "'");
    }
    c.sommaOn = kTrue;
    c.somma = {static_cast<std::int16_t>(lo), static_cast<std::int16_t>(hi)};
}

// Each listed count e marks pariDispari[e], so "4,5,6" allows columns with four, five or six even
// numbers. Repeats are accepted and mark the same slot again.
void takeEven(Args& args, Condizioni& c) {
    const auto text = args.take("--even");
    if (!text) {
        return;
    }
    c.pariDispariOn = kTrue;
    for (int e : parseNumberList(*text, 0, kColumnSize, "--even")) {
        c.pariDispari[static_cast<std::size_t>(e)] = kTrue;
    }
}

// The fixed numbers are stored from index 1, in the order given. For example, "3,8" sets
// fisse[1]=3, fisse[2]=8 and fisseCount=2.
void takeFixed(Args& args, Condizioni& c) {
    const auto text = args.take("--fixed");
    if (!text) {
        return;
    }
    const auto fixed = distinctList(*text, 1, kNumbers, "--fixed");
    if (fixed.size() > static_cast<std::size_t>(kMaxFixed)) {
        throw UsageError("--fixed: at most 9 fixed numbers, got " + std::to_string(fixed.size()));
    }
    c.fisseOn = kTrue;
    for (std::size_t k = 0; k < fixed.size(); ++k) {
        c.fisse[k + 1] = static_cast<std::uint8_t>(fixed[k]);
    }
    c.fisseCount = static_cast<std::uint8_t>(fixed.size());
}

// Each allowed run length becomes one bit of runsMask. For example, "2,3" gives 4+8 = 12.
void takeConsecutive(Args& args, Consecutivi& consecutivi) {
    const auto text = args.take("--consecutive");
    if (!text) {
        return;
    }
    consecutivi.on = kTrue;
    consecutivi.runsMask = bitsOf(parseNumberList(*text, 1, kColumnSize, "--consecutive"));
}

// Each --filter, in the order given, fills entries[j+1], so the first filter lands at index 1. For
// example, "1,2,3:0,1" gives a column holding 1, 2 and 3, with presences mask 1+2 = 3. The count
// is written only after every entry has been parsed.
void takeFilters(Args& args, FilterTable& filtri) {
    const auto filters = args.takeAll("--filter");
    if (filters.size() > static_cast<std::size_t>(kMaxFilters)) {
        throw UsageError("--filter: at most 100 filter columns, got " +
                         std::to_string(filters.size()));
    }
    for (std::size_t j = 0; j < filters.size(); ++j) {
        const auto& text = filters[j];
        const auto colon = text.find(':');
        // Rejects text with no colon or with a second colon, so "1,2" and "1:2:3" both fail.
        if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos) {
            throw UsageError("--filter: expected NUMS:PRESENCES, got '" + text + "'");
        }
        auto& entry = filtri.entries[j + 1];
        for (int n : parseNumberList(std::string_view(text).substr(0, colon), 1, kNumbers,
                                     "--filter numbers")) {
            entry.column |= maskOf(n);
        }
        entry.presences = bitsOf(parseNumberList(std::string_view(text).substr(colon + 1), 0,
                                                 kColumnSize, "--filter presences"));
        entry.active = kTrue;
    }
    filtri.count = static_cast<std::int16_t>(filters.size());
}

// The --optimise flag is consumed even without --reduce. This lets the command report the missing
// level itself instead of leaving the flag unused.
void takeReduction(Args& args, Condizioni& c) {
    const auto text = args.take("--reduce");
    const bool optimise = args.flag("--optimise");
    if (!text) {
        if (optimise) {
            throw UsageError("--optimise: it refines a reduction, give --reduce K too");
        }
        return;
    }
    const int level = parseInt(*text, "--reduce");
    if (level < 0 || level > kMaxReductionLevel) {
        throw UsageError("--reduce: the level is 0..3, got " + *text);
    }
    // Level 0 keeps every column, only reordered farthest-first, as the desktop does
    // when the switch is on and no level was chosen.
    c.ridottoOn = kTrue;
    c.ridottoLevel = static_cast<std::uint8_t>(level);
    c.ridottoOttimizzato = toVBool(optimise);
}

} // namespace

// Exit codes: 0 after the outputs are written, 2 when development stopped with the state's cancel
// set. Bad options throw UsageError before any development starts.
int runDevelop(Args& args) {
    auto state = std::make_unique<SystemState>();
    takeNumbers(args, *state);
    takeSum(args, state->condizioni);
    takeEven(args, state->condizioni);
    takeFixed(args, state->condizioni);
    takeConsecutive(args, state->consecutivi);
    takeFilters(args, state->filtri);
    takeReduction(args, state->condizioni);
    const auto exportPath = args.take("--export");
    const auto savePath = args.take("--save");
    args.finish();

    ConsolePlatform platform;
    TerminalProgress progress;
    // A whole system starts from its shipped matrix, as in the desktop program.
    const auto covers = shippedCovers(shippedDataFolder(matricesIndexPath("")));
    // The reducer is chosen from the reduction conditions just set, together with the covers read
    // from the shipped data.
    runDevelopCommand(*state, platform, progress, chosenReducer(state->condizioni, covers));
    if (state->cancel) {
        return 2; // stopped at capacity; the message is already on stderr
    }
    const auto count = state->sistema.columnCount;
    // An export of nothing would replace a file of columns by an empty one.
    if (exportPath && count <= 0) {
        throw UsageError("--export: " + std::string(kNothingToExport));
    }
    // Both outputs are handed to writeOutputs in one call. That call refuses --export and --save
    // naming the same file and writes all or none.
    std::vector<Output> outputs;
    if (exportPath) {
        outputs.push_back({"--export", *exportPath, columnText(state->colonne, count)});
    }
    if (savePath) {
        outputs.push_back(systemOutput(*savePath, *state));
    }
    writeOutputs(std::move(outputs));
    // The column count is printed together with the system's type text, as the usage of develop
    // documents.
    std::cout << count << " colonne, " << state->sistema.typeText << "\n";
    return 0;
}

} // namespace dvx::cli
