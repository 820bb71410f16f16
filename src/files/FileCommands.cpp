/*
 * Carries out the File menu commands on the system: open, save, save as, import and export of
 * column text. Each command takes a name from a Platform dialog and reads or writes through the
 * file layer inside a BusyGuard. It reports problems with platform.message and returns a
 * FileCommandResult telling the main window what to redraw. state.fileName and
 * FileSession.askNameOnSave are the state shared between commands. They change only after a write
 * or read succeeds, so a failed command leaves the current name as it was.
 */
#include "FileCommands.h"
#include "BusyGuard.h"
#include "ProgramPaths.h"

#include "Cp1252.h"
#include "ErrorCodes.h"
#include "FileReplace.h"
#include "Format.h"
#include "Platform.h"
#include "SystemFileIO.h"

#include <filesystem>

namespace dvx {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kOpenProcedure = "menuapri_Click of Form frmMAIN";
constexpr std::string_view kSaveProcedure = "menusalva_Click of Form frmMAIN";
constexpr std::string_view kSaveAsProcedure = "menusalvacome_Click of Form frmMAIN";
constexpr std::string_view kImportProcedure = "ImportaColonneTxt of Modulo corpo ";
constexpr std::string_view kExportProcedure = "SalvaColonneTxt of Modulo corpo";

// Turns the error code into the classic error for that path and names the procedure it is shown
// under.
void showFileError(Platform& platform, std::error_code ec, const fs::path& path,
                   std::string_view procedure) {
    platform.message(errorMessage(classicErrorOf(ec, path), procedure));
}

// A failed write says where it failed: the user may have chosen the folder
// long ago, or not at all (Salva of the initial name).
void showWriteError(Platform& platform, std::error_code ec, const fs::path& path,
                    std::string_view procedure) {
    // Appends the full target path to the description, because the folder may not be one the user
    // picked.
    auto error = classicErrorOf(ec, path);
    error.description += " --> " + path.string();
    platform.message(errorMessage(error, procedure));
}

// Fills what the window needs after the whole system changed: developed state, menu check marks
// and the new file name panel.
FileCommandResult shownAfterReplace(const SystemState& state, const std::string& path) {
    FileCommandResult result;
    result.systemReplaced = true;
    result.developed = state.developed();
    result.checks = menuChecksOf(state);
    result.panel1 = fileNamePanel(path);
    return result;
}

// Writes the system to path; on success path becomes the current name.
FileCommandResult writeTo(SystemState& state, FileSession& session, Platform& platform,
                          const std::string& path, std::string_view procedure) {
    std::error_code ec;
    {
        // The guard's scope ends before any message is shown.
        BusyGuard busy(platform);
        ec = saveSystemFile(path, state);
    }
    if (ec) {
        showWriteError(platform, ec, path, procedure);
        // An empty result leaves panel1 unset and the system shown as it was; the file name is not
        // changed.
        return {};
    }
    // Only a successful write makes path the current name and lets the next Salva write there
    // without asking.
    state.fileName = path;
    session.askNameOnSave = false;
    FileCommandResult result;
    result.panel1 = fileNamePanel(path);
    return result;
}

// Why a file of a known version is refused.
std::string_view faultText(SystemFileFault fault) {
    switch (fault) {
    // None has no text, and UnknownTag is reported by openSystemFile with its own message before
    // faultText is reached.
    case SystemFileFault::None:
    case SystemFileFault::UnknownTag:
        break;
    case SystemFileFault::Truncated:
        return "il file termina prima del previsto";
    case SystemFileFault::TooManyNumbers:
        return "più di 20 numeri in gioco";
    case SystemFileFault::BadNumberInPlay:
        return "un numero in gioco fuori da 1..20 o ripetuto";
    case SystemFileFault::BadConditions:
        return "un numero fisso o il livello di riduzione fuori dai limiti";
    case SystemFileFault::TooManyColumns:
        return "numero di colonne fuori da 0..185000";
    case SystemFileFault::ColumnsPastEnd:
        return "il file contiene meno colonne di quante ne dichiara";
    case SystemFileFault::BadColumnNumber:
        return "una colonna con un numero fuori da 1..20 o ripetuto";
    case SystemFileFault::TooManyFilters:
        return "più di 100 colonne filtro";
    }
    return "";
}

// Where Salva writes: the current file; a bare name (the initial
// "nuovo.dvx") goes into the "sistemi" folder.
fs::path plainSaveTarget(const SystemState& state, std::string_view programFolder) {
    // An empty name falls back to "nuovo.dvx". Example: "nuovo.dvx" has no parent, so it becomes
    // the systems folder joined with "nuovo.dvx", while a name that already has a folder is kept
    // as it is.
    const fs::path name(state.fileName.empty() ? std::string(kInitialFileName) : state.fileName);
    return name.has_parent_path() ? name : ProgramPaths(programFolder).systems() / name;
}

// The columns of the system file at path; none when there is no readable one.
std::int32_t columnsHeldBy(const fs::path& path) {
    std::error_code ec;
    // A missing, unreadable or refused file counts as holding no columns, so saveBeforeReplacing
    // then has nothing to protect.
    if (!fs::exists(path, ec)) {
        return 0;
    }
    const auto read = readSystemFile(path, ec);
    return ec || !read.ok() ? 0 : read.content.sistema.columnCount;
}

} // namespace

