#pragma once
// Reading the draws the server sends: one draw per line, 14 fields split at
// "|": date, hour, the ten numbers in any order, the Numerone, the draw number.

#include "ArchiveFile.h"
#include "Archivio.h"
#include "ErrorCodes.h"

#include <optional>
#include <string>
#include <string_view>

namespace dvx {

struct [[nodiscard]] DownloadRead {
    // The accepted draws in line order, exactly as many records as draws
    // (one empty record when none was accepted).
    Archivio archivio;
    int accepted = 0;
    // Set when a 14-field line could not be read; reading stopped there and
    // archivio holds the draws before it.
    std::optional<ClassicError> error;
    int errorLine = 0;       // 1-based line of the error
    std::string errorReason; // what is wrong with that line ("il numero 21 è fuori da 1..20")
};

// Lines end with CR LF or a lone CR (a lone LF does not end a line). Lines
// without exactly 14 fields are skipped. Number fields may carry surrounding
// blanks; a field that is not a number is a type mismatch, one out of its
// type's range an overflow, and a draw whose numbers are not ten different
// numbers 1..20 with a Numerone 1..20 an invalid argument. Date and hour keep
// the server's text, whatever its characters, cut or blank-padded to 10 and 5
// characters (text is Windows-1252). The last line counts even without its
// line end. At most kMaxArchiveDraws draws are taken; one more is an overflow.
DownloadRead LoadArchivioTMP(std::string_view text);

// "Riga 12: il numero 21 è fuori da 1..20": the line that stopped the reading.
std::string refusedLineText(const DownloadRead& read);

// Whether a reply came whole. When the server marked where its body ends
// (an announced length, reached), it did, whatever its last line; otherwise
// only when its last line is ended (CR LF or a lone CR), as a transfer cut
// inside a line may still look like a finished one.
bool replyComplete(std::string_view text, bool endMarked);

} // namespace dvx
