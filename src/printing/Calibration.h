#pragma once
// The slip calibration of this installation and its file "print.cfg": six
// values, each at the start of its own 128-byte record.

#include "CalibrationRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace dvx {

class Platform;

inline constexpr std::size_t kCalibrationRecordSize = 128;
// Five records, then the printer name with its 16-bit length.
inline constexpr std::size_t kCalibrationMaxSize = 5 * kCalibrationRecordSize + 2 + 65535;

// What both programs print with before anyone calibrates: the command line
// when given no file, the desktop program through the "print.cfg" shipped
// into a new program folder, so that both print a system alike.
Calibration startingCalibration();

// True when Left, Top, Xdist and Ydist are all 0, as a missing file reads:
// every mark of every slip would land on one spot.
bool calibrationIsAllZero(const Calibration& calibration);

// Reads the six records; bytes the file lacks read as 0, a quality without
// its integer tag as draft. Values that are not finite numbers stay as they
// are, for calibrationOutsideSlip to refuse.
Calibration parseCalibration(std::string_view bytes);

// The file's new content: previous (the file as it is, possibly empty) with
// the six values written over it. The file never gets shorter, so bytes of
// an earlier, longer printer name stay beyond the new one.
std::string calibrationBytes(const Calibration& calibration, std::string_view previous);

std::string calibrationPath(std::string_view programFolder);

// Why slips cannot be printed with this calibration: the first value that
// lies outside what the calibration window can set (a position beyond the
// slip, a negative or oversized step, a value that is no number) or a step
// of 0 (unless all four values are 0, a calibration never made), as one
// message; nullopt when all fit. A hand-edited or damaged file must not send
// marks off the page, or onto one spot, unnoticed.
[[nodiscard]] std::optional<std::string> calibrationOutsideSlip(const Calibration& calibration);

// Reads "print.cfg"; a missing file gives every value 0 and no printer, and
// so does one refused unread (a pipe, a device, a huge file: error says so).
Calibration LeggiTaratura(std::string_view programFolder);
Calibration LeggiTaratura(std::string_view programFolder, std::error_code& error);

// Reads "print.cfg" for a window that shows and edits the values. When they
// do not fit the slip, Left, Top, Xdist and Ydist stay those of fallback
// (the values in use), or of startingCalibration() when those do not fit
// either, and refusal says why.
struct CalibrationReading {
    Calibration calibration;
    std::optional<std::string> refusal;
};
CalibrationReading readFittingCalibration(std::string_view programFolder,
                                          const Calibration& fallback);

// Writes "print.cfg" through a temporary file; on failure shows
// "Error N (...) in procedure cmdSalva_Click of Form frmTaratura".
bool SalvaTaratura(std::string_view programFolder, const Calibration& calibration,
                   Platform& platform);

// Scroll bars hold hundredths of a millimetre: Top and Left up to 30000,
// Xdist and Ydist up to 3000.
inline constexpr int kPositionScrollMax = 30000;
inline constexpr int kDistanceScrollMax = 3000;
int scrollValueOf(float millimetres, int maximum); // rounded, within 0..maximum (NaN: 0)
float millimetresOf(int scrollValue);
// A scroll bar's value as its text box shows it: "12.34", "5.5", "5", with
// the locale's decimal separator.
std::string millimetreText(int scrollValue, std::string_view decimalSeparator = ".");

// The quality options "&Normale" (0) and "&Bassa" (1).
int qualityOption(std::int16_t quality); // 0 for 9999, 1 for anything else
std::int16_t qualityOfOption(int option);

} // namespace dvx
