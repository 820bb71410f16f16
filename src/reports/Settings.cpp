/*
 * Reads and writes the settings file of two lines, the print header and then the listing printer.
 * ReadConfiguration loads the whole file within kSettingsMaxSize, leaves pipes and devices alone,
 * falls back to empty defaults when the read failed or the text holds control bytes, and otherwise
 * lets parseSettingsText fill the fields line by line; both reading paths split lines with
 * nextLine. settingsText builds the file in CR LF and Windows-1252, flattening line breaks so that
 * parsing it again yields exactly two lines, and saveSettings replaces the file with that text.
 */
#include "Settings.h"
#include "ProgramPaths.h"

#include "Cp1252.h"
#include "ErrorCodes.h"
#include "FileReplace.h"
#include "Platform.h"

#include <optional>

namespace dvx {

namespace {

// Reads one line ended by CR LF, CR, LF or the end of the text; nullopt at
// the end of the text, as reading past the end fails.
std::optional<std::string_view> nextLine(std::string_view text, std::size_t& at) {
    // An empty text gives no line, and a text ending in a break gives no empty extra line: "a\n"
    // yields "a" and then nullopt.
    if (at >= text.size()) {
        return std::nullopt;
    }
    const auto end = text.find_first_of("\r\n", at);
    const auto line = text.substr(at, end == std::string_view::npos ? text.size() - at : end - at);
    at = end == std::string_view::npos ? text.size() : end + 1;
    // CR LF counts as one break, while a lone CR or LF each ends a line, so "a\r\nb" gives "a",
    // "b" but "a\n\nb" gives "a", "", "b".
    if (end != std::string_view::npos && text[end] == '\r' && at < text.size() &&
        text[at] == '\n') {
        ++at;
    }
    return line;
}

// Swaps CR and LF one for one with blanks, so the value keeps its length.
std::string oneLine(std::string_view value) {
    std::string out(value);
    for (char& c : out) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return out;
}

} // namespace

std::string settingsPath(std::string_view programFolder) {
    return ProgramPaths(programFolder).settingsFile();
}

// Only the first two lines are checked, so control bytes further down pass. The cast to unsigned
// char lets bytes from 0x80 up through; a line holding 0x01 or 0x7F fails.
bool settingsTextIsValid(std::string_view text) {
    std::size_t at = 0;
    for (int line = 0; line < 2; ++line) {
        const auto read = nextLine(text, at);
        if (!read) {
            break;
        }
        for (const char c : *read) {
            const auto byte = static_cast<unsigned char>(c);
            if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
                return false;
            }
        }
    }
    return true;
}

std::string invalidSettingsMessage(std::string_view path) {
    return std::string(path) + ": file non valido, uso i valori predefiniti";
}

bool ReadConfiguration(Settings& settings, std::string_view programFolder, Platform& platform) {
    constexpr std::string_view where = "ReadConfiguration of Modulo corpo";
    const auto path = settingsPath(programFolder);
    std::string text;
    const auto error = readWholeFile(path, text, kSettingsMaxSize);
    // A missing file leaves the settings as they were.
    if (error == std::errc::no_such_file_or_directory) {
        platform.message(errorMessage(classicErrorOf(error, path), where));
        return false;
    }
    // A pipe or a device in its place is left alone, and so are the settings.
    if (isRefusedInput(error)) {
        platform.message(refusedInputMessage(path, error), {}, Icon::Exclamation);
        return false;
    }
    // The settings are reset before the message, so the caller never keeps half of an invalid
    // file.
    if (error || !settingsTextIsValid(text)) {
        settings = Settings{};
        platform.message(invalidSettingsMessage(path), {}, Icon::Exclamation);
        return false;
    }
    // parseSettingsText writes each field as it reads it, so a file of only "Header\r\n" sets the
    // header, keeps the old printer and returns 1.
    if (parseSettingsText(text, settings) < 2) {
        platform.message(errorMessage(classicError(kErrInputPastEnd), where));
        return false;
    }
    return true;
}

int parseSettingsText(std::string_view text, Settings& settings) {
    std::size_t at = 0;
    int read = 0;
    for (auto* target : {&settings.intestazione, &settings.stampanteTabulato}) {
        const auto line = nextLine(text, at);
        if (!line) {
            break;
        }
        *target = cp1252ToUtf8(*line);
        ++read;
    }
    return read;
}

std::string settingsText(const Settings& settings) {
    return utf8ToCp1252(oneLine(settings.intestazione)) + "\r\n" +
           utf8ToCp1252(oneLine(settings.stampanteTabulato)) + "\r\n";
}

bool saveSettings(std::string_view programFolder, const Settings& settings, Platform& platform) {
    const auto path = settingsPath(programFolder);
    if (const auto error = replaceFile(path, settingsText(settings))) {
        platform.message(
            errorMessage(classicErrorOf(error, path), "cmdSalva_Click of Form frmImpostazioni"));
        return false;
    }
    return true;
}

} // namespace dvx
