/*
 * Tests the binary archive format and its load and save. Records are checked byte by byte against
 * recordBytes, then written and read through SaveDVXArchive and LoadArchivioDVX in a scratch
 * folder, while a RecordingPlatform captures each message the user would see. Broken input (empty
 * records, a short tail, damaged or random records) must load what is valid and report the rest in
 * one message. A failing path must leave the archive in memory and the files on disk as they were.
 * ArchiveFiller's growth is checked last.
 */
#include "ArchiveFile.h"
#include "ArchiveFiller.h"
#include "ArchiveFixtures.h"
#include "RecordingPlatform.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace dvx {
namespace {

using test::archiveOf;
using test::draw;
using test::putInt32;
using test::putText;

// The bytes of one record, written out field by field as the format states.
std::string recordBytes(std::string_view data, std::string_view ora, std::uint32_t concorso,
                        std::uint32_t numeri, std::uint8_t numerone) {
    // Texts go in as given, so callers pad the date to 10 and the hour to 5 characters themselves;
    // concorso, numeri and a one-byte numerone follow.
    std::string out;
    putText(out, data);
    putText(out, ora);
    putInt32(out, concorso);
    putInt32(out, numeri);
    out += static_cast<char>(numerone);
    return out;
}

TEST(ArchiveRecord, GoldenBytes) {
    // 1..10 is 0x3FF; 11..20 is 0xFFC00; concorso 70000 is 0x00011170.
    const auto first = recordBytes("10/12/2026", "14:00", 70000, 0x3FF, 5);
    // This record's padded texts and all-ones concorso are what appendRecord must produce below
    // from "1/2/26", "9:0" and -1.
    const auto second = recordBytes("1/2/26    ", "9:0  ", 0xFFFFFFFF, 0xFFC00, 20);
    ASSERT_EQ(first.size(), kRecordSize);
    // After the 10-byte date and the 5-byte hour, the concorso starts at byte 15, least
    // significant byte first.
    EXPECT_EQ(first.substr(15, 4), std::string("\x70\x11\x01\x00", 4));

    std::string written;
    appendRecord(written, draw("10/12/2026", "14:00", 70000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5));
    appendRecord(written, draw("1/2/26", "9:0", -1, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 20));
    EXPECT_EQ(written, first + second);

    // Reading keeps the blank padding and gives the all-ones word back as -1.
    const auto back = readRecord(second.data());
    EXPECT_EQ(back.data, "1/2/26    ");
    EXPECT_EQ(back.ora, "9:0  ");
    EXPECT_EQ(back.concorso, -1);
    EXPECT_EQ(back.numeri, 0xFFC00);
    EXPECT_EQ(back.numerone, 20);
}

TEST(ArchiveRecord, TextsAreWindows1252AndEmptyRecordsAreZeros) {
    std::string written;
    appendRecord(written, draw("lunedì", "12:00", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1));
    // The source's "lunedì" goes to disk with one byte for the accented letter, padded with blanks
    // to 10 bytes, and is read back as the same text plus its padding.
    EXPECT_EQ(written.substr(0, 10), std::string("luned\xEC    ", 10));
    EXPECT_EQ(readRecord(written.data()).data, "lunedì    ");

    std::string empty;
    // A default Estrazione is written as a record of zero bytes only, the shape that loading drops
    // without a word.
    appendRecord(empty, Estrazione{});
    EXPECT_EQ(empty, std::string(kRecordSize, '\0'));
}

class ArchiveFileTest : public ::testing::Test {
protected:
    test::ScratchFolder scratch;
    test::RecordingPlatform platform;
    std::string path = scratch.file("archivio/decaventrix.dat");

    // The .keep file creates the archivio folder, so path lies in a folder that exists while its
    // file does not.
    void SetUp() override { scratch.write("archivio/.keep", ""); }
};

TEST_F(ArchiveFileTest, SaveThenLoadGivesTheSameDrawsInOrder) {
    // The first and third draws are equal: duplicates are saved and loaded as separate records, in
    // their order.
    const auto saved = archiveOf({
        draw("10/12/2026", "14:00", 3, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}, 2),
        draw("10/12/2026", "13:00", 2, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}, 7),
        draw("10/12/2026", "14:00", 3, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}, 2),
    });
    ASSERT_TRUE(SaveDVXArchive(path, saved, platform));
    EXPECT_EQ(scratch.read("archivio/decaventrix.dat").size(), 3 * kRecordSize);

    Archivio loaded;
    ASSERT_TRUE(LoadArchivioDVX(path, loaded, platform));
    EXPECT_EQ(loaded, saved);
    EXPECT_TRUE(platform.messages.empty());
    // busyDepth back at 0 means the calls left no busy state open.
    EXPECT_EQ(platform.busyDepth, 0);
}

