/*
 * Makes the server's date and hour texts harmless where they are written out. printableText blanks
 * the control characters in UTF-8 text. csvCell builds on it to give a Windows-1252 CSV cell,
 * quoted only when a separator or a quote remains.
 */
#include "DrawTexts.h"

#include "Cp1252.h"

#include <algorithm>

namespace dvx {

namespace {

bool isControlByte(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

} // namespace

std::string printableText(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // U+0080..U+009F, the C1 controls, are 0xC2 0x80..0x9F in UTF-8.
        if (c == 0xC2 && i + 1 < utf8.size() &&
            (static_cast<unsigned char>(utf8[i + 1]) & 0xE0u) == 0x80u) {
            text += ' ';
            ++i;
        } else {
            text += isControlByte(c) ? ' ' : static_cast<char>(c);
        }
    }
    return text;
}

std::string csvCell(std::string_view utf8) {
    const bool plain = std::all_of(utf8.begin(), utf8.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x20 && c < 0x7F && c != ';' && c != '"';
    });
    // Printable ASCII without ';' or '"' is returned as it is, with no conversion or quoting.
    if (plain) {
        return std::string(utf8);
    }
    const auto bytes = utf8ToCp1252(printableText(utf8));
    // Quoting happens only when ';' or '"' is still present after the cleaning.
    if (bytes.find_first_of(";\"") == std::string::npos) {
        return bytes;
    }
    std::string cell = "\"";
    for (const char c : bytes) {
        cell += c;
        if (c == '"') {
            cell += '"';
        }
    }
    return cell + "\"";
}

} // namespace dvx
