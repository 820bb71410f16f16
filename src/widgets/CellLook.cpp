/*
 * Picks the looks of number cells, numerone cells and the chosen price option from fixed colours.
 * It also computes contrast ratios from relative luminance, so a focus mark can be given a colour
 * that stays visible on a given background.
 */
#include "CellLook.h"

#include <algorithm>
#include <cmath>

namespace dvx {

CellLook numberCellLook(bool selected) {
    // A selected cell is white bold text on green and marked chosen. An unselected cell is the
    // reverse, green on white, not bold and not chosen.
    return selected ? CellLook{kGreen, kWhite, true, true} : CellLook{kWhite, kGreen, false};
}

CellLook numeroneCellLook(NumeroneCell cell) {
    switch (cell) {
    case NumeroneCell::Chosen:
        return {kYellow, kBlack, true, true};
    case NumeroneCell::NotChosen:
        return {kWhite, kSilver, false};
    case NumeroneCell::AfterReset:
        // AfterReset leaves the switch and takes the final return, the same look as an unselected
        // number cell.
        break;
    }
    return {kWhite, kGreen, false};
}

CellLook chosenOptionLook() {
    return {kYellow, kBlack, false, true};
}

namespace {

double relativeLuminance(const Rgb& c) {
    const auto channel = [](std::uint8_t value) {
        const double v = value / 255.0;
        // This is the sRGB linearisation. For example 0 gives 0 and 255 gives 1.0, and values at
        // or below 0.04045 are scaled linearly.
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

constexpr double kVisibleMark = 3.0;

} // namespace

double contrastRatio(const Rgb& a, const Rgb& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The 0.05 added on both sides keeps the divisor above zero. Black on white gives (1 + 0.05) /
    // (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb focusMarkColour(const Rgb& background, const Rgb& highlight, const Rgb& text) {
    const Rgb themed =
        contrastRatio(highlight, background) >= contrastRatio(text, background) ? highlight : text;
    if (contrastRatio(themed, background) >= kVisibleMark) {
        return themed;
    }
    // This is the fallback, with ties going to black. On kGreen the luminance is about 0.154, so
    // black gives about 4.1 and white about 5.1, and white is chosen.
    return contrastRatio(kBlack, background) >= contrastRatio(kWhite, background) ? kBlack : kWhite;
}

} // namespace dvx
