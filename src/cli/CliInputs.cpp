/*
 * Reads the inputs the subcommands share: system files, column text files, draw archives and the
 * stake options. A path whose extension is .txt, in any letter case, goes to the column text
 * reader; every other path goes to the system file reader. Each read failure becomes a UsageError
 * naming the path and the reason. Problems that still leave usable content, such as unknown
 * condition IDs, trailing bytes or skipped draws, are only reported on stderr.
 */
#include "CliInputs.h"

#include "ArchiveFile.h"
#include "ConsolePlatform.h"
#include "Cp1252.h"
#include "ErrorCodes.h"
#include "FileReplace.h"
#include "Format.h"
#include "SystemFileIO.h"

#include <filesystem>
#include <iostream>

namespace dvx::cli {

namespace {

// Gives the text for each system file fault. The return after the switch covers a value outside
// the listed faults.
std::string_view faultText(SystemFileFault fault) {
    switch (fault) {
    case SystemFileFault::None:
        return "";
    case SystemFileFault::UnknownTag:
        return "not a system file of a known version";
    case SystemFileFault::Truncated:
        return "the file ends too early";
    case SystemFileFault::TooManyNumbers:
        return "more than 20 numbers in play";
    case SystemFileFault::BadNumberInPlay:
        return "a number in play outside 1..20 or given twice";
    case SystemFileFault::BadConditions:
        return "a fixed number or the reduction level out of range";
    case SystemFileFault::TooManyColumns:
        return "column count outside 0..185000";
    case SystemFileFault::ColumnsPastEnd:
        return "fewer columns than the file promises";
    case SystemFileFault::BadColumnNumber:
        return "a column number outside 1..20 or repeated within a column";
    case SystemFileFault::TooManyFilters:
        return "more than 100 filter columns";
    }
    return "";
}

// The extension is lowercased, so "cols.TXT" is read as column text. A path with no extension goes
// to the system file reader.
bool isTextFile(const std::string& path) {
    return toLower(std::filesystem::path(path).extension().string()) == ".txt";
}

} // namespace

// The two size and kind errors get their own wording, with limit named in the size message. Every
// other error uses the system's message.
std::string readFailure(std::error_code ec, std::size_t limit) {
    if (ec == fileTooLarge()) {
        return "larger than " + std::to_string(limit) +
               " bytes, more than a file of its kind holds";
    }
    if (ec == notARegularFile()) {
        return "not a regular file (a pipe, a device or a socket)";
    }
    return ec.message();
}

// The columns of a text file, as the import makes them into a system.
void loadColumnTextInto(const std::string& path, SystemState& state) {
    const auto read = readColumnTextFile(path);
    // A file-level failure, such as missing, too large or not a regular file, is reported before
    // any content check.
    if (read.fileError) {
        throw UsageError("cannot read " + path + ": " +
                         readFailure(read.fileError, kColumnTextMaxSize));
    }
    // A content failure names the offending line, converted from CP1252 to UTF-8 so the terminal
    // shows it correctly.
    if (!read.ok) {
        throw UsageError("cannot read " + path + ": " +
                         errorMessage(read.error, "ImportaColonneTxt") + ", line [" +
                         cp1252ToUtf8(quotedLine(read.line)) + "]");
    }
    applyColumnImport(read.columns, state);
}

void loadSystemFileInto(const std::string& path, SystemState& state) {
    std::error_code error;
    const auto read = readSystemFile(path, error);
    if (error) {
        throw UsageError("cannot read " + path + ": " + readFailure(error, kSystemFileMaxSize));
    }
    if (!read.ok()) {
        throw UsageError("cannot read " + path + ": Questo file non puo' essere letto (" +
                         std::string(faultText(read.fault)) + ")");
    }
    // Unknown condition IDs are warned about one by one, but the file is still applied.
    for (const auto id : read.unknownIds) {
        std::cerr << "Condizione non riconosciuta, ID : " << id << "\n";
    }
    applySystemFile(read.content, state);
}

void loadSystemOrColumns(const std::string& path, SystemState& state) {
    if (isTextFile(path)) {
        loadColumnTextInto(path, state);
    } else {
        loadSystemFileInto(path, state);
    }
}

namespace {

// Only an unreadable archive fails. Trailing bytes and skipped draws each add a warning, and the
// draws that were read are still returned.
ArchiveFileRead readArchiveOrThrow(const std::string& path) {
    auto read = readArchiveFile(path);
    if (read.error) {
        throw UsageError("cannot read " + path + ": " +
                         readFailure(read.error, kArchiveFileMaxSize));
    }
    if (read.trailingBytes > 0) {
        std::cerr << "decaventrix-cli: " << trailingBytesMessage(path, read.trailingBytes) << "\n";
    }
    if (read.skipped > 0) {
        std::cerr << "decaventrix-cli: " << path << ": " << skippedDrawsMessage(read.skipped)
                  << "\n";
    }
    return read;
}

} // namespace

// The text must hold exactly one number in lo..hi. For example, "5,6" fails here, and "25" fails
// in parseNumberList when hi is 20.
int singleNumber(const std::string& text, int lo, int hi, std::string_view what) {
    const auto numbers = parseNumberList(text, lo, hi, what);
    if (numbers.size() != 1) {
        throw UsageError(std::string(what) + ": one number expected");
    }
    return numbers.front();
}

// When --numerone is absent, the Stake keeps its default numerone. --price must be exactly "1" or
// "2", so "2.0" is rejected. Without --price the price is 2.
Stake takeStake(Args& args) {
    Stake stake;
    if (const auto numerone = args.take("--numerone")) {
        stake.numerone =
            static_cast<std::uint8_t>(singleNumber(*numerone, 1, kNumbers, "--numerone"));
    }
    const auto price = args.take("--price").value_or("2");
    if (price != "1" && price != "2") {
        throw UsageError("--price must be 1 or 2");
    }
    stake.pricePerColumn = price == "1" ? 1.0f : 2.0f;
    return stake;
}

// The stake is applied after loading, so it replaces whatever the loaded file set for numerone and
// price.
std::unique_ptr<SystemState> loadSystemWithStake(const std::string& path, const Stake& stake) {
    auto state = std::make_unique<SystemState>();
    loadSystemOrColumns(path, *state);
    state->numerone = stake.numerone;
    state->pricePerColumn = stake.pricePerColumn;
    return state;
}

// A missing file fails in readArchiveOrThrow. An archive that reads but holds no draw is refused
// too.
Archivio loadExistingArchive(const std::string& path) {
    // The program itself would create a missing archive empty; a command line
    // should not do that behind one's back.
    auto read = readArchiveOrThrow(path);
    if (read.archivio.drawCount() == 0) {
        throw UsageError("cannot read " + path + ": the archive holds no draw");
    }
    return std::move(read.archivio);
}

Archivio loadArchiveIfAny(const std::string& path) {
    std::error_code ec;
    // symlink_status sees a dangling link as existing, so the archive reader reports it instead of
    // the function treating it as absent. When the status cannot be read, exists is false and an
    // empty archive is returned.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        return {};
    }
    return readArchiveOrThrow(path).archivio;
}

} // namespace dvx::cli
