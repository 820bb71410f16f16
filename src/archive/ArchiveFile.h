#pragma once
// The archive file: a plain sequence of 24-byte little-endian records, one
// per draw, in archive order (no header, no count, no trailer).

#include "Archivio.h"
#include "ErrorCodes.h"

#include <string>
#include <string_view>

namespace dvx {

class Platform;

inline constexpr std::size_t kRecordSize = 24;
// Over a century of hourly draws; an archive file or a reply holding more is
// no archive of this game.
inline constexpr int kMaxArchiveDraws = 1'000'000;
inline constexpr std::size_t kArchiveFileMaxSize = kRecordSize * kMaxArchiveDraws;

// Appends the record's 24 bytes: Data (10), Ora (5), Concorso (4), Numeri (4),
// Numerone (1). Texts go out in Windows-1252, blank-padded; an empty text is
// written as zero bytes.
void appendRecord(std::string& bytes, const Estrazione& draw);
// The record stored in the 24 bytes at bytes.
Estrazione readRecord(const char* bytes);

// Whether the archive takes the draw: ten numbers 1..20 and a Numerone
// 1..20. Date and hour are the server's texts, kept as they came: whatever
// writes them where a byte could do harm (a CSV file, a list) makes it
// harmless there.
bool storableDraw(const Estrazione& draw);

// An archive file as read, before anything is shown.
struct [[nodiscard]] ArchiveFileRead {
    std::error_code error;         // could not be read (or larger than kArchiveFileMaxSize)
    Archivio archivio;             // the records that hold a valid draw, in file order
    int skipped = 0;               // records skipped as damaged (Numeri 0 is no damage)
    std::size_t trailingBytes = 0; // bytes after the last whole record, ignored

    bool ok() const { return !error; }
};

// Reads the whole file. A record with Numeri 0 is an empty slot and is
// dropped; one that is not a storableDraw is damaged: it is skipped and
// counted, so that neither the check nor the statistics ever see it. A piece
// shorter than a record at the end (a save cut short, a stray byte) is no
// draw: it is ignored and counted in trailingBytes, and the whole records load.
ArchiveFileRead readArchiveFile(const std::string& path);
ArchiveFileRead parseArchiveFile(std::string_view bytes);

// "Estrazioni non valide ignorate: 3"
std::string skippedDrawsMessage(int skipped);

// "<path>: ignorati gli ultimi 5 byte (meno di una estrazione)"
std::string trailingBytesMessage(std::string_view path, std::size_t bytes);

// Fills a fresh archive from the file (readArchiveFile) and swaps it in;
// damaged records are reported in one message naming how many, a trailing
// piece shorter than a record in one naming the file. A missing
// file is created empty, giving an archive of one empty record. A file larger
// than any archive, or a pipe or device in its place, gives an empty archive
// and refusedInputMessage; the file stays until the next update replaces it. On another error the
// archive is left as it was, the error message is shown and false returned.
bool LoadArchivioDVX(const std::string& path, Archivio& archivio, Platform& platform);

// The file image of the archive: every record, empty ones included.
std::string archiveBytes(const Archivio& archivio);

// Writes every record of the archive, empty ones included, through a
// temporary file renamed over path, so that a failed save keeps the previous
// file. On an error shows the message and returns false.
bool SaveDVXArchive(const std::string& path, const Archivio& archivio, Platform& platform);

} // namespace dvx