TEST_F(ArchiveFileTest, LoadDropsEmptyRecordsSilently) {
    std::string bytes;
    bytes += recordBytes("01/01/2026", "08:00", 1, 0x3FF, 1);
    // The zero records between and after the good ones vanish without a message, and the two
    // survivors are numbered 1 and 2 with no gap.
    bytes += std::string(kRecordSize, '\0');
    bytes += recordBytes("01/01/2026", "09:00", 2, 0xFFC00, 2);
    bytes += std::string(kRecordSize, '\0');
    scratch.write("archivio/decaventrix.dat", bytes);

    Archivio loaded;
    ASSERT_TRUE(LoadArchivioDVX(path, loaded, platform));
    ASSERT_EQ(loaded.upperBound(), 2);
    EXPECT_EQ(loaded[1].concorso, 1);
    EXPECT_EQ(loaded[2].concorso, 2);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ArchiveFileTest, PieceShorterThanARecordAtTheEndIsIgnoredWithOneMessage) {
    const std::string whole = recordBytes("01/01/2026", "08:00", 1, 0x3FF, 1) +
                              recordBytes("01/01/2026", "09:00", 2, 0xFFC00, 2);
    // Tails of 1 byte, 11 bytes and one byte short of a record are each less than a record. Each
    // is dropped with one Exclamation message that gives its byte count, and the load still
    // succeeds.
    for (const std::size_t tail : {std::size_t{1}, std::size_t{11}, kRecordSize - 1}) {
        // The platform is shared by the loop's rounds, so its messages are cleared and each round
        // is counted alone.
        platform.messages.clear();
        scratch.write("archivio/decaventrix.dat", whole + std::string(tail, '\x7F'));
        Archivio loaded;
        EXPECT_TRUE(LoadArchivioDVX(path, loaded, platform)) << tail;
        ASSERT_EQ(loaded.upperBound(), 2) << tail;
        EXPECT_EQ(loaded[1].concorso, 1);
        EXPECT_EQ(loaded[2].concorso, 2);
        ASSERT_EQ(platform.messages.size(), 1u) << tail;
        EXPECT_EQ(platform.messages[0].text, path + ": ignorati gli ultimi " +
                                                 std::to_string(tail) +
                                                 " byte (meno di una estrazione)");
        EXPECT_EQ(platform.messages[0].icon, Icon::Exclamation);
    }
}

// A damaged record between two good ones: skipped, counted in one message.
struct DamagedRecord {
    const char* name;
    std::uint32_t numeri;
    std::uint8_t numerone;
    // The defaults are the texts of a good record, so each case breaks only its numbers or its
    // numerone.
    const char* data = "01/01/2026";
    const char* ora = "09:00";
};

class DamagedArchiveRecord : public ArchiveFileTest,
                             public ::testing::WithParamInterface<DamagedRecord> {};

TEST_P(DamagedArchiveRecord, IsSkippedWithOneMessageAndTheRestLoads) {
    const auto& c = GetParam();
    std::string bytes = recordBytes("01/01/2026", "08:00", 1, 0x3FF, 1);
    // Records 2 and 3 are damaged, so the archive holds draws 1 and 4 as entries 1 and 2, and the
    // single message counts both skips.
    bytes += recordBytes(c.data, c.ora, 2, c.numeri, c.numerone);
    bytes += recordBytes(c.data, c.ora, 3, c.numeri, c.numerone);
    bytes += recordBytes("01/01/2026", "11:00", 4, 0xFFC00, 20);
    scratch.write("archivio/decaventrix.dat", bytes);

    Archivio loaded;
    ASSERT_TRUE(LoadArchivioDVX(path, loaded, platform));
    ASSERT_EQ(loaded.upperBound(), 2);
    EXPECT_EQ(loaded[1].concorso, 1);
    EXPECT_EQ(loaded[2].concorso, 4);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Estrazioni non valide ignorate: 2");
}

