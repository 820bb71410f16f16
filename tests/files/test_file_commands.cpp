/*
 * Tests the file commands that open, save, save as, import columns from text and export them to
 * text, all inside a ScratchFolder. A RecordingPlatform supplies the chosen file names and records
 * the dialogs asked for, the messages and the busy depth. The FileCommands fixture builds a
 * developed system of 1..11 with one column, and snapshot() gathers everything a command may
 * change, so a failed command can be shown to leave it intact. SystemImage and Bytes build file
 * contents field by field, and OpenRefused spoils one field per case. FileSession carries across
 * commands whether the next save must ask for a name.
 */
#include "FileBytes.h"
#include "FileCommands.h"
#include "RecordingPlatform.h"
#include "ScratchFolder.h"
#include "SystemFile.h"
#include "SystemOps.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <sys/resource.h>

namespace dvx {
namespace {

namespace fs = std::filesystem;
using test::RecordingPlatform;
using test::ScratchFolder;
using test::SystemImage;

// Two columns with CRLF line ends. Because the second ends in 12, an import of this text puts 12
// numbers in play.
constexpr const char* kColumnsText = "01 02 03 04 05 06 07 08 09 10\r\n"
                                     "03 04 05 06 07 08 09 10 11 12\r\n";

class FileCommands : public ::testing::Test {
protected:
    FileCommands() {
        // A developed system of 1..11 with a Numerone and a condition.
        for (int n = 1; n <= 11; ++n) {
            // All eleven numbers are selected before rebuildNumbersInPlay runs over the selection.
            selectNumber(state, n, true);
        }
        rebuildNumbersInPlay(state);
        state.numerone = 9;
        state.pricePerColumn = 2.0f;
        state.condizioni.sommaOn = kTrue;
        state.condizioni.somma = {70, 90};
        state.sistema.columnCount = 1;
        state.sistema.typeText = "Integrale";
        // The one column is 1..9 and 11, and the export test expects exactly this line back.
        const std::uint8_t row[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
        std::copy(row, row + 10, state.colonne.row(1));
        state.developedMark = kDeveloped;
        state.fileName = "nuovo.dvx";
    }

    // Everything of the system a file command might change.
    std::string snapshot() const {
        // The file bytes and the four values outside them are joined with "|", so one string
        // comparison covers them all.
        return systemFileBytes(state) + "|" + state.fileName + "|" +
               std::to_string(state.numerone) + "|" + std::to_string(state.developedMark) + "|" +
               std::to_string(state.sistema.countInPlay);
    }

    // Builds a path under the scratch folder by plain concatenation with the folder string.
    std::string folder(const char* name) const { return scratch.folder() + name; }

    ScratchFolder scratch;
    RecordingPlatform platform;
    // The session persists across the commands of one test, so the state left by an import is seen
    // by the saves that follow it.
    FileSession session;
    SystemState state;
};

TEST_F(FileCommands, OpenReplacesTheSystemAndReportsWhatToShow) {
    SystemImage image;
    image.type = "Condizionato";
    image.block[2] = image.block[3] = '\xFF'; // sum switch
    // The tail has the layout filterEntries(1) builds: a leading value, one 14-byte entry and a
    // closing value.
    image.tail = test::Bytes().i32(12345).i32(1).i32(0x3FF).i32(0x7).i16(-1).i32(100).str();
    const auto path = scratch.write("sistemi/Prova.DVX", image.bytes());
    platform.fileNames.push_back(path);

    // openSystem asks for a file in <scratch>/sistemi filtered to .dvx files, reads it, and
    // reports which check boxes and panel text to show.
    const auto result = openSystem(state, session, platform, scratch.folder());

    EXPECT_EQ(platform.fileRequests,
              std::vector<std::string>{"open " + folder("sistemi") +
                                       "|Sistemi Decaventrix (*.dvx)|*.dvx"});
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(platform.busyDepth, 0);
    EXPECT_TRUE(result.systemReplaced);
    EXPECT_TRUE(result.developed);
    EXPECT_TRUE(result.checks.somma);
    EXPECT_TRUE(result.checks.colonnaFiltro);
    EXPECT_FALSE(result.checks.pariDispari || result.checks.fisse || result.checks.ridotto ||
                 result.checks.consecutivi);
    // The panel shows the bare file name lowercased ("Prova.DVX" becomes "prova.dvx"), while
    // fileName keeps the full path as it was chosen.
    EXPECT_EQ(result.panel1, "prova.dvx");
    EXPECT_EQ(state.fileName, path);
    // Opening clears the Numerone and takes the numbers in play and the columns from the file.
    EXPECT_EQ(state.numerone, 0);
    EXPECT_EQ(state.sistema.countInPlay, 12);
    EXPECT_TRUE(state.selected[11]);
    EXPECT_EQ(state.sistema.columnCount, 2);
    EXPECT_EQ(state.sistema.typeText, "Condizionato");
}

TEST_F(FileCommands, OpenShowsOneMessageForUnknownIdentifiers) {
    SystemImage image;
    // One identifier in this tail is 7, which the open does not recognise. The system is still
    // replaced, and one critical message names the ID.
    image.tail = test::Bytes().i32(12345).i32(7).i32(300).i32(2).i32(0x4).i16(-1).str();
    platform.fileNames.push_back(scratch.write("x.dvx", image.bytes()));

    const auto result = openSystem(state, session, platform, scratch.folder());

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, "Condizione non riconosciuta\r\nID : 7");
    EXPECT_EQ(platform.lastMessage().title, "E R R O R E");
    EXPECT_EQ(platform.lastMessage().icon, Icon::Critical);
    EXPECT_TRUE(result.systemReplaced);
    EXPECT_TRUE(result.checks.consecutivi);
}

TEST_F(FileCommands, OpenCancelledOrMissingLeavesEverything) {
    const auto before = snapshot();
    // With no queued file name the dialog counts as cancelled: nothing is replaced and no message
    // appears.
    EXPECT_FALSE(openSystem(state, session, platform, scratch.folder()).systemReplaced);
    EXPECT_TRUE(platform.messages.empty());

    platform.fileNames.push_back(scratch.file("missing.dvx"));
    // A chosen file that does not exist gives error 53 with no icon, and the snapshot shows
    // nothing changed.
    EXPECT_FALSE(openSystem(state, session, platform, scratch.folder()).systemReplaced);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text,
              "Error 53 (File not found) in procedure menuapri_Click of Form frmMAIN");
    EXPECT_EQ(platform.lastMessage().icon, Icon::None);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(FileCommands, OpenOfAFileLargerThanAnySystemSaysItIsTooLarge) {
    SystemImage image;
    // A valid image followed by kSystemFileMaxSize zero bytes is larger than any system file may
    // be, so it is refused with the too-large message.
    const auto path =
        scratch.write("huge.dvx", image.bytes() + std::string(kSystemFileMaxSize, '\0'));
    platform.fileNames.push_back(path);
    const auto before = snapshot();
    EXPECT_FALSE(openSystem(state, session, platform, scratch.folder()).systemReplaced);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text,
              "Il file [" + path + "] non può essere letto: è troppo grande");
    EXPECT_EQ(platform.lastMessage().title, "E R R O R E");
    EXPECT_EQ(snapshot(), before);
}

// Each case carries a test name, a function that spoils a valid default image, and the fault
// parseSystemFile must report for it.
struct RefusedFileCase {
    const char* name;
    void (*spoil)(SystemImage&);
    SystemFileFault fault;
};

// Reuses the fixture, so every case gets a fresh scratch folder and a fresh system to compare
// against.
class OpenRefused : public FileCommands, public ::testing::WithParamInterface<RefusedFileCase> {};

TEST_P(OpenRefused, OneMessageAndNothingChanged) {
    SystemImage image;
    GetParam().spoil(image);
    const auto bytes = image.bytes();
    // The parser is checked alone first, then the whole open command runs on the same bytes.
    EXPECT_EQ(parseSystemFile(bytes).fault, GetParam().fault);
    platform.fileNames.push_back(scratch.write("bad.dvx", bytes));
    const auto before = snapshot();

    const auto result = openSystem(state, session, platform, scratch.folder());

    EXPECT_FALSE(result.systemReplaced);
    EXPECT_FALSE(result.panel1.has_value());
    ASSERT_EQ(platform.messages.size(), 1u);
    // The unknown-version text only for an unknown version; a damaged file
    // of a known one is named with its fault.
    const auto& text = platform.lastMessage().text;
    if (GetParam().fault == SystemFileFault::UnknownTag) {
        EXPECT_EQ(text, "Questo file non puo' essere letto");
    } else {
        // rfind(prefix, 0) == 0 is a prefix test. The message names the bare file, not its path,
        // and must add some fault text after the prefix.
        EXPECT_EQ(text.rfind("Il file [bad.dvx] non puo' essere letto: ", 0), 0u) << text;
        EXPECT_GT(text.size(), std::string("Il file [bad.dvx] non puo' essere letto: ").size());
    }
    if (GetParam().fault == SystemFileFault::Truncated) {
        EXPECT_NE(text.find("termina prima del previsto"), std::string::npos) << text;
    }
    EXPECT_EQ(platform.lastMessage().title, "E R R O R E");
    EXPECT_EQ(platform.lastMessage().icon, Icon::Critical);
    // A depth of 0 means every busy start was matched by an end, even when the open failed.
    EXPECT_EQ(platform.busyDepth, 0);
    EXPECT_EQ(snapshot(), before);
}

// Builds a tail of a leading value, count filter entries of 14 bytes each (4+4+4+2), and a closing
// value.
std::string filterEntries(int count) {
    test::Bytes b;
    b.i32(12345);
    for (int i = 0; i < count; ++i) {
        b.i32(1).i32(0x3FF).i32(0x7).i16(-1);
    }
    return b.i32(100).str();
}

// Each case's name becomes its test name. FilterEntryCut keeps 14 bytes, which is the leading
// value plus 10 of the entry's 14. IdentifierCut keeps 20, which is the leading value, one whole
// entry and 2 bytes of the closing value.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, OpenRefused,
    ::testing::Values(
        RefusedFileCase{"TagCase", [](SystemImage& i) { i.tag = "DVX00000003"; },
                        SystemFileFault::UnknownTag},
        RefusedFileCase{"TagNewer", [](SystemImage& i) { i.tag = "dvx00000004"; },
                        SystemFileFault::UnknownTag},
        RefusedFileCase{"TagOlder", [](SystemImage& i) { i.tag = "dvx00000000"; },
                        SystemFileFault::UnknownTag},
        RefusedFileCase{"ShorterThanTag",
                        [](SystemImage& i) {
                            // A fresh image with a 4-character tag, no numbers and an empty type
                            // is shorter than a whole tag, and it is reported as UnknownTag, not
                            // Truncated.
                            i = SystemImage{};
                            i.tag = "dvx0";
                            i.count = 0;
                            i.type.clear();
                        },
                        SystemFileFault::UnknownTag},
        RefusedFileCase{"EndsInTypeText",
                        [](SystemImage& i) {
                            i.type = std::string(300, 'x');
                            // keep cuts the bytes off inside the 300-character type text, which
                            // parses as Truncated.
                            i.keep = 11 + 1 + 4 + 2 + 299;
                        },
                        SystemFileFault::Truncated},
        RefusedFileCase{"EndsInConditions",
                        [](SystemImage& i) {
                            // Shortening the block to 30 bytes and dropping the columns makes the
                            // file end inside the conditions.
                            i.block.resize(30);
                            i.columns.clear();
                        },
                        SystemFileFault::Truncated},
        RefusedFileCase{"TwentyOneNumbers", [](SystemImage& i) { i.count = 21; },
                        SystemFileFault::TooManyNumbers},
        RefusedFileCase{"NumberInPlayZero", [](SystemImage& i) { i.slots[4] = 0; },
                        SystemFileFault::BadNumberInPlay},
        RefusedFileCase{"NumberInPlayTwice", [](SystemImage& i) { i.slots[4] = 4; },
                        SystemFileFault::BadNumberInPlay},
        RefusedFileCase{"TenFixedNumbers", [](SystemImage& i) { i.block[41] = 10; },
                        SystemFileFault::BadConditions},
        RefusedFileCase{"FixedNumber21", [](SystemImage& i) { i.block[33] = 21; },
                        SystemFileFault::BadConditions},
        RefusedFileCase{"ReductionLevel4", [](SystemImage& i) { i.block[44] = 4; },
                        SystemFileFault::BadConditions},
        RefusedFileCase{"ColumnCountAboveCapacity",
                        [](SystemImage& i) { i.columnCount = kColumnCapacity + 1; },
                        SystemFileFault::TooManyColumns},
        RefusedFileCase{"ColumnCountNegative", [](SystemImage& i) { i.columnCount = -1; },
                        SystemFileFault::TooManyColumns},
        RefusedFileCase{"ColumnsPastTheEnd", [](SystemImage& i) { i.columnCount = 3; },
                        SystemFileFault::ColumnsPastEnd},
        RefusedFileCase{"ColumnNumberZero", [](SystemImage& i) { i.columns[1][0] = 0; },
                        SystemFileFault::BadColumnNumber},
        RefusedFileCase{"ColumnNumber21", [](SystemImage& i) { i.columns[1][9] = 21; },
                        SystemFileFault::BadColumnNumber},
        RefusedFileCase{"ColumnNumberTwice", [](SystemImage& i) { i.columns[0][9] = 1; },
                        SystemFileFault::BadColumnNumber},
        RefusedFileCase{"HundredAndOneFilters", [](SystemImage& i) { i.tail = filterEntries(101); },
                        SystemFileFault::TooManyFilters},
        RefusedFileCase{"FilterEntryCut",
                        [](SystemImage& i) { i.tail = filterEntries(1).substr(0, 4 + 4 + 6); },
                        SystemFileFault::Truncated},
        RefusedFileCase{"IdentifierCut",
                        [](SystemImage& i) { i.tail = filterEntries(1).substr(0, 4 + 14 + 2); },
                        SystemFileFault::Truncated}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FileCommands, HundredFiltersAreAccepted) {
    SystemImage image;
    image.tail = filterEntries(100);
    // 100 filters is the most a file may hold; the 101 of HundredAndOneFilters gives
    // TooManyFilters.
    const auto read = parseSystemFile(image.bytes());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.content.filtri.count, 100);
}

