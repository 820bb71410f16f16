/*
 * Parses the server's reply text into a fresh archive. LoadArchivioTMP cuts the text into lines at
 * CR (a following LF is taken with it), and splitFields cuts each line at '|'. readDraw then
 * parses and checks the twelve number fields and copies date and hour, and ArchiveFiller collects
 * the accepted draws. A line that does not split into exactly 14 fields is passed over silently.
 * The first line that splits but fails a check stops the reading and records its error, reason and
 * line number.
 */
#include "DownloadReader.h"

#include "ArchiveFiller.h"
#include "Cp1252.h"
#include "NumberSet.h"

#include <array>
#include <charconv>
#include <limits>

namespace dvx {

namespace {

// Fields 0 and 1 are date and hour, and the numbers start at field 2; the Numerone is 12 and the
// draw number 13, the last.
constexpr int kFieldCount = 14;
constexpr int kNumeroneField = 12;
constexpr int kConcorsoField = 13;

using Fields = std::array<std::string_view, kFieldCount>;

// Splits a line at "|" into fields; false unless there are exactly 14.
bool splitFields(std::string_view line, Fields& fields) {
    // The check comes before storing a piece, so a line with 14 bars (15 pieces) returns false on
    // the fifteenth. An empty line gives one empty field and is refused too.
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
        const auto bar = line.find('|', start);
        if (count == fields.size()) {
            return false;
        }
        // With npos as the length, substr takes the rest of the line.
        fields[count++] = line.substr(start, bar == std::string_view::npos ? bar : bar - start);
        if (bar == std::string_view::npos) {
            return count == fields.size();
        }
        start = bar + 1;
    }
}

std::string_view trimBlanks(std::string_view s) {
    // Only space and tab are trimmed; an all-blank field becomes empty and then counts as a type
    // mismatch.
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A decimal integer within lo..hi, surrounding blanks allowed.
std::optional<ClassicError> parseNumber(std::string_view field, std::int64_t lo, std::int64_t hi,
                                        std::int64_t& value) {
    auto text = trimBlanks(field);
    bool negative = false;
    // The sign is taken off here because from_chars into an unsigned value accepts no sign; "-0"
    // reads as 0.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return classicError(kErrTypeMismatch);
    }
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Leftover characters, as in "12a" or "1 2", are a type mismatch. A digit run too long for 64
    // bits is an overflow even when characters follow it.
    if (end != text.data() + text.size() && ec != std::errc::result_out_of_range) {
        return classicError(kErrTypeMismatch);
    }
    // Limiting the magnitude to the int64 maximum keeps the negation below from overflowing.
    if (ec == std::errc::result_out_of_range ||
        magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return classicError(kErrOverflow);
    }
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    // For example, "256" in a number field (range 0..255) is an overflow.
    if (value < lo || value > hi) {
        return classicError(kErrOverflow);
    }
    return std::nullopt;
}

// Cuts by bytes, pads with blanks, then converts the Windows-1252 bytes to UTF-8: "ab" at width 5
// becomes "ab   ".
std::string fixedAnsiText(std::string_view field, std::size_t width) {
    std::string bytes(field.substr(0, width));
    bytes.resize(width, ' ');
    return cp1252ToUtf8(bytes);
}

bool inGame(std::int64_t n) {
    return n >= 1 && n <= kNumbers;
}

// Why a line was refused, with the error it counts as.
struct Refusal {
    ClassicError error;
    std::string reason;
};

// field + 1 gives the 1-based field number. A type mismatch reads "not a number", and any other
// error reads "out of range".
std::string fieldReason(int field, const ClassicError& error) {
    return "il campo " + std::to_string(field + 1) +
           (error.number == kErrTypeMismatch ? " non è un numero" : " è fuori intervallo");
}

std::optional<Refusal> readDraw(const Fields& fields, Estrazione& draw) {
    std::int64_t values[kFieldCount] = {};
    for (int f = 2; f < kFieldCount; ++f) {
        const bool concorso = f == kConcorsoField;
        // Every number field parses as 0..255, so "300" is an overflow while "21" parses and is
        // refused below as an invalid argument. The draw number takes the int32 range.
        const std::int64_t lo = concorso ? std::numeric_limits<std::int32_t>::min() : 0;
        const std::int64_t hi = concorso ? std::numeric_limits<std::int32_t>::max() : 255;
        if (auto error = parseNumber(fields[f], lo, hi, values[f])) {
            auto reason = fieldReason(f, *error);
            return Refusal{std::move(*error), std::move(reason)};
        }
    }
    const auto invalid = [](std::string reason) {
        return Refusal{classicError(kErrInvalidCall), std::move(reason)};
    };
    // Each number's bit is tested before it is set, so a second 5 is caught as repeated.
    NumberSet numeri = 0;
    for (int f = 2; f < 2 + kColumnSize; ++f) {
        const auto n = values[f];
        if (!inGame(n)) {
            return invalid("il numero " + std::to_string(n) + " è fuori da 1..20");
        }
        if ((numeri & maskOf(static_cast<int>(n))) != 0) {
            return invalid("il numero " + std::to_string(n) + " è ripetuto");
        }
        numeri |= maskOf(static_cast<int>(n));
    }
    const auto numerone = values[kNumeroneField];
    if (!inGame(numerone)) {
        return invalid("il Numerone " + std::to_string(numerone) + " è fuori da 1..20");
    }
    // Date and hour are the server's texts, kept as they came.
    draw.data = fixedAnsiText(fields[0], kDataLength);
    draw.ora = fixedAnsiText(fields[1], kOraLength);
    draw.numeri = numeri;
    draw.numerone = static_cast<std::uint8_t>(numerone);
    draw.concorso = static_cast<std::int32_t>(values[kConcorsoField]);
    return std::nullopt;
}

} // namespace