MenuChecks menuChecksOf(const SystemState& state) {
    const auto& c = state.condizioni;
    MenuChecks checks;
    // Any filter column at all checks the Colonna Filtro menu.
    checks.colonnaFiltro = state.filtri.count >= 1;
    checks.consecutivi = state.consecutivi.on != 0;
    checks.fisse = c.fisseOn != 0;
    checks.pariDispari = c.pariDispariOn != 0;
    checks.somma = c.sommaOn != 0;
    checks.ridotto = c.ridottoOn != 0;
    return checks;
}

std::string fileNamePanel(std::string_view fileName) {
    // Example: "C:/Sistemi/Prova.DVX" gives "prova.dvx", assuming toLower lowers ASCII letters.
    return toLower(fs::path(fileName).filename().string());
}

std::string exportFileName(std::string_view panelText) {
    std::string name(panelText);
    constexpr std::string_view from = ".dvx";
    constexpr std::string_view to = ".txt";
    // The match is case-sensitive, which works because the panel text is already lower case.
    // Searching on from after the inserted text keeps going through the rest of the name. Example:
    // "a.dvx.dvx" gives "a.txt.txt".
    for (auto pos = name.find(from); pos != std::string::npos; pos = name.find(from, pos)) {
        name.replace(pos, from.size(), to);
        pos += to.size();
    }
    return name;
}

FileCommandResult openSystem(SystemState& state, FileSession& session, Platform& platform,
                             std::string_view programFolder) {
    const auto path = platform.openFileName(ProgramPaths(programFolder).systems(), kSystemFilter);
    // A dismissed dialog or an empty name does nothing.
    if (!path || path->empty()) {
        return {};
    }
    return openSystemFile(state, session, platform, *path);
}

FileCommandResult openSystemFile(SystemState& state, FileSession& session, Platform& platform,
                                 const std::string& path) {
    std::error_code ec;
    SystemFileRead read;
    {
        BusyGuard busy(platform);
        // The file is read into a separate value, so the current system is changed only once every
        // check below has passed.
        read = readSystemFile(path, ec);
    }
    // The checks run in order: refused input such as too large or not a regular file, then other
    // read errors, then an unknown tag, then a known version with a fault. Each check ends the
    // command.
    if (isRefusedInput(ec)) {
        platform.message(refusedInputMessage(path, ec), kErrorTitle, Icon::Critical);
        return {};
    }
    if (ec) {
        showFileError(platform, ec, path, kOpenProcedure);
        return {};
    }
    if (read.fault == SystemFileFault::UnknownTag) {
        platform.message(kUnreadableFile, kErrorTitle, Icon::Critical);
        return {};
    }
    // A file of a known version that is damaged: say what is wrong with it.
    if (!read.ok()) {
        platform.message("Il file [" + fs::path(path).filename().string() +
                             "] non puo' essere letto: " + std::string(faultText(read.fault)),
                         kErrorTitle, Icon::Critical);
        return {};
    }
    // The identifier's payload size is unknown, so what follows is guesswork:
    // one message says so, instead of one for every word of the tail.
    if (!read.unknownIds.empty()) {
        // Only the first unknown identifier is named, and the load still goes ahead.
        platform.message("Condizione non riconosciuta\r\nID : " +
                             std::to_string(read.unknownIds.front()),
                         kErrorTitle, Icon::Critical);
    }
    // The content replaces the system before the name is set, and the result is built from the new
    // state.
    applySystemFile(read.content, state);
    state.fileName = path;
    session.askNameOnSave = false;
    return shownAfterReplace(state, path);
}