TEST_F(FileCommands, SaveOfTheInitialNameLandsInTheSystemsFolder) {
    // The initial name "nuovo.dvx" has no folder, so Save writes it to <scratch>/sistemi without a
    // dialog and stores the full path as the new name.
    const auto result = saveSystem(state, session, platform, scratch.folder());

    const auto target = folder("sistemi/nuovo.dvx");
    EXPECT_TRUE(platform.fileRequests.empty());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(scratch.read("sistemi/nuovo.dvx"), systemFileBytes(state));
    EXPECT_EQ(state.fileName, target);
    EXPECT_EQ(result.panel1, "nuovo.dvx");
    EXPECT_FALSE(result.systemReplaced);
    // Only the file itself is left in the folder: no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder("sistemi")), fs::directory_iterator{}),
              1);

    // No name at all is taken as the initial one.
    state.fileName.clear();
    // Changing the type makes the second write differ, so the byte comparison proves the file was
    // rewritten.
    state.sistema.typeText = "again";
    saveSystem(state, session, platform, scratch.folder());
    EXPECT_EQ(state.fileName, target);
    EXPECT_EQ(scratch.read("sistemi/nuovo.dvx"), systemFileBytes(state));
}

TEST_F(FileCommands, SaveAsTakesTheChosenNameOnlyWhenWritten) {
    // A cancelled dialog keeps the old name. The save request lists the folder and filter and ends
    // with "|".
    platform.fileNames.push_back(std::nullopt);
    saveSystemAs(state, session, platform, scratch.folder());
    EXPECT_EQ(state.fileName, "nuovo.dvx");
    EXPECT_EQ(platform.fileRequests,
              std::vector<std::string>{"save " + folder("sistemi") +
                                       "|Sistemi Decaventrix (*.dvx)|*.dvx|"});

    // Saving into a folder that does not exist fails with error 76 naming the path, and the name
    // stays as it was.
    platform.fileNames.push_back(scratch.file("no-such-folder/a.dvx"));
    saveSystemAs(state, session, platform, scratch.folder());
    EXPECT_EQ(state.fileName, "nuovo.dvx");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text,
              "Error 76 (Path not found --> " + scratch.file("no-such-folder/a.dvx") +
                  ") in procedure menusalvacome_Click of Form frmMAIN");

    const auto chosen = scratch.file("Mio.dvx");
    platform.fileNames.push_back(chosen);
    // Only a successful write adopts the chosen path, and the panel shows it lowercased as
    // "mio.dvx".
    const auto result = saveSystemAs(state, session, platform, scratch.folder());
    EXPECT_EQ(state.fileName, chosen);
    EXPECT_EQ(result.panel1, "mio.dvx");
    EXPECT_EQ(scratch.read("Mio.dvx"), systemFileBytes(state));
}

