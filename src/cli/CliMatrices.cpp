/*
 * Runs the adapt and verify subcommands. adapt picks a record from a matrices index, checks the
 * numbers and fixed numbers against it, and selects the numbers in a fresh state. It then answers
 * the adaptation's questions through a scripted ConsolePlatform and saves the adapted system.
 * verify reads the columns of a system or column text file, checks that they keep the guarantee of
 * kColumnSize minus the level over the numbers given, and reports the result through its output
 * and exit code.
 */
#include "CliMatrices.h"

#include "CliInputs.h"
#include "CliOutputs.h"

#include "Adaptation.h"
#include "ConsolePlatform.h"
#include "Guarantee.h"
#include "MatricesIndex.h"
#include "NumberSet.h"
#include "ShippedData.h"
#include "SystemFileIO.h"
#include "SystemOps.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dvx::cli {

namespace {

// Same check as in develop: the numbers must lie in 1..kNumbers, repeats are found in a sorted
// copy, and the order given is kept.
std::vector<int> distinctNumbers(std::string_view text, std::string_view what) {
    auto values = parseNumberList(text, 1, kNumbers, what);
    auto sorted = values;
    std::sort(sorted.begin(), sorted.end());
    if (const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
        twice != sorted.end()) {
        throw UsageError(std::string(what) + ": " + std::to_string(*twice) + " is given twice");
    }
    return values;
}

// Returns the chosen record and fills indexPath and matrixFolder for the caller. --record counts
// from 1, so on a 40-record index 1..40 are accepted and 0 or 41 fail. The matrix folder is the
// index's folder with a trailing slash, for example "m/matrici.qvr" gives "m/". A bare file name
// gives an empty folder, so the matrix file is looked up in the working directory.
MatrixRecord takeRecord(Args& args, std::string& indexPath, std::string& matrixFolder) {
    if (auto given = args.take("--index")) {
        indexPath = std::move(*given);
    } else {
        indexPath = shippedMatricesIndex();
        if (indexPath.empty()) {
            throw UsageError("--index: no shipped matrices index was found; give one");
        }
    }
    const int wanted = parseInt(args.takeRequired("--record"), "--record");
    std::error_code error;
    const auto records = readMatricesIndex(indexPath, error);
    if (!records) {
        throw UsageError("--index: cannot read " + indexPath + ": " +
                         readFailure(error, kMatricesIndexMaxSize));
    }
    if (wanted < 1 || static_cast<std::size_t>(wanted) > records->size()) {
        throw UsageError("--record: " + indexPath + " holds " + std::to_string(records->size()) +
                         " records, got " + std::to_string(wanted));
    }
    const auto parent = std::filesystem::path(indexPath).parent_path();
    matrixFolder = parent.empty() ? std::string() : parent.string() + "/";
    return (*records)[static_cast<std::size_t>(wanted - 1)];
}

// Lists the numbers of the set in ascending order, two digits each, separated by spaces. For
// example, {3,12} gives "03 12".
std::string numbersText(NumberSet set) {
    std::string text;
    for (int n = 1; n <= kNumbers; ++n) {
        if (contains(set, n)) {
            text += (text.empty() ? "" : " ") + formatPicture(n, "00");
        }
    }
    return text;
}

// The columns of a system file or, for a .txt file, of a column text file.
std::vector<NumberSet> readColumns(const std::string& path) {
    auto state = std::make_unique<SystemState>();
    loadSystemOrColumns(path, *state);
    std::vector<NumberSet> columns;
    for (int r = 1; r <= state->sistema.columnCount; ++r) {
        columns.push_back(setOfRow(state->colonne.row(r)));
    }
    return columns;
}

} // namespace

