/*
 * Maps operating-system and filesystem errors to the classic numbered runtime errors and builds
 * the message texts that quote them. classicErrorOf routes an error_code through one errno switch.
 * The path overload turns a missing file into a missing folder when the folder is absent, and
 * writeErrorOf reports any missing entry as a missing folder. quotedLine makes a file excerpt fit
 * one line of such a message.
 */
#include "ErrorCodes.h"

#include <cerrno>

namespace dvx {

ClassicError classicError(int number) {
    struct Entry {
        int number;
        const char* description;
    };
    // A number not in this table keeps its number but gets the generic application-defined
    // description.
    static constexpr Entry kTable[] = {
        {kErrInvalidCall, "Invalid procedure call or argument"},
        {kErrOverflow, "Overflow"},
        {kErrOutOfMemory, "Out of memory"},
        {kErrSubscript, "Subscript out of range"},
        {kErrTypeMismatch, "Type mismatch"},
        {kErrFileNotFound, "File not found"},
        {kErrBadRecordLength, "Bad record length"},
        {kErrDiskFull, "Disk full"},
        {kErrInputPastEnd, "Input past end of file"},
        {kErrPermissionDenied, "Permission denied"},
        {kErrPathFileAccess, "Path/File access error"},
        {kErrPathNotFound, "Path not found"},
    };
    for (const auto& e : kTable) {
        if (e.number == number) {
            return {number, e.description};
        }
    }
    return {number, "Application-defined or object-defined error"};
}

ClassicError classicErrorOfErrno(int errnoValue) {
    // EACCES, EPERM, EROFS and ETXTBSY all become 70; any errno not listed here becomes 75.
    switch (errnoValue) {
    case ENOENT:
        return classicError(kErrFileNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return classicError(kErrPermissionDenied);
    case ENOTDIR:
        return classicError(kErrPathNotFound);
    case EOVERFLOW:
        return classicError(kErrOverflow);
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return classicError(kErrDiskFull);
    default:
        return classicError(kErrPathFileAccess);
    }
}

ClassicError classicErrorOf(std::error_code ec) {
    // On POSIX both categories carry errno values; any other category is tried through its generic
    // equivalent before falling back to 75.
    if (ec.category() == std::generic_category() || ec.category() == std::system_category()) {
        return classicErrorOfErrno(ec.value());
    }
    const auto generic = ec.default_error_condition();
    if (generic.category() == std::generic_category()) {
        return classicErrorOfErrno(generic.value());
    }
    return classicError(kErrPathFileAccess);
}

ClassicError classicErrorOf(std::error_code ec, const std::filesystem::path& path) {
    auto error = classicErrorOf(ec);
    if (error.number == kErrFileNotFound) {
        std::error_code ignored;
        const auto folder = path.parent_path();
        // A 53 becomes 76 only when the parent is not a directory; a bare file name has an empty
        // parent and keeps 53.
        if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
            return classicError(kErrPathNotFound);
        }
    }
    return error;
}

ClassicError writeErrorOf(std::error_code ec) {
    // A missing entry during a write becomes 76 directly, without looking at the folder.
    if (ec == std::errc::no_such_file_or_directory) {
        return classicError(kErrPathNotFound);
    }
    return classicErrorOf(ec);
}

std::string errorMessage(const ClassicError& error, std::string_view where) {
    return "Error " + std::to_string(error.number) + " (" + error.description + ") in procedure " +
           std::string(where);
}

std::string errorMessageWithPath(const ClassicError& error, std::string_view path,
                                 std::string_view where) {
    // Only 75 and 76 get the path: 76 with /x/y.txt gives "Error 76 (Path not found --> /x/y.txt)
    // in procedure ...".
    if (error.number != kErrPathFileAccess && error.number != kErrPathNotFound) {
        return errorMessage(error, where);
    }
    return "Error " + std::to_string(error.number) + " (" + error.description + " --> " +
           std::string(path) + ") in procedure " + std::string(where);
}

std::string quotedLine(std::string_view line) {
    constexpr std::size_t kQuotedLength = 80;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < line.size() && i < kQuotedLength; ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        // Hex is upper case, so a newline shows as \x0A; escaping the backslash keeps a literal
        // "\x0A" in the file distinguishable from an escaped byte.
        if (c < 0x20 || c == 0x7F || c == '\\') {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    // The cut counts source bytes, so 80 escaped bytes can expand to 320 characters before the
    // "...".
    if (line.size() > kQuotedLength) {
        out += "...";
    }
    return out;
}

} // namespace dvx