// A write that fails half-way (the file size limit stands in for a full
// disk) and a rename that fails (the target is a folder) both leave what
// was there before.
TEST_F(FileCommands, FailedSaveKeepsThePreviousFile) {
    const auto target = scratch.write("sistemi/keep.dvx", "previous content");
    state.fileName = target;
    state.sistema.columnCount = 5000; // some 50 kB
    // Copies row 1 into rows 1..5000, so the file outgrows the 4096-byte limit set below.
    for (int r = 1; r <= 5000; ++r) {
        std::copy(state.colonne.row(1), state.colonne.row(1) + 10, state.colonne.row(r));
    }
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The process file-size limit is lowered to 4096 bytes and SIGXFSZ is ignored, so an oversized
    // write fails with an error instead of ending the process. Both are restored straight after
    // the save, before any check reads files.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    saveSystem(state, session, platform, scratch.folder());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    // The old content is intact and the folder holds one entry, so the half-written data left no
    // file behind.
    EXPECT_EQ(scratch.read("sistemi/keep.dvx"), "previous content");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, "Error 61 (Disk full --> " + target +
                                               ") in procedure menusalva_Click of Form frmMAIN");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder("sistemi")), fs::directory_iterator{}),
              1);

    // A non-empty folder named dir.dvx stands where the file would go. The save reports error 75,
    // leaves the folder and keeps the name.
    fs::create_directories(folder("sistemi/dir.dvx/inside"));
    state.fileName = folder("sistemi/dir.dvx");
    saveSystem(state, session, platform, scratch.folder());
    EXPECT_TRUE(fs::is_directory(folder("sistemi/dir.dvx/inside")));
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.lastMessage().text, "Error 75 (Path/File access error --> " +
                                               folder("sistemi/dir.dvx") +
                                               ") in procedure menusalva_Click of Form frmMAIN");
    EXPECT_EQ(state.fileName, folder("sistemi/dir.dvx"));
    EXPECT_EQ(platform.busyDepth, 0);
}

