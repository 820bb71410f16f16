/*
 * Writes the archive check grid as CSV text: the header, then every row, each cell passed through
 * csvCell and followed by ";", each line ended by CR LF. exportTocsv derives the path from the
 * program folder and the system's file name, creates the folder, writes under the busy guard, then
 * opens the file or says where it was saved.
 */
#include "CheckCsv.h"
#include "BusyGuard.h"
#include "ProgramPaths.h"

#include "DrawTexts.h"
#include "ErrorCodes.h"
#include "FileCommands.h"
#include "FileReplace.h"
#include "Platform.h"

namespace dvx {

namespace {

// The procedure name shown in the error message.
constexpr std::string_view kExportProcedure = "exportTocsv of Form frmSpoglioEstrazioni";

void appendLine(std::string& text, const GridRow& cells) {
    for (const auto& cell : cells) {
        text += csvCell(cell);
        text += ';';
    }
    text += "\r\n";
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace

std::string archiveCheckCsv(const std::vector<ArchiveCheckRow>& rows) {
    std::string text;
    appendLine(text, archiveCheckHeader());
    for (const auto& row : rows) {
        appendLine(text, archiveCheckCells(row));
    }
    return text;
}

std::error_code writeArchiveCheckCsv(const std::filesystem::path& path,
                                     const std::vector<ArchiveCheckRow>& rows) {
    return replaceFile(path, archiveCheckCsv(rows));
}

std::string archiveCheckCsvPath(std::string_view programFolder, std::string_view fileName) {
    // For example, a panel text "abc.dvx" gives "abc.csv" in the program's csv folder.
    return ProgramPaths(programFolder).csv(replaceAll(fileNamePanel(fileName), ".dvx", ".csv"));
}

bool exportTocsv(const std::vector<ArchiveCheckRow>& rows, std::string_view programFolder,
                 std::string_view fileName, Platform& platform) {
    const std::filesystem::path path = archiveCheckCsvPath(programFolder, fileName);
    std::error_code error;
    {
        // The guard ends before any message, so no message is shown under the busy cursor.
        const BusyGuard busy(platform);
        // The error_code overload does not throw, and a folder that already exists is no error.
        std::filesystem::create_directories(path.parent_path(), error);
        if (!error) {
            error = writeArchiveCheckCsv(path, rows);
        }
    }
    if (error) {
        // On failure, nothing is opened and false is returned.
        platform.message(errorMessage(classicErrorOf(error, path), kExportProcedure));
        return false;
    }
    // Without a program for CSV files the user still learns where it is.
    if (!platform.openExternal(path.string())) {
        platform.message(std::string(kCsvSavedText) + path.string(), kSpoglioEstrazioniCaption,
                         Icon::Information);
    }
    return true;
}

} // namespace dvx
