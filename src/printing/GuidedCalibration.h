#pragma once
// The guided calibration: the user prints the test slip on a play slip and
// measures with a ruler where two of its marks landed and where their boxes
// are; from that and the values the test slip was printed with comes the
// calibration that puts every mark on its box.

#include "Calibration.h"
#include "SlipGrid.h"

#include <optional>
#include <string>
#include <string_view>

namespace dvx {

// Asked when the calibration window closes holding guided values not saved.
inline constexpr std::string_view kUnsavedGuidedValuesQuestion =
    "I valori della taratura guidata non sono stati salvati. Salvarli?";
// Told when "print.cfg" holds values that cannot print, after the refusal.
inline constexpr std::string_view kCalibrationKeptText = "Restano i valori in uso.";
inline constexpr std::string_view kTaraturaTitle = "Taratura Scheda";

// The two boxes measured: number 5's (the first box, top left on the page)
// and the one farthest from it (bottom right: the price box of 1 per
// column). Far apart, so that half a millimetre misread barely moves the
// distances.
inline constexpr GridBox kGuideFirstBox{1, 1};
inline constexpr GridBox kGuideFarBox{kSlipColumns, kSlipRows};

// Millimetres from the slip's left edge (x) and top edge (y) to the centre
// of a mark or of a box.
struct SlipPoint {
    double x = 0.0;
    double y = 0.0;
};

struct MarkMeasurements {
    SlipPoint firstMark; // where the mark of the first box landed
    SlipPoint firstBox;  // the centre of that box, printed on the slip
    SlipPoint farMark;   // the same for the farthest box
    SlipPoint farBox;
};

struct [[nodiscard]] GuidedCalibrationResult {
    // The new values, with the quality and printer of printedWith; holds
    // nothing useful when refusal is set.
    Calibration calibration;
    std::optional<std::string> refusal;
};

// Along each axis the printer puts a point printed at p on the slip at
// a + s x p: a is where the slip sits against the printer's origin, s the
// printer's scale, which the two marks give as the distance between them as
// measured over the distance as printed (1 when they were printed too close
// together to tell). The box that should get the mark then needs the mark
// printed at p + (box - mark) / s. Refused when the marks are not where the
// test slip could have put them or the result falls outside the slip.
GuidedCalibrationResult guidedCalibration(const Calibration& printedWith,
                                          const MarkMeasurements& measured);

// The four values before and after, as the guided calibration shows them
// before the user accepts: "Numero 5  X: 20 → 21.5  Y: 60 → 58.25" and
// "Distanza tra Numeri  X: 5 → 5.02  Y: 6 → 6.1", in hundredths of a
// millimetre as the scroll bars hold them.
std::string guidedCalibrationSummary(const Calibration& before, const Calibration& after,
                                     std::string_view decimalSeparator = ".");

} // namespace dvx