TEST_F(FileCommands, ImportReplacesTheSystemAndTheNextSaveAsksForAName) {
    const auto path = scratch.write("txt/Colonne.TXT", kColumnsText);
    platform.fileNames.push_back(path);

    // Import asks for a file in <scratch>/txt filtered to .txt files, then resets the system and
    // fills it from the text with type "FILE TXT".
    const auto result = importColumns(state, session, platform, scratch.folder());

    EXPECT_EQ(platform.fileRequests,
              std::vector<std::string>{"open " + folder("txt") + "|File TXT (*.txt)|*.txt"});
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(result.systemReplaced);
    EXPECT_TRUE(result.developed);
    EXPECT_FALSE(result.checks.somma); // the reset cleared the conditions
    EXPECT_EQ(result.panel1, "colonne.txt");
    EXPECT_EQ(result.costPicture, "€ ###,###,##0.00");
    EXPECT_EQ(state.fileName, path);
    EXPECT_EQ(state.sistema.typeText, "FILE TXT");
    EXPECT_EQ(state.sistema.columnCount, 2);
    EXPECT_EQ(state.sistema.countInPlay, 12);
    EXPECT_EQ(state.numerone, 0);
    EXPECT_EQ(state.colonne.row(2)[9], 12);

    // Save asks for a name; cancelling writes nothing anywhere.
    platform.fileNames.push_back(std::nullopt);
    // After an import Save asks for a name. Cancelling it neither creates a sistemi folder nor
    // touches the text file.
    saveSystem(state, session, platform, scratch.folder());
    ASSERT_EQ(platform.fileRequests.size(), 2u);
    EXPECT_EQ(platform.fileRequests.back().rfind("save ", 0), 0u);
    EXPECT_EQ(scratch.read("txt/Colonne.TXT"), kColumnsText);
    EXPECT_FALSE(fs::exists(folder("sistemi")));

    // Once named, Save writes there without asking again.
    platform.fileNames.push_back(scratch.file("imported.dvx"));
    saveSystem(state, session, platform, scratch.folder());
    state.sistema.typeText = "changed";
    saveSystem(state, session, platform, scratch.folder());
    // Three requests in all, so the second save after naming wrote without asking.
    EXPECT_EQ(platform.fileRequests.size(), 3u);
    EXPECT_EQ(scratch.read("imported.dvx"), systemFileBytes(state));
    EXPECT_EQ(scratch.read("txt/Colonne.TXT"), kColumnsText);
}

