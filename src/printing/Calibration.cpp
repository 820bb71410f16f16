/*
 * Reads and writes the calibration file as six fixed 128-byte records of little-endian values. It
 * checks a calibration against what the slip and the scroll bars allow, and converts between
 * millimetres, hundredths on the scroll bars and their text. parseCalibration and calibrationBytes
 * only turn bytes into values and back. LeggiTaratura and SalvaTaratura add the file input and
 * output around them. readFittingCalibration pairs a read with calibrationOutsideSlip and swaps in
 * values that fit.
 */
#include "Calibration.h"
#include "ProgramPaths.h"

#include "LittleEndian.h"

#include "Cp1252.h"
#include "ErrorCodes.h"
#include "FileReplace.h"
#include "Platform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

namespace dvx {

namespace {

// The enumerator order is the record order in the file, so for example offsetOf(Printer) is 5 ×
// 128 = 640.
enum Record : std::size_t { XDist, YDist, Top, Left, Quality, Printer };

constexpr std::size_t offsetOf(Record r) {
    return static_cast<std::size_t>(r) * kCalibrationRecordSize;
}

// The quality record holds this 16-bit tag, with the 16-bit value 2 bytes after it.
constexpr std::uint16_t kIntegerTag = 2;

// As stored, NaN and infinities included: calibrationOutsideSlip refuses them.
float readFloat(std::string_view bytes, Record r) {
    // The four bytes are taken bit for bit as an IEEE float, not converted from an integer.
    return std::bit_cast<float>(readLeAt(bytes, offsetOf(r), 4));
}

} // namespace

Calibration startingCalibration() {
    Calibration c;
    c.xDist = 5.0f;
    c.yDist = 6.0f;
    c.top = 60.0f;
    c.left = 20.0f;
    c.quality = kQualityNormale;
    return c;
}

bool calibrationIsAllZero(const Calibration& calibration) {
    return calibration.left == 0.0f && calibration.top == 0.0f && calibration.xDist == 0.0f &&
           calibration.yDist == 0.0f;
}

Calibration parseCalibration(std::string_view bytes) {
    Calibration c;
    c.xDist = readFloat(bytes, XDist);
    c.yDist = readFloat(bytes, YDist);
    c.top = readFloat(bytes, Top);
    c.left = readFloat(bytes, Left);
    // Without the tag, quality keeps the default of Calibration.
    if (readLeAt(bytes, offsetOf(Quality), 2) == kIntegerTag) {
        c.quality = static_cast<std::int16_t>(readLeAt(bytes, offsetOf(Quality) + 2, 2));
    }
    // The 16-bit length sits at 640 and the name at 642, so a length of 7 needs at least 649
    // bytes.
    const auto length = readLeAt(bytes, offsetOf(Printer), 2);
    const auto start = offsetOf(Printer) + 2;
    // A name cut short by the end of the file is no name at all.
    if (start + length <= bytes.size()) {
        c.printer = cp1252ToUtf8(bytes.substr(start, length));
    }
    return c;
}

std::string calibrationBytes(const Calibration& calibration, std::string_view previous) {
    auto name = utf8ToCp1252(calibration.printer);
    // Capped at 65535 bytes so that its length fits the 16-bit field; this is also why
    // kCalibrationMaxSize ends in 2 + 65535.
    name.resize(std::min<std::size_t>(name.size(), std::numeric_limits<std::uint16_t>::max()));
    std::string bytes(previous);
    const auto needed = offsetOf(Printer) + 2 + name.size();
    // The file only ever grows, and any new bytes are zero.
    if (bytes.size() < needed) {
        bytes.resize(needed, '\0');
    }
    const float values[] = {calibration.xDist, calibration.yDist, calibration.top,
                            calibration.left};
    // r runs over XDist, YDist, Top and Left, the first four records, in the order of values.
    for (std::size_t r = 0; r < 4; ++r) {
        writeLeAt(bytes, r * kCalibrationRecordSize, std::bit_cast<std::uint32_t>(values[r]), 4);
    }
    writeLeAt(bytes, offsetOf(Quality), kIntegerTag, 2);
    // A negative quality is stored as two's complement, and parseCalibration reads it back through
    // int16_t.
    writeLeAt(bytes, offsetOf(Quality) + 2, static_cast<std::uint16_t>(calibration.quality), 2);
    writeLeAt(bytes, offsetOf(Printer), static_cast<std::uint32_t>(name.size()), 2);
    // Replacing name.size() bytes with as many bytes overwrites in place, so the tail of an older,
    // longer name stays.
    bytes.replace(offsetOf(Printer) + 2, name.size(), name);
    return bytes;
}

std::string calibrationPath(std::string_view programFolder) {
    return ProgramPaths(programFolder).calibrationFile();
}

std::optional<std::string> calibrationOutsideSlip(const Calibration& calibration) {
    struct Value {
        const char* name;
        float millimetres;
        int scrollMax;
    };
    const Value values[] = {{"Left", calibration.left, kPositionScrollMax},
                            {"Top", calibration.top, kPositionScrollMax},
                            {"Xdist", calibration.xDist, kDistanceScrollMax},
                            {"Ydist", calibration.yDist, kDistanceScrollMax}};
    // Computed once, since the check of a zero step needs all four values, not the one in hand.
    const bool neverCalibrated = calibrationIsAllZero(calibration);
    for (const auto& value : values) {
        // The limit is 300 mm for Left and Top and 30 mm for the steps.
        const double limit = static_cast<double>(millimetresOf(value.scrollMax));
        const auto mm = static_cast<double>(value.millimetres);
        char shown[32];
        // %g shows 5.5 as "5.5" and 300.25 as "300.25".
        std::snprintf(shown, sizeof shown, "%g", mm);
        const auto named = "Taratura non valida: " + std::string(value.name) + " = " + shown;
        // Also NaN, which compares false with everything.
        if (!(mm >= 0.0 && mm <= limit)) {
            return named + " mm, fuori dalla schedina (0 - " +
                   std::to_string(static_cast<int>(limit)) + " mm). Rifare la taratura.";
        }
        // A step of 0 puts a whole row of marks on one spot. All four at 0 is
        // a calibration never made, which the print window asks about.
        if (value.scrollMax == kDistanceScrollMax && mm == 0.0 && !neverCalibrated) {
            return named + " mm: tutte le caselle su un punto. Rifare la taratura.";
        }
    }
    return std::nullopt;
}

CalibrationReading readFittingCalibration(std::string_view programFolder,
                                          const Calibration& fallback) {
    CalibrationReading reading;
    reading.calibration = LeggiTaratura(programFolder);
    reading.refusal = calibrationOutsideSlip(reading.calibration);
    if (reading.refusal) {
        // Only the four measures are replaced; quality and printer stay as read from the file.
        const bool fallbackFits = !calibrationOutsideSlip(fallback);
        const auto& kept = fallbackFits ? fallback : startingCalibration();
        reading.calibration.left = kept.left;
        reading.calibration.top = kept.top;
        reading.calibration.xDist = kept.xDist;
        reading.calibration.yDist = kept.yDist;
    }
    return reading;
}

Calibration LeggiTaratura(std::string_view programFolder) {
    std::error_code ignored;
    return LeggiTaratura(programFolder, ignored);
}

Calibration LeggiTaratura(std::string_view programFolder, std::error_code& error) {
    std::string bytes;
    // Any read error, an oversized file included, leaves no bytes, which parse to all zeros and no
    // printer.
    if ((error = readWholeFile(calibrationPath(programFolder), bytes, kCalibrationMaxSize))) {
        bytes.clear();
    }
    return parseCalibration(bytes);
}

bool SalvaTaratura(std::string_view programFolder, const Calibration& calibration,
                   Platform& platform) {
    const auto path = calibrationPath(programFolder);
    std::string previous;
    // A failed read starts from empty bytes, so a new file of 642 bytes plus the name is built.
    if (readWholeFile(path, previous, kCalibrationMaxSize)) {
        previous.clear();
    }
    const auto error = replaceFile(path, calibrationBytes(calibration, previous));
    if (error) {
        platform.message(
            errorMessage(classicErrorOf(error, path), "cmdSalva_Click of Form frmTaratura"));
        return false;
    }
    return true;
}

int scrollValueOf(float millimetres, int maximum) {
    if (std::isnan(millimetres)) {
        return 0;
    }
    // For example, 12.345 mm gives 1234.5, which rounds to 1235; a negative value clamps to 0, and
    // 400 mm on a position bar clamps to 30000.
    const double hundredths = std::round(static_cast<double>(millimetres) * 100.0);
    return static_cast<int>(std::clamp(hundredths, 0.0, static_cast<double>(maximum)));
}

float millimetresOf(int scrollValue) {
    // Gives the inverse of scrollValueOf without clamping, so 3000 gives 30 mm.
    return static_cast<float>(scrollValue) / 100.0f;
}

std::string millimetreText(int scrollValue, std::string_view decimalSeparator) {
    // For example, 1250 gives "12.5", 1203 gives "12.03", 500 gives "5" and -5 gives "-0.05": a
    // trailing zero digit is dropped.
    const bool negative = scrollValue < 0;
    const int magnitude = negative ? -scrollValue : scrollValue;
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
    const int hundredths = magnitude % 100;
    if (hundredths != 0) {
        text += std::string(decimalSeparator) + std::to_string(hundredths / 10);
        if (hundredths % 10 != 0) {
            text += std::to_string(hundredths % 10);
        }
    }
    return text;
}

int qualityOption(std::int16_t quality) {
    // Any stored value other than kQualityNormale, a negative one included, shows as option 1.
    return quality == kQualityNormale ? 0 : 1;
}

std::int16_t qualityOfOption(int option) {
    // Any option other than 0 maps to kQualityBassa.
    return option == 0 ? kQualityNormale : kQualityBassa;
}

} // namespace dvx
