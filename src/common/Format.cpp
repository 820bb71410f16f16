/*
 * Formats numbers with a classic picture such as "###,##0". Text before the first and after the
 * last of 0 # . , is copied literally. The body between them sets the minimum integer digits, the
 * thousands grouping and the number of decimals. The value is rounded half away from zero before
 * its digits are laid out. The remaining helpers trim spaces, lower-case ASCII and the UTF-8 forms
 * of the Windows-1252 capitals, and put a space where a minus would stand.
 */
#include "Format.h"

#include <cmath>
#include <cstdio>

namespace dvx {

namespace {

bool isPlaceholder(char c) {
    return c == '0' || c == '#';
}

// Adds the separator wherever a multiple of three digits remains on the right: "1234567" with "."
// gives "1.234.567".
std::string groupDigits(const std::string& digits, const std::string& separator) {
    std::string out;
    const auto n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[i];
        const auto left = n - i - 1;
        if (left > 0 && left % 3 == 0) {
            out += separator;
        }
    }
    return out;
}

} // namespace

std::string formatPicture(double value, std::string_view picture, const Separators& sep) {
    const auto first = picture.find_first_of("0#.,");
    if (first == std::string_view::npos) {
        // A picture with no placeholder comes back unchanged, whatever the value.
        return std::string(picture);
    }
    const auto last = picture.find_last_of("0#.,");
    const auto prefix = picture.substr(0, first);
    const auto suffix = picture.substr(last + 1);
    const auto body = picture.substr(first, last - first + 1);

    const auto point = body.find('.');
    const auto intPart = body.substr(0, point);
    const auto fracPart =
        point == std::string_view::npos ? std::string_view{} : body.substr(point + 1);

    // Every placeholder from the first "0" on is a digit always shown: "0#" is two digits.
    int minIntDigits = 0;
    // For "#,##0" the first 0 is at index 4, giving 1; for "###" find returns npos and the loop
    // never runs.
    for (auto i = intPart.find('0'); i < intPart.size(); ++i) {
        minIntDigits += isPlaceholder(intPart[i]);
    }
    const bool grouping = intPart.find(',') != std::string_view::npos;
    int decimals = 0;
    for (char c : fracPart) {
        decimals += isPlaceholder(c);
    }

    const bool negative = value < 0;
    const double scale = std::pow(10.0, decimals);
    // Round half away from zero on the scaled magnitude.
    const double scaled = std::floor(std::fabs(value) * scale + 0.5 + 1e-9);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", scaled);
    std::string all = buffer;
    // Pads so an integer digit exists: 0.05 with two decimals scales to 5, becomes "005", and
    // splits into "0" and "05".
    if (static_cast<int>(all.size()) <= decimals) {
        all.insert(0, static_cast<std::size_t>(decimals) + 1 - all.size(), '0');
    }
    std::string intDigits = all.substr(0, all.size() - static_cast<std::size_t>(decimals));
    std::string fracDigits = all.substr(all.size() - static_cast<std::size_t>(decimals));

    // A zero integer part becomes empty, so "#.00" prints ".05"; a 0 placeholder restores the
    // digit, as in "0.00" giving "0.05".
    if (intDigits == "0") {
        intDigits.clear();
    }
    if (static_cast<int>(intDigits.size()) < minIntDigits) {
        intDigits.insert(0, static_cast<std::size_t>(minIntDigits) - intDigits.size(), '0');
    }
    // Optional trailing decimals drop their zeros.
    for (int i = static_cast<int>(fracPart.size()) - 1, k = decimals - 1; i >= 0 && k >= 0; --i) {
        if (!isPlaceholder(fracPart[static_cast<std::size_t>(i)])) {
            continue;
        }
        if (fracPart[static_cast<std::size_t>(i)] == '#' && fracDigits.back() == '0') {
            fracDigits.pop_back();
            --k;
            continue;
        }
        break;
    }

    std::string out(prefix);
    // No minus when the value rounds to zero: -0.004 with "0.00" gives "0.00".
    if (negative && (scaled != 0)) {
        out += '-';
    }
    out += grouping ? groupDigits(intDigits, sep.thousands) : intDigits;
    if (point != std::string_view::npos) {
        out += sep.decimal;
        out += fracDigits;
    }
    out += suffix;
    return out;
}

std::string signedText(std::int64_t value) {
    // 5 gives " 5" and -5 gives "-5", so the digits line up in a column.
    return (value >= 0 ? " " : "") + std::to_string(value);
}

// Only spaces are trimmed; tabs and other blanks stay.
std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string toLower(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
            continue;
        }
        // A lead byte in the last position has no continuation byte, so the scan ends there.
        if (i + 1 == out.size()) {
            break;
        }
        // The capitals of Windows-1252 beyond ASCII, as UTF-8: accented names
        // and matrix descriptions lower-case the way the classic LCase does.
        auto& next = reinterpret_cast<unsigned char&>(out[i + 1]);
        // Adding 0x20 to the second byte maps each of these capitals to its lower-case letter
        // inside the same C3 block.
        if (c == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) { // U+00C0..U+00DE but ×
            next = static_cast<unsigned char>(next + 0x20);
            ++i;
        } else if (c == 0xC5 && (next == 0x92 || next == 0xA0 || next == 0xBD)) { // Œ Š Ž
            next = static_cast<unsigned char>(next + 1);
            ++i;
        } else if (c == 0xC5 && next == 0xB8) { // Ÿ becomes ÿ, U+00FF
            out[i] = static_cast<char>(0xC3);
            next = 0xBF;
            ++i;
        }
    }
    return out;
}

std::string formatColumnCount(std::int64_t count, const Separators& sep) {
    // 1234567 with "." as separator gives "1.234.567", and 0 gives "0" through the single 0
    // placeholder.
    return formatPicture(static_cast<double>(count), "###,##0", sep);
}

std::string formatCost(double euro, const Separators& sep) {
    // 1234.5 with "." for thousands and "," for decimals gives "€ 1.234,50".
    return formatPicture(euro, "€ ###,###,###.00", sep);
}

} // namespace dvx