TEST_F(FileCommands, RefusedImportNamesTheLineAndChangesNothing) {
    const auto before = snapshot();
    // The added line holds only three numbers. The message shows it with runs of whitespace
    // collapsed to "1 2 3".
    const auto path = scratch.write("bad.txt", std::string(kColumnsText) + "\t1  2 3\r\n");

    // Import is all or nothing: the two good lines are not kept, and askNameOnSave stays false.
    const auto result = ImportaColonneTxt(state, session, platform, path);

    EXPECT_FALSE(result.systemReplaced);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text,
              "Error 9 (Subscript out of range) in procedure ImportaColonneTxt of Modulo corpo "
              "\r\nRiga [1 2 3]");
    EXPECT_EQ(platform.lastMessage().icon, Icon::None);
    EXPECT_EQ(platform.lastMessage().title, "");
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(session.askNameOnSave);

    // A missing file gives error 53 with an empty line shown.
    ImportaColonneTxt(state, session, platform, scratch.file("none.txt"));
    EXPECT_EQ(platform.lastMessage().text,
              "Error 53 (File not found) in procedure ImportaColonneTxt of Modulo corpo "
              "\r\nRiga []");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(platform.busyDepth, 0);
}

TEST_F(FileCommands, EmptyImportLeavesAnEditingSystemNamedAfterTheFile) {
    // Only blank or whitespace lines: the system is replaced but left undeveloped, with no columns
    // and no numbers in play.
    const auto path = scratch.write("vuoto.txt", "\r\n \t \r\n");
    const auto result = ImportaColonneTxt(state, session, platform, path);
    EXPECT_TRUE(result.systemReplaced);
    EXPECT_FALSE(result.developed);
    EXPECT_EQ(state.sistema.columnCount, 0);
    EXPECT_EQ(state.sistema.countInPlay, 0);
    EXPECT_EQ(state.sistema.typeText, "FILE TXT");
}