// Each case is a record the game cannot draw: a numerone of 0, 21 or 255, fewer or more than ten
// numbers, a number past 20, or every bit set. The last lambda makes each case's name its test
// name.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedArchiveRecord,
                         ::testing::Values(DamagedRecord{"NumeroneTwentyOne", 0x3FF, 21},
                                           DamagedRecord{"NumeroneAllOnes", 0x3FF, 255},
                                           DamagedRecord{"OneNumber", 0x1, 5},
                                           DamagedRecord{"NineNumbers", 0x1FF, 5},
                                           DamagedRecord{"ElevenNumbers", 0x7FF, 5},
                                           DamagedRecord{"AllTwentyNumbers", 0xFFFFF, 5},
                                           DamagedRecord{"NumberAboveTwenty", 0x1003FE, 5},
                                           DamagedRecord{"NegativeSet", 0xFFFFFFFF, 5},
                                           DamagedRecord{"NumeroneZero", 0x3FF, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// Date and hour are the server's texts: whatever they hold, the draw loads
// with them as they were stored.
struct StoredTexts {
    const char* name;
    std::string data; // 10 bytes, Windows-1252
    std::string ora;  // 5 bytes
    const char* dataInMemory;
};

class DrawTextsAsStored : public ArchiveFileTest,
                          public ::testing::WithParamInterface<StoredTexts> {};

TEST_P(DrawTextsAsStored, AreKeptOnLoad) {
    const auto& c = GetParam();
    scratch.write("archivio/decaventrix.dat", recordBytes("01/01/2026", "08:00", 1, 0x3FF, 1) +
                                                  recordBytes(c.data, c.ora, 2, 0xFFC00, 20));
    Archivio loaded;
    ASSERT_TRUE(LoadArchivioDVX(path, loaded, platform));
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_EQ(loaded.upperBound(), 2);
    // An accented byte on disk is held in memory in its UTF-8 form, hence the separate
    // dataInMemory; the hours are plain ASCII and are compared as stored.
    EXPECT_EQ(loaded[2].data, c.dataInMemory);
    EXPECT_EQ(loaded[2].ora, c.ora);
    EXPECT_EQ(loaded[2].concorso, 2);
}

// Day names, words, accents, a line break, a control byte and a semicolon all load unchanged, and
// none of them adds a message.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawTextsAsStored,
    ::testing::Values(StoredTexts{"DayName", "Mer 04/01/", "11h00", "Mer 04/01/"},
                      StoredTexts{"MonthInWords", "1 gennaio ", "09:00", "1 gennaio "},
                      StoredTexts{"Accented", "luned\xEC 4  ", "9.00 ", "luned\xC3\xAC 4  "},
                      StoredTexts{"LineBreakInDate", "01/01\r\n202", "09:00", "01/01\r\n202"},
                      StoredTexts{"ControlByteInDate",
                                  std::string("01/01/\x1b"
                                              "026"),
                                  "09:00",
                                  "01/01/\x1b"
                                  "026"},
                      StoredTexts{"SemicolonInHour", "01/01/2026", "09;00", "01/01/2026"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ArchiveFileParse, RandomBytesNeverGiveADrawTheGameCannotDraw) {
    // A fixed seed keeps the noise, and so the test, the same on every run. Each step is a linear
    // congruential update, and its top byte becomes the next byte.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<char>(seed >> 24);
    };
    std::string bytes(kRecordSize * 5000, '\0');
    for (auto& b : bytes) {
        b = next();
    }
    // A few genuine draws among the noise.
    for (std::size_t r = 0; r < 5000; r += 500) {
        bytes.replace(
            r * kRecordSize, kRecordSize,
            recordBytes("01/01/2026", "08:00", static_cast<std::uint32_t>(r), 0x55555, 3));
    }
    const auto read = parseArchiveFile(bytes);
    ASSERT_TRUE(read.ok());
    EXPECT_GE(read.archivio.drawCount(), 10);
    // Every record is either loaded or counted as skipped: none vanishes without a count and none
    // is counted twice.
    EXPECT_EQ(read.archivio.drawCount() + read.skipped, 5000);
    for (int i = 1; i <= read.archivio.upperBound(); ++i) {
        // Whatever the noise lets through must itself be a draw that storableDraw accepts.
        EXPECT_TRUE(storableDraw(read.archivio[i])) << i;
    }
}

TEST_F(ArchiveFileTest, MissingFileIsCreatedEmptyAndGivesOneEmptyRecord) {
    // The archive starts with one draw to show that the load replaces it. A missing file yields
    // one empty entry, neither zero entries nor the old content, and is created with no bytes.
    Archivio loaded = archiveOf({draw("x", "y", 9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1)});
    ASSERT_TRUE(LoadArchivioDVX(path, loaded, platform));
    EXPECT_EQ(loaded.upperBound(), 1);
    EXPECT_TRUE(loaded[1].empty());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(ArchiveFileTest, MissingFolderReportsThePathAndKeepsTheArchive) {
    const auto kept = archiveOf({draw("x", "y", 9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1)});
    const auto badPath = scratch.file("nowhere/decaventrix.dat");

    // A failed load leaves the archive given to it untouched.
    Archivio loaded = kept;
    EXPECT_FALSE(LoadArchivioDVX(badPath, loaded, platform));
    EXPECT_EQ(loaded, kept);
    EXPECT_FALSE(SaveDVXArchive(badPath, kept, platform));

    // Each failure reports once, naming its own procedure and the path, with no icon and no title.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, "Error 76 (Path not found --> " + badPath +
                                             ") in procedure LoadArchivioDVX of Form frmUpdate");
    EXPECT_EQ(platform.messages[1].text, "Error 76 (Path not found --> " + badPath +
                                             ") in procedure SaveDVXArchive of Form frmUpdate");
    EXPECT_EQ(platform.messages[0].icon, Icon::None);
    EXPECT_EQ(platform.messages[0].title, "");
}

TEST_F(ArchiveFileTest, UnreadablePathIsAnAccessError) {
    const auto kept = archiveOf({draw("x", "y", 9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1)});
    const auto folder = scratch.file("archivio");
    Archivio loaded = kept;
    // The path is a folder: it exists but cannot be read as a file, which yields a different error
    // from a missing folder.
    EXPECT_FALSE(LoadArchivioDVX(folder, loaded, platform));
    EXPECT_EQ(loaded, kept);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Error 75 (Path/File access error --> " + folder +
                                             ") in procedure LoadArchivioDVX of Form frmUpdate");
}

TEST_F(ArchiveFileTest, FailedSaveLeavesNoTemporaryFileBehind) {
    const auto old = archiveOf({draw("x", "y", 9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1)});
    // A folder in the way of the target makes the final rename fail.
    const auto blocked = scratch.file("archivio/blocked.dat");
    // The non-empty folder in the target's place makes the final rename fail. Afterwards only
    // .keep and that folder remain in archivio, so the temporary file was removed, and the
    // folder's content survives.
    std::filesystem::create_directories(blocked + "/inside");
    EXPECT_FALSE(SaveDVXArchive(blocked, old, platform));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text.find(") in procedure SaveDVXArchive of Form frmUpdate"),
              std::string::npos);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.file("archivio"))) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".keep", "blocked.dat"}));
    EXPECT_TRUE(std::filesystem::exists(blocked + "/inside"));
}