std::string refusedLineText(const DownloadRead& read) {
    return "Riga " + std::to_string(read.errorLine) + ": " + read.errorReason;
}

bool replyComplete(std::string_view text, bool endMarked) {
    // A trailing '\r' covers a lone CR. An empty reply counts as complete and is later refused for
    // holding no draws.
    return endMarked || text.empty() || text.ends_with('\r') || text.ends_with("\r\n");
}

DownloadRead LoadArchivioTMP(std::string_view text) {
    DownloadRead result;
    ArchiveFiller filler;
    Fields fields;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        auto cr = text.find('\r', at);
        // Only CR ends a line, so "a\nb" is one line with the LF inside it.
        const auto line = text.substr(at, cr == std::string_view::npos ? cr : cr - at);
        at = cr == std::string_view::npos ? text.size() : cr + 1;
        // Only a single LF right after the CR is taken as part of the line end; a second LF begins
        // the next line.
        if (at < text.size() && text[at] == '\n') {
            ++at;
        }
        // Every line is counted, skipped ones included, so errorLine matches the reply's own
        // lines.
        ++lineNumber;
        if (!splitFields(line, fields)) {
            continue;
        }
        Estrazione draw;
        auto refusal = readDraw(fields, draw);
        // The limit applies only to a draw that would otherwise be accepted, so the
        // (kMaxArchiveDraws+1)th good draw is refused as an overflow.
        if (!refusal && filler.count() == kMaxArchiveDraws) {
            refusal = Refusal{classicError(kErrOverflow),
                              "più di " + std::to_string(kMaxArchiveDraws) + " estrazioni"};
        }
        if (refusal) {
            result.error = std::move(refusal->error);
            result.errorReason = std::move(refusal->reason);
            result.errorLine = lineNumber;
            // Reading stops at the first refusal, and the draws before it stay in the filler.
            break;
        }
        filler.append(draw);
    }
    result.accepted = filler.count();
    result.archivio = std::move(filler).finish();
    return result;
}

} // namespace dvx
