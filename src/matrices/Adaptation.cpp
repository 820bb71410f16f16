/*
 * Turns a stored matrix of column positions into the system's columns over the current numbers in
 * play. adaptMatrixFile checks that the record fits, then asks for the fixed numbers. controlla
 * swaps each answer to the front of the numbers-in-play list, and the matrix positions index into
 * that list. After confirmation it reads the file and checks the claimed guarantee. Then it resets
 * conditions and columns while keeping the numbers, builds and sorts the rows, records the fixed
 * numbers and reduction level, sets the count and shuffles.
 */
#include "Adaptation.h"
#include "BusyGuard.h"

#include "ColumnOps.h"
#include "InputFile.h"
#include "MatrixFile.h"
#include "MatrixGuarantee.h"
#include "Platform.h"
#include "Progress.h"
#include "SystemOps.h"

#include <algorithm>
#include <utility>

namespace dvx {

namespace {

constexpr std::string_view kErrorTitle = "E R R O R E";
constexpr std::string_view kUnexpected = "Errore imprevisto\rImpossibile Adattare la Matrice";

// A whole number written with digits only, blanks around allowed; 0 otherwise.
int wholeNumber(std::string_view answer) {
    const auto text = trim(answer);
    if (text.empty() || text.size() > 3) {
        return 0;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return 0;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

void showMatrixFileProblem(MatrixFileStatus status, const std::string& path, Platform& platform) {
    // Each status picks its message. The too-large and not-a-file cases reuse the refused-input
    // text of the other readers.
    switch (status) {
    case MatrixFileStatus::NotAFile:
    case MatrixFileStatus::TooLarge:
        platform.message(refusedInputMessage(path, status == MatrixFileStatus::TooLarge
                                                       ? fileTooLarge()
                                                       : notARegularFile()),
                         kErrorTitle, Icon::Critical);
        break;
    case MatrixFileStatus::Missing:
        platform.message(path + "\rFile non di Matrice o rovinato o inesistente", kErrorTitle,
                         Icon::Critical);
        break;
    case MatrixFileStatus::BadSignature:
    case MatrixFileStatus::Damaged:
        platform.message(path + "\rFile non di Matrice o rovinato", kErrorTitle, Icon::Critical);
        break;
    case MatrixFileStatus::TooManyColumns:
        platform.message("Numero colonne della matrice superiori alla capacita' di memoria "
                         "fissata\rscegliere un'altra matrice o contattare l'autore per un "
                         "aggiornamento",
                         "A T T E N Z I O N E", Icon::Information);
        break;
    case MatrixFileStatus::Ok:
        platform.message(kUnexpected, kErrorTitle, Icon::Critical);
        break;
    }
}

// A record whose numbers or fixed positions cannot fit the numbers in play
// would read outside the arranged list or the fixed-number slots.
bool recordFits(const MatrixRecord& record, const Sistema& sistema) {
    // Matrix positions run 1..record.numbers and fixed numbers fill the first record.fixed list
    // entries, so both must stay within the numbers in play and the fixed slots. Example: a
    // 12-number record with 3 fixed fits a system with 12 numbers in play.
    return record.numbers == sistema.countInPlay && record.numbers <= kNumbers &&
           record.fixed <= kMaxFixed && record.fixed <= record.numbers;
}

// Positions are stored flat, kColumnSize per column, each a 1-based index into the arranged
// numbers-in-play list. Column c starts at (c-1)*kColumnSize. Example: position 1 takes the first
// arranged number, which is the first fixed one when any was named.
void buildColumns(SystemState& state, const std::vector<std::uint8_t>& positions,
                  std::int32_t count, Progress& progress) {
    const auto& arranged = state.sistema.numbers;
    int lastTenth = 0;
    for (int c = 1; c <= count; ++c) {
        // Yields once per column and keeps processed equal to the columns built so far.
        progress.yield();
        progress.processed = c;
        // The bar moves by tenths, like the development's.
        if (const int tenth = static_cast<int>(std::int64_t{c} * 10 / count); tenth != lastTenth) {
            lastTenth = tenth;
            progress.setPercent(static_cast<int>(std::int64_t{c} * 100 / count));
        }
        auto* row = state.colonne.row(c);
        const auto first = static_cast<std::size_t>(c - 1) * kColumnSize;
        for (std::size_t i = 0; i < kColumnSize; ++i) {
            row[i] = arranged[static_cast<std::size_t>(positions[first + i] - 1)];
        }
        // Sorting puts each column in ascending order, whatever order the arranged list and the
        // positions gave.
        std::sort(row, row + kColumnSize);
    }
}

} // namespace

std::vector<MatrixRecord> loadMatchingMatrices(std::string_view programFolder, int countInPlay,
                                               Platform& platform) {
    const auto indexPath = matricesIndexPath(programFolder);
    std::error_code error;
    // A missing or unreadable index yields no records, which is shown the same way as no matching
    // matrix.
    const auto all = readMatricesIndex(indexPath, error);
    if (isRefusedInput(error)) {
        platform.message(refusedInputMessage(indexPath, error), kErrorTitle, Icon::Critical);
        return {};
    }
    auto matching = all ? matchingRecords(*all, countInPlay) : std::vector<MatrixRecord>{};
    if (matching.empty()) {
        platform.message(noMatrixMessage(countInPlay), kNoMatrixTitle, Icon::Information);
    }
    return matching;
}

// Only entries from k on are searched, so a number already named for an earlier slot is refused.
// Example: numbers 3, 5, 8, 11 with k = 0 and answer "8" swap slots 2 and 0 to give 8, 5, 3, 11
// and return 8. Answering "8" again at k = 1 finds nothing and returns 0.
int controlla(std::string_view answer, int k, Sistema& sistema) {
    const int v = wholeNumber(answer);
    if (v == 0) {
        return 0;
    }
    // Entries before k hold the numbers already named: naming one again
    // would take it away from its fixed position.
    for (int j = k; j < sistema.countInPlay; ++j) {
        if (sistema.numbers[static_cast<std::size_t>(j)] == v) {
            std::swap(sistema.numbers[static_cast<std::size_t>(j)],
                      sistema.numbers[static_cast<std::size_t>(k)]);
            return v;
        }
    }
    return 0;
}

std::string fixedNumberPrompt(int k) {
    // k counts from 0, so the prompt counts from 1.
    return "Valore Fissa N." + signedText(k + 1) + " ?";
}

std::optional<FixedNumbersAnswer> askFixedNumbers(Sistema& sistema, int fixedCount,
                                                  Platform& platform) {
    FixedNumbersAnswer answer;
    int k = 0;
    while (k < fixedCount) {
        const auto reply =
            platform.input(fixedNumberPrompt(k), kFixedNumberTitle,
                           std::to_string(sistema.numbers[static_cast<std::size_t>(k)]));
        // Cancelling the input ends the whole question with no answer.
        if (!reply) {
            return std::nullopt;
        }
        const int v = controlla(*reply, k, sistema);
        // An invalid answer repeats the same prompt, which suggests the number now in slot k.
        if (v == 0) {
            continue;
        }
        answer.text += formatPicture(v, "00   ");
        answer.numbers.push_back(static_cast<std::uint8_t>(v));
        ++k;
    }
    return answer;
}

std::string fixedNumbersConfirmation(std::string_view fixedText) {
    return "Le Fisse del sistema sono\r\r" + std::string(fixedText) + "\r\r";
}

AdaptationResult adaptMatrix(SystemState& state, std::string_view programFolder,
                             const MatrixRecord& record, Platform& platform, Progress& progress,
                             const Separators& sep) {
    return adaptMatrixFile(state, matrixFilePath(programFolder, record), record, platform, progress,
                           sep);
}

AdaptationResult adaptMatrixFile(SystemState& state, const std::string& path,
                                 const MatrixRecord& record, Platform& platform, Progress& progress,
                                 const Separators& sep) {
    AdaptationResult result;
    if (!recordFits(record, state.sistema)) {
        platform.message(kUnexpected, kErrorTitle, Icon::Critical);
        return result;
    }
    // The guard spans the questions, the read and the build until the function returns.
    const BusyGuard busy(platform);
    const auto fixed = askFixedNumbers(state.sistema, record.fixed, platform);
    if (!fixed) {
        return result;
    }
    const bool fixedGiven = record.fixed > 0;
    // With no fixed numbers in the record there is nothing to confirm, and askFixedNumbers asked
    // nothing.
    if (fixedGiven && platform.message(fixedNumbersConfirmation(fixed->text), "A V V I S O",
                                       Icon::Question, Buttons::OkCancel) == Answer::Cancel) {
        return result;
    }

    // The matrix is read only after the questions, so a cancel never touches the file.
    auto content = readMatrixFile(path, record.columns, record.numbers);
    // A matrix that reads whole but misses the guarantee it claims would give
    // a system that promises what it does not hold.
    if (content.status == MatrixFileStatus::Ok &&
        !keepsClaimedGuarantee(content.positions, record)) {
        content.status = MatrixFileStatus::Damaged;
    }
    if (content.status != MatrixFileStatus::Ok) {
        showMatrixFileProblem(content.status, path, platform);
        return result;
    }

    const auto count = record.columns;
    // The reset keeps the arranged numbers that buildColumns indexes, and clears the conditions
    // the lines below set again.
    resetSystem(state, true);
    buildColumns(state, content.positions, count, progress);
    result.adapted = true;
    if (count > 0) {
        state.developedMark = kDeveloped;
        result.developed = true;
    }
    if (fixedGiven) {
        auto& c = state.condizioni;
        for (std::size_t i = 0; i < fixed->numbers.size(); ++i) {
            // Fixed numbers are stored from slot 1, in the order named.
            c.fisse[i + 1] = fixed->numbers[i];
        }
        c.fisseCount = record.fixed;
        c.fisseOn = kTrue;
        result.menuFisseChecked = true;
    }
    const int level = matrixReductionLevel(record);
    state.condizioni.ridottoOn = toVBool(level > 0);
    state.condizioni.ridottoLevel = static_cast<std::uint8_t>(level);
    result.menuRidottoChecked = level > 0;

    // resetSystem with keepNumbers true kept the old count, so the new one is set here before the
    // shuffle and the type text.
    state.sistema.columnCount = count;
    shuffleColumns(state, platform);
    state.sistema.typeText = matrixTypeText(record);
    result.status = statusPanels(state, sep);
    return result;
}

} // namespace dvx