TEST_F(ArchiveFileTest, EmptyRecordsInMemoryAreWrittenOut) {
    Archivio withGap = archiveOf({draw("a", "b", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1)});
    // resize(3) adds two empty entries after the draw. They are written as zero records rather
    // than dropped, so the file holds three records.
    withGap.resize(3);
    ASSERT_TRUE(SaveDVXArchive(path, withGap, platform));
    const auto bytes = scratch.read("archivio/decaventrix.dat");
    ASSERT_EQ(bytes.size(), 3 * kRecordSize);
    EXPECT_EQ(bytes.substr(kRecordSize), std::string(2 * kRecordSize, '\0'));
}

TEST(ArchiveFiller, CapacityDoublesWhenFullAndShrinksToTheCount) {
    ArchiveFiller filler;
    const auto one = draw("a", "b", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1);
    struct Step {
        int draws;    // appended so far
        int capacity; // room reserved after them
    };
    // The capacity is 2000 from the first append and doubles as soon as the draws fill it: 2000
    // draws give 4000, 4000 give 8000 and 8000 give 16000, while 1999 or 3999 keep it.
    const Step steps[] = {{1, 2000},    {1999, 2000}, {2000, 4000},
                          {3999, 4000}, {4000, 8000}, {8000, 16000}};
    int appended = 0;
    for (const auto& step : steps) {
        while (appended < step.draws) {
            Estrazione d = one;
            // Each draw's concorso is its position, so the check after finish shows that the order
            // is kept.
            d.concorso = ++appended;
            filler.append(d);
        }
        EXPECT_EQ(filler.capacity(), step.capacity) << "after " << step.draws;
    }
    // finish drops the unused reserve: the archive has exactly 8000 entries.
    const auto archivio = std::move(filler).finish();
    ASSERT_EQ(archivio.upperBound(), 8000);
    for (int i = 1; i <= archivio.upperBound(); ++i) {
        ASSERT_EQ(archivio[i].concorso, i);
    }
    // An empty filler still finishes with one entry, as a missing file loads.
    EXPECT_EQ(ArchiveFiller{}.finish().upperBound(), 1);
}

} // namespace
} // namespace dvx