TEST_F(FileCommands, ExportWritesIntoTheTextFolderUnderTheSystemName) {
    state.fileName = "/somewhere/Sistema.dvx.DVX";
    // The base name "Sistema.dvx.DVX" is lowercased and becomes "sistema.txt.txt" under
    // <scratch>/txt. Each line is a space, then two-digit numbers each followed by a space, then
    // CRLF.
    SalvaColonneTxt(state, platform, scratch.folder());
    EXPECT_EQ(scratch.read("txt/sistema.txt.txt"), " 01 02 03 04 05 06 07 08 09 11 \r\n");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text,
              "Esportazione file [sistema.txt.txt] avvenuta con successo");
    EXPECT_EQ(platform.lastMessage().icon, Icon::Information);

    // After an import the name has no ".dvx" and is used as it is.
    ImportaColonneTxt(state, session, platform, scratch.write("in/Colonne.txt", kColumnsText));
    SalvaColonneTxt(state, platform, scratch.folder());
    EXPECT_EQ(scratch.read("txt/colonne.txt"), " 01 02 03 04 05 06 07 08 09 10 \r\n"
                                               " 03 04 05 06 07 08 09 10 11 12 \r\n");
    EXPECT_EQ(platform.lastMessage().text, "Esportazione file [colonne.txt] avvenuta con successo");
}

TEST_F(FileCommands, ExportOfASystemWithoutColumnsKeepsTheFileOfThatName) {
    // Import grande.txt, clear the system, export: the columns on disk stay.
    const auto source = scratch.write("txt/grande.txt", kColumnsText);
    ImportaColonneTxt(state, session, platform, source);
    // The reset leaves the imported name, so an export would aim at txt/grande.txt. With no
    // columns it warns instead and leaves that file unchanged.
    resetSystem(state, false);
    platform.messages.clear();

    SalvaColonneTxt(state, platform, scratch.folder());

    EXPECT_EQ(scratch.read("txt/grande.txt"), kColumnsText);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, "Nessuna colonna da esportare");
    EXPECT_EQ(platform.lastMessage().title, "A T T E N Z I O N E");
    EXPECT_EQ(platform.lastMessage().icon, Icon::Exclamation);
}

TEST_F(FileCommands, ExportFailureIsReportedAndWritesNothing) {
    scratch.write("txt", "a file where the folder should be");
    SalvaColonneTxt(state, platform, scratch.folder());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, "Error 76 (Path not found --> " +
                                               folder("txt/nuovo.txt") +
                                               ") in procedure SalvaColonneTxt of Modulo corpo");
    EXPECT_EQ(scratch.read("txt"), "a file where the folder should be");
}

} // namespace
} // namespace dvx
