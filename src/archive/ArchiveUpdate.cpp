/*
 * Carries one archive update from a finished download to a saved archive. readAndSave checks the
 * download result, reads the reply file whole, parses it with LoadArchivioTMP and, once every
 * check has passed, moves the parsed archive into the caller's and saves it. updateArchive
 * downloads first, while finishUpdate starts from a result already at hand. Both run the same
 * steps inside guarded, which turns a thrown std::exception into the update's own message and
 * UpdateOutcome::Failed. Every early return in readAndSave leaves the caller's archive untouched.
 */
#include "ArchiveUpdate.h"

#include "ArchiveFile.h"
#include "DownloadFile.h"
#include "DownloadReader.h"
#include "Downloader.h"
#include "ErrorCodes.h"
#include "FileReplace.h"
#include "Format.h"
#include "Platform.h"

#include <exception>
#include <new>

namespace dvx {

namespace {

// The reader's name in the error messages for both the file read and the parse.
constexpr std::string_view kReaderWhere = "LoadArchivioTMP of Form frmUpdate";

// The error number and description, with source as the classic source text and a fixed procedure
// name.
std::string unexpectedErrorMessage(const ClassicError& error, std::string_view source) {
    return "Error " + std::to_string(error.number) + " (" + error.description + ") " +
           "\r\nlast DLL ( 0 ) source ( " + std::string(source) + " ) " +
           "\r\nin procedure cmdUpdate_Click of Form frmUpdate";
}

UpdateOutcome readAndSave(Archivio& archivio, const UpdateRequest& request,
                          const DownloadResult& result, Platform& platform) {
    // Checked before downloadSucceeded, so a stopped download returns without any message.
    if (result.status == DownloadResult::Status::Cancelled) {
        return UpdateOutcome::Cancelled;
    }
    if (!downloadSucceeded(result, platform)) {
        platform.message(kDownloadFailedText, request.caption, Icon::Critical);
        return UpdateOutcome::DownloadFailed;
    }
    std::string text;
    // At most kMaxReplySize bytes are read. A read error is shown with the download path, followed
    // by the archive-kept notice.
    if (const auto ec = readWholeFile(request.downloadPath, text, kMaxReplySize)) {
        platform.message(
            errorMessageWithPath(classicErrorOf(ec), request.downloadPath, kReaderWhere));
        platform.message(kArchiveKeptText, request.caption, Icon::Exclamation);
        return UpdateOutcome::NothingRead;
    }
    // Without an end mark, a last line with no line end is refused before parsing, since a cut
    // line could still parse as a draw.
    if (!replyComplete(text, result.endMarked)) {
        platform.message(kIncompleteText, request.caption, Icon::Exclamation);
        return UpdateOutcome::NothingRead;
    }
    auto read = LoadArchivioTMP(text);
    // A refused line stops the whole update, even though read.archivio holds the draws before it,
    // so a partly read reply never replaces the archive.
    if (read.error) {
        // The classic message alone would not tell which line is wrong.
        platform.message(errorMessage(*read.error, kReaderWhere) + "\r\n" + refusedLineText(read));
        platform.message(kArchiveKeptText, request.caption, Icon::Exclamation);
        return UpdateOutcome::NothingRead;
    }
    if (read.accepted == 0) {
        platform.message(kNoDrawsText, request.caption, Icon::Exclamation);
        return UpdateOutcome::NothingRead;
    }
    const int held = archivio.drawCount();
    // Only a smaller reply asks; an equal or larger one replaces the archive at once. For example,
    // 900 downloaded against 1000 held asks, and any answer but Yes (No is the default) returns
    // Kept.
    if (read.accepted < held &&
        platform.message(shrinkQuestion(read.accepted, held), request.caption, Icon::Question,
                         Buttons::YesNoDefaultNo) != Answer::Yes) {
        return UpdateOutcome::Kept;
    }
    // Moved in before the save, so SaveFailed leaves the memory updated while the file keeps its
    // previous content.
    archivio = std::move(read.archivio);
    return SaveDVXArchive(request.archivePath, archivio, platform) ? UpdateOutcome::Updated
                                                                   : UpdateOutcome::SaveFailed;
}

// Runs the update's steps; an unexpected error is shown with the update's
// own message and changes nothing.
template <class Steps>
UpdateOutcome guarded(const UpdateRequest& request, Platform& platform, Steps steps) {
    // std::bad_alloc becomes error 7 and any other std::exception an invalid call; exceptions of
    // other types are not caught here.
    ClassicError error;
    try {
        return steps();
    } catch (const std::bad_alloc&) {
        error = {7, "Out of memory"};
    } catch (const std::exception&) {
        error = classicError(kErrInvalidCall);
    }
    platform.message(unexpectedErrorMessage(error, request.programTitle));
    return UpdateOutcome::Failed;
}

} // namespace

std::string frmUpdateCaption(std::string_view programTitle) {
    return " Archivio Estrazioni - " + std::string(programTitle);
}

std::string shrinkQuestion(int downloaded, int held) {
    return "Il file scaricato contiene" + signedText(downloaded) + " estrazioni, meno delle" +
           signedText(held) +
           " presenti in archivio.\r\nSostituire l'archivio con quello scaricato?";
}

UpdateOutcome updateArchive(Archivio& archivio, const UpdateRequest& request,
                            Downloader& downloader, Platform& platform) {
    // The download runs inside the guard, so a throw from the downloader also gets the update's
    // message.
    return guarded(request, platform, [&] {
        const auto result = downloader.download(request.url, request.downloadPath);
        return readAndSave(archivio, request, result, platform);
    });
}

UpdateOutcome finishUpdate(Archivio& archivio, const UpdateRequest& request,
                           const DownloadResult& result, Platform& platform) {
    return guarded(request, platform,
                   [&] { return readAndSave(archivio, request, result, platform); });
}

} // namespace dvx