int runAdapt(Args& args) {
    std::string indexPath;
    std::string matrixFolder;
    const auto record = takeRecord(args, indexPath, matrixFolder);
    const auto numbers = distinctNumbers(args.takeRequired("--numbers"), "--numbers");
    const auto fixedText = args.take("--fixed");
    const auto fixed = fixedText ? distinctNumbers(*fixedText, "--fixed") : std::vector<int>{};
    const bool shuffle = args.flag("--shuffle");
    const auto savePath = args.takeRequired("--save");
    args.finish();
    // The save target is checked against the index and the matrix file before any adaptation
    // starts.
    refuseOverInput("--save", savePath, {indexPath, matrixFolder + record.file});

    // The record fixes how many numbers and fixed positions are needed. For example, a record for
    // 12 numbers with 2 fixed needs 12 numbers in --numbers and 2 in --fixed.
    if (numbers.size() != record.numbers) {
        throw UsageError("--numbers: the matrix is built for " + std::to_string(record.numbers) +
                         " numbers, got " + std::to_string(numbers.size()));
    }
    if (fixed.size() != record.fixed) {
        throw UsageError("--fixed: the matrix has " + std::to_string(record.fixed) +
                         " fixed positions, got " + std::to_string(fixed.size()) + " numbers");
    }
    for (int f : fixed) {
        if (std::find(numbers.begin(), numbers.end(), f) == numbers.end()) {
            throw UsageError("--fixed: " + std::to_string(f) + " is not in play");
        }
    }

    auto state = std::make_unique<SystemState>();
    state->pricePerColumn = 2.0f;
    for (int n : numbers) {
        selectNumber(*state, n, true);
    }
    // The numbers-in-play list is rebuilt from the grid just selected, before the adaptation reads
    // the state.
    rebuildNumbersInPlay(*state);
    ConsolePlatform platform;
    // The fixed-number confirmation is accepted; the shuffle question gets Yes
    // only when asked for.
    platform.questionAnswer = shuffle ? Answer::Yes : Answer::Ok;
    platform.quietQuestions = true;
    // One reply is queued per fixed number, in the --fixed order, which is the order the usage
    // gives for filling the matrix's fixed positions.
    for (int f : fixed) {
        platform.inputReplies.push_back(std::to_string(f));
    }
    TerminalProgress progress;
    const auto result =
        adaptMatrixFile(*state, matrixFolder + record.file, record, platform, progress);
    // A failed adaptation leaves nothing to save, so no file is written.
    if (!result.adapted) {
        return 2; // the reason is already on stderr
    }
    writeOutputs({systemOutput(savePath, *state)});
    std::cout << state->sistema.columnCount << " colonne, " << state->sistema.typeText << "\n";
    return 0;
}

// Exit codes: 0 when every combination is covered, 1 with the first uncovered one printed. For
// example, --level 2 reports "garanzia 8".
int runVerify(Args& args) {
    const auto path = args.positional();
    if (!path) {
        throw UsageError("the system file to verify is missing");
    }
    const auto numbers = distinctNumbers(args.takeRequired("--numbers"), "--numbers");
    const int level = parseInt(args.takeRequired("--level"), "--level");
    args.finish();
    if (numbers.size() < static_cast<std::size_t>(kColumnSize)) {
        throw UsageError("--numbers: at least 10 numbers are needed, got " +
                         std::to_string(numbers.size()));
    }
    if (level < 0 || level > kMaxReductionLevel) {
        throw UsageError("--level: the level is 0..3, got " + std::to_string(level));
    }
    // The numbers in play form one bitmask, and the guarantee is checked against that mask.
    NumberSet inPlay = 0;
    for (int n : numbers) {
        inPlay |= maskOf(n);
    }
    const auto columns = readColumns(*path);
    const auto report = checkGuarantee(columns, inPlay, level);
    if (report.holds) {
        std::cout << "garanzia " << kColumnSize - level << " rispettata: " << columns.size()
                  << " colonne\n";
        return 0;
    }
    std::cout << "garanzia " << kColumnSize - level
              << " non rispettata: " << numbersText(report.firstUncovered) << " ("
              << report.uncoveredCount << " combinazioni scoperte)\n";
    return 1;
}

} // namespace dvx::cli
