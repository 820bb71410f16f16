/*
 * Reads and writes the archive of draws as fixed-width records: date text, hour text, contest
 * number and number mask as 32-bit integers, then the numerone as one byte. parseArchiveFile walks
 * the whole records in file order. It drops empty ones, counts those storableDraw rejects and
 * feeds the rest to an ArchiveFiller; bytes past the last whole record are only counted.
 * LoadArchivioDVX reads under a busy guard, creates a missing file empty, and reports refused
 * input, errors, trailing bytes and skipped draws through the platform. SaveDVXArchive writes
 * every draw back through replaceFile.
 */
#include "ArchiveFile.h"
#include "BusyGuard.h"

#include "ArchiveFiller.h"
#include "Cp1252.h"
#include "ErrorCodes.h"
#include "FileReplace.h"
#include "Format.h"
#include "LittleEndian.h"
#include "Platform.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace dvx {

namespace {

// Each field's width is the gap to the next offset: date 10 bytes, hour 5, contest 4, numbers 4,
// then the numerone at 23.
constexpr std::size_t kDataOffset = 0;
constexpr std::size_t kOraOffset = 10;
constexpr std::size_t kConcorsoOffset = 15;
constexpr std::size_t kNumeriOffset = 19;
constexpr std::size_t kNumeroneOffset = 23;

// Empty text becomes width zero bytes; any other text is converted to CP1252, then padded with
// spaces or cut to width, so "9:00" fills 5 bytes as "9:00 ".
void appendText(std::string& bytes, const std::string& text, std::size_t width) {
    if (text.empty()) {
        bytes.append(width, '\0');
        return;
    }
    std::string ansi = utf8ToCp1252(text);
    ansi.resize(width, ' ');
    bytes += ansi;
}

std::int32_t readInt32(const char* bytes) {
    return static_cast<std::int32_t>(readLeAt(std::string_view(bytes, 4), 0, 4));
}

std::string readText(const char* bytes, std::size_t width) {
    return cp1252ToUtf8(std::string_view(bytes, width));
}

std::string where(std::string_view procedure) {
    return std::string(procedure) + " of Form frmUpdate";
}

// Creates the missing archive file empty, as the first start does.
[[nodiscard]] std::error_code createEmpty(const std::string& path) {
    // Without O_TRUNC, a file that appeared in the meantime keeps its content.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        return {errno, std::generic_category()};
    }
    ::close(fd);
    return {};
}

} // namespace

// Fields are appended in the order of the offsets readRecord uses.
void appendRecord(std::string& bytes, const Estrazione& draw) {
    appendText(bytes, draw.data, kOraOffset - kDataOffset);
    appendText(bytes, draw.ora, kConcorsoOffset - kOraOffset);
    ByteWriter writer(bytes);
    writer.i32(draw.concorso);
    writer.i32(draw.numeri);
    bytes += static_cast<char>(draw.numerone);
}

Estrazione readRecord(const char* bytes) {
    Estrazione draw;
    draw.data = readText(bytes + kDataOffset, kOraOffset - kDataOffset);
    draw.ora = readText(bytes + kOraOffset, kConcorsoOffset - kOraOffset);
    draw.concorso = readInt32(bytes + kConcorsoOffset);
    draw.numeri = readInt32(bytes + kNumeriOffset);
    draw.numerone = static_cast<std::uint8_t>(bytes[kNumeroneOffset]);
    return draw;
}

ArchiveFileRead readArchiveFile(const std::string& path) {
    std::string bytes;
    // The size limit refuses the file before parsing, and the returned read holds only the error.
    if (const auto error = readWholeFile(path, bytes, kArchiveFileMaxSize)) {
        ArchiveFileRead read;
        read.error = error;
        return read;
    }
    return parseArchiveFile(bytes);
}

bool storableDraw(const Estrazione& draw) {
    return holdsValidDraw(draw) && draw.numerone >= 1;
}

ArchiveFileRead parseArchiveFile(std::string_view bytes) {
    ArchiveFileRead read;
    // A tail shorter than a record is counted here and never parsed.
    read.trailingBytes = bytes.size() % kRecordSize;
    const std::size_t whole = bytes.size() - read.trailingBytes;
    ArchiveFiller filler;
    for (std::size_t at = 0; at < whole; at += kRecordSize) {
        const auto draw = readRecord(bytes.data() + at);
        // Empty records are dropped without being counted as skipped.
        if (draw.empty()) {
            continue;
        }
        if (storableDraw(draw)) {
            filler.append(draw);
        } else {
            ++read.skipped;
        }
    }
    read.archivio = std::move(filler).finish();
    return read;
}

std::string skippedDrawsMessage(int skipped) {
    return "Estrazioni non valide ignorate:" + signedText(skipped);
}

std::string trailingBytesMessage(std::string_view path, std::size_t bytes) {
    return std::string(path) + ": ignorati gli ultimi " + std::to_string(bytes) +
           " byte (meno di una estrazione)";
}

bool LoadArchivioDVX(const std::string& path, Archivio& archivio, Platform& platform) {
    ArchiveFileRead read;
    {
        // The braces end the busy guard before any message is shown.
        BusyGuard busy(platform);
        read = readArchiveFile(path);
        // A missing file is created empty; if that succeeds the error is cleared, and the load
        // succeeds with an empty archive.
        if (read.error == std::errc::no_such_file_or_directory) {
            read.error = createEmpty(path);
        }
    }
    if (isRefusedInput(read.error)) {
        // No archive of this game is that large, and a pipe or a device is
        // none: start afresh, leave the file alone and say which it is.
        archivio = Archivio{};
        platform.message(refusedInputMessage(path, read.error), {}, Icon::Exclamation);
        return false;
    }
    // On any other error the caller's archive is left unchanged.
    if (read.error) {
        platform.message(
            errorMessageWithPath(writeErrorOf(read.error), path, where("LoadArchivioDVX")));
        return false;
    }
    // These only warn; the readable draws still load.
    if (read.trailingBytes > 0) {
        platform.message(trailingBytesMessage(path, read.trailingBytes), "", Icon::Exclamation);
    }
    if (read.skipped > 0) {
        platform.message(skippedDrawsMessage(read.skipped), "", Icon::Exclamation);
    }
    archivio = std::move(read.archivio);
    return true;
}

std::string archiveBytes(const Archivio& archivio) {
    std::string bytes;
    bytes.reserve(kRecordSize * static_cast<std::size_t>(archivio.upperBound()));
    // Records are written from index 1 up to upperBound, the same 1-based order parseArchiveFile
    // loaded them in.
    for (int i = 1; i <= archivio.upperBound(); ++i) {
        appendRecord(bytes, archivio[i]);
    }
    return bytes;
}

bool SaveDVXArchive(const std::string& path, const Archivio& archivio, Platform& platform) {
    std::error_code ec;
    {
        BusyGuard busy(platform);
        ec = replaceFile(path, archiveBytes(archivio));
    }
    // The message comes after the guard's scope, once the busy state has ended.
    if (ec) {
        platform.message(errorMessageWithPath(writeErrorOf(ec), path, where("SaveDVXArchive")));
        return false;
    }
    return true;
}

} // namespace dvx
