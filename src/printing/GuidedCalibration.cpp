#include "GuidedCalibration.h"

#include <cmath>

namespace dvx {

namespace {

// Marks printed closer than this along an axis tell nothing reliable about
// the printer's scale there: a misread half millimetre would be a few percent.
constexpr double kShortestSpanForScale = 10.0;
// No printer shrinks or stretches a page this much; a scale beyond these
// means the measurements are mixed up (swapped marks, a box for a mark).
constexpr double kSmallestScale = 0.8;
constexpr double kLargestScale = 1.25;

constexpr std::string_view kMismatch =
    "Le misure dei due segni non corrispondono alla scheda di prova stampata con i valori "
    "attuali: controllare le misure (il segno del numero 5 e quello in basso a destra, dal "
    "bordo sinistro e dal bordo superiore della schedina).";

struct Axis {
    double printedFirst; // centre of the first mark on the page
    double printedFar;
    double markFirst; // as measured on the slip
    double markFar;
    double boxFirst;
    double boxFar;
    int steps; // box distances between the two boxes along this axis
};

struct AxisResult {
    double origin = 0.0;   // corner of the first box's mark
    double distance = 0.0; // between neighbouring boxes
    bool ok = false;
};

AxisResult solve(const Axis& a) {
    const double printedSpan = a.printedFar - a.printedFirst;
    const double scale =
        printedSpan >= kShortestSpanForScale ? (a.markFar - a.markFirst) / printedSpan : 1.0;
    if (!(scale >= kSmallestScale && scale <= kLargestScale)) {
        return {};
    }
    const double first = a.printedFirst + (a.boxFirst - a.markFirst) / scale;
    const double far = a.printedFar + (a.boxFar - a.markFar) / scale;
    return {first - kMarkSide / 2.0, (far - first) / a.steps, true};
}

std::string shown(float millimetres, int scrollMax, std::string_view separator) {
    return millimetreText(scrollValueOf(millimetres, scrollMax), separator);
}

} // namespace

GuidedCalibrationResult guidedCalibration(const Calibration& printedWith,
                                          const MarkMeasurements& measured) {
    const auto first = boxCorner(kGuideFirstBox, printedWith);
    const auto far = boxCorner(kGuideFarBox, printedWith);
    constexpr double half = kMarkSide / 2.0;
    // Rows advance along X, columns along Y.
    const auto x =
        solve({first.x + half, far.x + half, measured.firstMark.x, measured.farMark.x,
               measured.firstBox.x, measured.farBox.x, kGuideFarBox.row - kGuideFirstBox.row});
    const auto y = solve({first.y + half, far.y + half, measured.firstMark.y, measured.farMark.y,
                          measured.firstBox.y, measured.farBox.y,
                          kGuideFarBox.column - kGuideFirstBox.column});
    GuidedCalibrationResult result;
    result.calibration = printedWith;
    if (!x.ok || !y.ok) {
        result.refusal = std::string(kMismatch);
        return result;
    }
    result.calibration.left = static_cast<float>(x.origin);
    result.calibration.xDist = static_cast<float>(x.distance);
    result.calibration.top = static_cast<float>(y.origin);
    result.calibration.yDist = static_cast<float>(y.distance);
    result.refusal = calibrationOutsideSlip(result.calibration);
    return result;
}

std::string guidedCalibrationSummary(const Calibration& before, const Calibration& after,
                                     std::string_view separator) {
    const auto change = [&](float from, float to, int scrollMax) {
        return shown(from, scrollMax, separator) + " \u2192 " + shown(to, scrollMax, separator);
    };
    return "Numero 5  X: " + change(before.left, after.left, kPositionScrollMax) +
           "  Y: " + change(before.top, after.top, kPositionScrollMax) +
           "\nDistanza tra Numeri  X: " + change(before.xDist, after.xDist, kDistanceScrollMax) +
           "  Y: " + change(before.yDist, after.yDist, kDistanceScrollMax);
}

} // namespace dvx