FileCommandResult saveSystem(SystemState& state, FileSession& session, Platform& platform,
                             std::string_view programFolder) {
    // After an import or Cancella Sistema the current name points at another file, so Salva
    // becomes Salva come.
    if (session.askNameOnSave) {
        return saveSystemAs(state, session, platform, programFolder);
    }
    const auto target = plainSaveTarget(state, programFolder);
    std::error_code ec;
    // Creates the systems folder on the first save of the initial name. An existing folder is not
    // an error.
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        showWriteError(platform, ec, target, kSaveProcedure);
        return {};
    }
    return writeTo(state, session, platform, target.string(), kSaveProcedure);
}

FileCommandResult saveBeforeReplacing(SystemState& state, FileSession& session, Platform& platform,
                                      std::string_view programFolder) {
    // Example: the system holds 0 columns after a discard and the file Salva would write holds
    // 500; since 0 < 500 the user is asked for a new name. A system whose name would be asked for
    // anyway goes to saveSystem, which asks it.
    if (!session.askNameOnSave &&
        state.sistema.columnCount < columnsHeldBy(plainSaveTarget(state, programFolder))) {
        return saveSystemAs(state, session, platform, programFolder);
    }
    return saveSystem(state, session, platform, programFolder);
}

FileCommandResult saveSystemAs(SystemState& state, FileSession& session, Platform& platform,
                               std::string_view programFolder) {
    // The dialog opens in the systems folder with an empty suggested name.
    const auto path =
        platform.saveFileName(ProgramPaths(programFolder).systems(), kSystemFilter, "");
    if (!path || path->empty()) {
        return {};
    }
    return writeTo(state, session, platform, *path, kSaveAsProcedure);
}

FileCommandResult importColumns(SystemState& state, FileSession& session, Platform& platform,
                                std::string_view programFolder) {
    const auto path = platform.openFileName(ProgramPaths(programFolder).texts(), kTextFilter);
    // Only a dismissed dialog is caught here; an empty name is caught by ImportaColonneTxt.
    if (!path) {
        return {};
    }
    return ImportaColonneTxt(state, session, platform, *path);
}

FileCommandResult ImportaColonneTxt(SystemState& state, FileSession& session, Platform& platform,
                                    const std::string& path) {
    if (path.empty()) {
        return {};
    }
    ColumnTextRead read;
    {
        BusyGuard busy(platform);
        read = readColumnTextFile(path);
    }
    if (isRefusedInput(read.fileError)) {
        platform.message(refusedInputMessage(path, read.fileError), kErrorTitle, Icon::Critical);
        return {};
    }
    // A refused file shows the classic error and then the offending line, converted from CP1252
    // for display.
    if (!read.ok) {
        platform.message(errorMessage(read.error, kImportProcedure) + "\r\nRiga [" +
                         cp1252ToUtf8(quotedLine(read.line)) + "]");
        return {};
    }
    applyColumnImport(read.columns, state);
    state.fileName = path;
    // The current name is now the text file's, so the next Salva must ask for a name rather than
    // write a system over it.
    session.askNameOnSave = true;
    auto result = shownAfterReplace(state, path);
    // This picture replaces the default so an import with no columns shows a cost of 0.00.
    result.costPicture = "€ ###,###,##0.00";
    return result;
}

void SalvaColonneTxt(const SystemState& state, Platform& platform, std::string_view programFolder) {
    // An export of nothing would replace a file of columns by an empty one.
    if (state.sistema.columnCount <= 0) {
        platform.message(kNothingToExport, kAttentionTitle, Icon::Exclamation);
        return;
    }
    // Example: fileName "C:/s/Prova.dvx" gives panel "prova.dvx" and export name "prova.txt" in
    // the txt folder.
    const std::string name = exportFileName(fileNamePanel(state.fileName));
    const fs::path folder = ProgramPaths(programFolder).texts();
    const fs::path target = folder / name;
    std::error_code ec;
    {
        BusyGuard busy(platform);
        fs::create_directories(folder, ec);
        // The write is skipped when the folder could not be made, so ec holds whichever step
        // failed first.
        if (!ec) {
            ec = writeColumnText(target, state.colonne, state.sistema.columnCount);
        }
    }
    if (ec) {
        showWriteError(platform, ec, target, kExportProcedure);
        return;
    }
    platform.message("Esportazione file [" + name + "] avvenuta con successo", "",
                     Icon::Information);
}

} // namespace dvx
