// The archive check on a small system and archive: the grid rows, the CSV
// bytes, where the CSV goes, and the grid's filters.

#include "ArchiveCheck.h"
#include "CheckCsv.h"
#include "CheckFixtures.h"
#include "CheckGrid.h"
#include "GridFilter.h"
#include "LiteralGridFilter.h"
#include "Progress.h"
#include "RecordingPlatform.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace dvx {
namespace {

// Rows 1..3: 1..10, 11..20, and 1..5 with 11..15.
std::unique_ptr<SystemState> fixtureSystem(std::uint8_t numerone, float price) {
    // Against the first draw (numbers 1..10) the three rows meet 10, 0 and 5 numbers. Against the
    // second draw (1..7 and 11..13) they meet 7, 3 and 8, which is why that draw's Max and Min are
    // 8 and 3.
    return test::systemOf({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                           {11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                           {1, 2, 3, 4, 5, 11, 12, 13, 14, 15}},
                          numerone, price);
}

// Scores 10/0/5 (Numerone 5), 7/3/8 (Numerone 7), and an empty record.
Archivio fixtureArchive() {
    // Records are addressed from 1, as archive[1] and archive[3] below show. The default
    // Estrazione has contest 0, empty date and hour texts, no numbers and Numerone 0, so every row
    // scores 0 against it.
    return test::archiveOf({
        test::drawOf(101, "10/12/2026", "14:00", test::setOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 5),
        test::drawOf(102, "1°dic 2026", "15:00", test::setOf({1, 2, 3, 4, 5, 6, 7, 11, 12, 13}), 7),
        Estrazione{},
    });
}

// Turns each checked row into the texts the grid would show, so the expectations compare displayed
// strings rather than ArchiveCheckRow fields.
std::vector<GridRow> cellsOf(const std::vector<ArchiveCheckRow>& rows) {
    std::vector<GridRow> cells;
    for (const auto& row : rows) {
        cells.push_back(archiveCheckCells(row));
    }
    return cells;
}

// One parameter set: name becomes the gtest case name, numerone and price build the system, and
// cells holds the 23 texts expected for each record.
struct Expected {
    const char* name;
    std::uint8_t numerone;
    float price;
    std::vector<GridRow> cells;
};

class FixtureCheck : public ::testing::TestWithParam<Expected> {};

// The range 1..3 is inclusive and covers all three records, so one grid row is expected per
// record, the empty one included.
TEST_P(FixtureCheck, GivesOneRowPerDraw) {
    const auto& c = GetParam();
    const auto system = fixtureSystem(c.numerone, c.price);
    Progress progress;
    EXPECT_EQ(cellsOf(SpoglioArchivioEstrazioni(*system, fixtureArchive(), 1, 3, progress)),
              c.cells);
}

// Each row has 23 cells in CSV header order: Concorso, Data, Ora, Colonna, Numerone, Max, Min,
// then counts for Pt.10+1, Pt.10, ... Pt.00. Scores 4 to 6 have no count, so the row meeting 5
// numbers appears in none. With Numerone 7 the second draw's scores 8, 7 and 3 land in +1 columns.
// At price 1.0, Pt.03+1 and Pt.00 stay 0 while Max and Min still show those scores. The empty
// record's three zero scores give Pt.00 = 3 unless the price drops them.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixtureCheck,
    ::testing::Values(Expected{"HigherPrice",
                               7,
                               2.0f,
                               {{"101", "10/12/2026", "14:00", "01-02-03-04-05-06-07-08-09-10",
                                 "5",   "10",         "0",     "0",
                                 "1",   "0",          "0",     "0",
                                 "0",   "0",          "0",     "0",
                                 "0",   "0",          "0",     "0",
                                 "0",   "0",          "1"},
                                {"102", "1°dic 2026", "15:00", "01-02-03-04-05-06-07-11-12-13",
                                 "7",   "8+1",        "3+1",   "0",
                                 "0",   "0",          "0",     "1",
                                 "0",   "1",          "0",     "1",
                                 "0",   "0",          "0",     "0",
                                 "0",   "0",          "0"},
                                {"0", "",  "",  "",  "0", "0", "0", "0", "0", "0", "0", "0",
                                 "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "3"}}},
                      Expected{"LowerPriceCountsNoLowScore",
                               7,
                               1.0f,
                               {{"101", "10/12/2026", "14:00", "01-02-03-04-05-06-07-08-09-10",
                                 "5",   "10",         "0",     "0",
                                 "1",   "0",          "0",     "0",
                                 "0",   "0",          "0",     "0",
                                 "0",   "0",          "0",     "0",
                                 "0",   "0",          "0"},
                                {"102", "1°dic 2026", "15:00", "01-02-03-04-05-06-07-11-12-13",
                                 "7",   "8+1",        "3+1",   "0",
                                 "0",   "0",          "0",     "1",
                                 "0",   "1",          "0",     "0",
                                 "0",   "0",          "0",     "0",
                                 "0",   "0",          "0"},
                                {"0", "",  "",  "",  "0", "0", "0", "0", "0", "0", "0", "0",
                                 "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}}},
                      // The empty record's Numerone 0 is no hit for a system without one.
                      Expected{"SystemWithoutNumerone",
                               0,
                               2.0f,
                               {{"101", "10/12/2026", "14:00", "01-02-03-04-05-06-07-08-09-10",
                                 "5",   "10",         "0",     "0",
                                 "1",   "0",          "0",     "0",
                                 "0",   "0",          "0",     "0",
                                 "0",   "0",          "0",     "0",
                                 "0",   "0",          "1"},
                                {"102", "1°dic 2026", "15:00", "01-02-03-04-05-06-07-11-12-13",
                                 "7",   "8",          "3",     "0",
                                 "0",   "0",          "0",     "0",
                                 "1",   "0",          "1",     "0",
                                 "1",   "0",          "0",     "0",
                                 "0",   "0",          "0"},
                                {"0", "",  "",  "",  "0", "0", "0", "0", "0", "0", "0", "0",
                                 "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "3"}}}),
    [](const auto& c) { return std::string(c.param.name); });

// An entry reads date, " - ", contest number; the empty record still gives the separator and
// contest 0.
TEST(ArchiveCheck, RangeListsShowDateAndContest) {
    const auto archive = fixtureArchive();
    EXPECT_EQ(rangeListEntry(archive[1]), "10/12/2026 - 101");
    EXPECT_EQ(rangeListEntry(archive[3]), " - 0");
}

// Start and end are 1-based inclusive record positions. Checking a subrange must give exactly the
// matching slice of the full check, so a record's row is the same whether or not earlier records
// are checked.
TEST(ArchiveCheck, ScoresOnlyTheChosenRange) {
    const auto system = fixtureSystem(7, 2.0f);
    const auto archive = fixtureArchive();
    Progress progress;
    const auto all = SpoglioArchivioEstrazioni(*system, archive, 1, 3, progress);

    EXPECT_EQ(SpoglioArchivioEstrazioni(*system, archive, 2, 3, progress),
              std::vector<ArchiveCheckRow>(all.begin() + 1, all.end()));
    EXPECT_EQ(SpoglioArchivioEstrazioni(*system, archive, 2, 2, progress),
              std::vector<ArchiveCheckRow>{all[1]});
    // A start after the end yields no rows rather than an error.
    EXPECT_TRUE(SpoglioArchivioEstrazioni(*system, archive, 3, 2, progress).empty());
}

// Records the percentages the check reports.
struct PercentLog final : Progress {
    std::vector<int> percents;
    // Overrides the progress hook to keep every reported value in order.
    void setPercent(int percent) override { percents.push_back(percent); }
};

// Percentages are reported only when they change: two draws give 50 then 100, 250 draws give each
// of 0..100 exactly once, and an empty range reports nothing.
TEST(ArchiveCheck, ReportsEachNewPercentageOfTheRange) {
    const auto system = fixtureSystem(7, 2.0f);
    // 250 copies of the first fixture record, enough draws that several of them share each whole
    // percentage.
    std::vector<Estrazione> draws(250, fixtureArchive()[1]);
    const auto archive = test::archiveOf(draws);
    PercentLog log;
    SpoglioArchivioEstrazioni(*system, archive, 2, 3, log);
    EXPECT_EQ(log.percents, (std::vector<int>{50, 100}));

    log.percents.clear();
    SpoglioArchivioEstrazioni(*system, archive, 1, 250, log);
    ASSERT_EQ(log.percents.size(), 101u); // 0 (after the first draw) to 100, each once
    EXPECT_EQ(log.percents.front(), 0);
    EXPECT_TRUE(std::is_sorted(log.percents.begin(), log.percents.end()));
    EXPECT_EQ(log.percents.back(), 100);

    log.percents.clear();
    SpoglioArchivioEstrazioni(*system, archive, 3, 2, log);
    EXPECT_TRUE(log.percents.empty());
}

// gridTexts yields one text row per checked row, equal to archiveCheckCells of that row.
// widestCells then picks, per column, the longest text, with the header counted.
TEST(ArchiveCheckGrid, WidestCellOfEachColumnIncludesTheHeader) {
    const auto system = fixtureSystem(7, 2.0f);
    Progress progress;
    const auto texts =
        gridTexts(SpoglioArchivioEstrazioni(*system, fixtureArchive(), 1, 3, progress));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], archiveCheckCells(SpoglioArchivioEstrazioni(*system, fixtureArchive(), 2, 2,
                                                                    progress)[0]));
    const auto widest = widestCells(texts);
    // The header text, with its trailing space, is longer than the three-digit contest numbers.
    EXPECT_EQ(widest[0], "Concorso ");
    EXPECT_EQ(widest[3], "01-02-03-04-05-06-07-08-09-10");
    EXPECT_EQ(widest[5], "Max"); // the first of the longest, before "8+1"
    EXPECT_EQ(widest[7], "Pt.10+1");
    // With no rows, the widest cells are just the header texts.
    EXPECT_EQ(widestCells({}), archiveCheckHeader());
}

// The range 1..2 leaves out the empty record. The header line and every data line have a semicolon
// after the last cell, then a CR LF pair.
TEST(ArchiveCheckCsv, WritesHeaderAndRowsWithASemicolonAfterEveryCell) {
    const auto system = fixtureSystem(7, 2.0f);
    Progress progress;
    const auto rows = SpoglioArchivioEstrazioni(*system, fixtureArchive(), 1, 2, progress);

    // The CSV holds the single byte \xB0 where the fixture's date literal has the ° character. The
    // literal is split because d and c are hex digits that the escape would otherwise absorb.
    EXPECT_EQ(archiveCheckCsv(rows),
              "Concorso ;Data ;Ora ;Colonna ;Numerone ;Max;Min;Pt.10+1;Pt.10;Pt.09+1;Pt.09;"
              "Pt.08+1;Pt.08;Pt.07+1;Pt.07;Pt.03+1;Pt.03;Pt.02+1;Pt.02;Pt.01+1;Pt.01;Pt.00+1;"
              "Pt.00;\r\n"
              "101;10/12/2026;14:00;01-02-03-04-05-06-07-08-09-10;5;10;0;"
              "0;1;0;0;0;0;0;0;0;0;0;0;0;0;0;1;\r\n"
              "102;1\xB0"
              "dic 2026;15:00;01-02-03-04-05-06-07-11-12-13;7;8+1;3+1;"
              "0;0;0;0;1;0;1;0;1;0;0;0;0;0;0;0;\r\n");
    // An empty row list still writes the header line.
    EXPECT_EQ(archiveCheckCsv({}),
              "Concorso ;Data ;Ora ;Colonna ;Numerone ;Max;Min;Pt.10+1;Pt.10;Pt.09+1;Pt.09;"
              "Pt.08+1;Pt.08;Pt.07+1;Pt.07;Pt.03+1;Pt.03;Pt.02+1;Pt.02;Pt.01+1;Pt.01;Pt.00+1;"
              "Pt.00;\r\n");
}

// Dates and hours are the server's texts: in the CSV each stays one cell of
// one line, whatever bytes it holds.
struct CsvDrawText {
    const char* name;
    // data and ora are copied into the row's date and hour before the CSV is written.
    const char* data;
    const char* ora;
    const char* cells; // the Data and Ora cells as written, each with its ";"
};

class ArchiveCheckCsvText : public ::testing::TestWithParam<CsvDrawText> {};

TEST_P(ArchiveCheckCsvText, StaysOneCellOfOneLine) {
    const auto& c = GetParam();
    // A hand-built row: only the fields behind the Concorso, Data, Ora, Colonna and Numerone cells
    // are set.
    ArchiveCheckRow row;
    row.concorso = 7;
    row.data = c.data;
    row.ora = c.ora;
    // The ten low bits are set, which the Colonna cell shows as beginning 01-02-03.
    row.numeri = 0x3FF;
    row.numerone = 5;
    const auto csv = archiveCheckCsv({row});
    // Skips the header line by cutting after its CR LF.
    const auto line = csv.substr(csv.find("\r\n") + 2);
    // rfind at position 0 is a starts-with test: the line must begin with the contest, the two
    // expected cells, then the column text.
    EXPECT_EQ(line.rfind(std::string("7;") + c.cells + "01-02-03", 0), 0u) << line;
    // Exactly one LF and one CR means only the terminating CR LF remains, so any break inside the
    // date or hour was replaced.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\r'), 1) << line;
}

// A semicolon makes the cell quoted. An embedded quote is doubled inside quotes. CR, LF, tab,
// escape and DEL each become one space. Leading and trailing spaces are kept without quoting. The
// accented case's two-byte sequence is written as one byte. The control-byte literals are split so
// that a hex escape does not absorb the digits after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveCheckCsvText,
    ::testing::Values(CsvDrawText{"DayName", "Mer 04/01/", "11h00", "Mer 04/01/;11h00;"},
                      CsvDrawText{"Separator", "04;01;2024", "11;00", "\"04;01;2024\";\"11;00\";"},
                      CsvDrawText{"Quote", "4 \"gen\"   ", "11:00", "\"4 \"\"gen\"\"   \";11:00;"},
                      CsvDrawText{"LineBreaks", "04/01\r\n202", "11\n00", "04/01  202;11 00;"},
                      CsvDrawText{"ControlBytes",
                                  "04/01/\x1b"
                                  "024",
                                  "\t11\x7f"
                                  "0",
                                  "04/01/ 024; 11 0;"},
                      CsvDrawText{"Accented", "luned\xC3\xAC 4  ", "9.00 ",
                                  "luned\xEC 4  ;9.00 ;"}),
    [](const auto& param) { return std::string(param.param.name); });

// A system file name and the CSV path expected for it, with /prog/ as the program folder.
struct CsvName {
    const char* fileName;
    const char* csv;
};

class ArchiveCheckCsvPath : public ::testing::TestWithParam<CsvName> {};

TEST_P(ArchiveCheckCsvPath, IsTheSystemNameInTheCsvFolder) {
    // The folder part of the system name is dropped and the base name lowercased. .dvx becomes
    // .csv wherever it appears, as a.dvx.dvx becoming a.csv.csv shows. The result lies in the csv
    // subfolder of the program folder.
    EXPECT_EQ(archiveCheckCsvPath("/prog/", GetParam().fileName), GetParam().csv);
}

INSTANTIATE_TEST_SUITE_P(Names, ArchiveCheckCsvPath,
                         ::testing::Values(CsvName{"nuovo.dvx", "/prog/csv/nuovo.csv"},
                                           CsvName{"/home/u/sistemi/MySystem.DVX",
                                                   "/prog/csv/mysystem.csv"},
                                           CsvName{"a.dvx.dvx", "/prog/csv/a.csv.csv"}));

// Both exports use one system name, so they write the same lowercased path inside a csv folder
// that the first export must create in the fresh scratch folder.
TEST(ExportTocsv, CreatesTheFolderWritesEveryRowAndOpensTheFile) {
    test::ScratchFolder program;
    const auto system = fixtureSystem(7, 2.0f);
    Progress progress;
    // Two checks of different ranges, so the second export's content can be told apart from the
    // first.
    const auto first = SpoglioArchivioEstrazioni(*system, fixtureArchive(), 1, 3, progress);
    const auto second = SpoglioArchivioEstrazioni(*system, fixtureArchive(), 2, 2, progress);
    test::RecordingPlatform platform;

    ASSERT_TRUE(exportTocsv(first, program.folder(), "sistemi/MySystem.dvx", platform));
    EXPECT_EQ(program.read("csv/mysystem.csv"), archiveCheckCsv(first));
    ASSERT_TRUE(exportTocsv(second, program.folder(), "sistemi/MySystem.dvx", platform));

    // The second export overwrites the file rather than appending to it.
    EXPECT_EQ(program.read("csv/mysystem.csv"), archiveCheckCsv(second));
    // The platform is asked to open the written file after each export.
    EXPECT_EQ(platform.opened, (std::vector<std::string>(2, program.file("csv/mysystem.csv"))));
    EXPECT_TRUE(platform.messages.empty());
    // Busy-state begins and ends must balance once the export returns.
    EXPECT_EQ(platform.busyDepth, 0);
}

TEST(ExportTocsv, ReportsAFolderThatCannotBeMadeAndOpensNothing) {
    test::ScratchFolder program;
    // A plain file named csv occupies the folder's path, so creating the folder fails.
    program.write("csv", "a file where the folder should be");
    test::RecordingPlatform platform;

    // The rows do not matter here; the call must return false.
    EXPECT_FALSE(exportTocsv({}, program.folder(), "nuovo.dvx", platform));

    ASSERT_EQ(platform.messages.size(), 1u);
    const auto& shown = platform.lastMessage();
    // The message must start with "Error " and end naming the procedure and form; the text between
    // them is not checked.
    EXPECT_EQ(shown.text.rfind("Error ", 0), 0u) << shown.text;
    EXPECT_TRUE(shown.text.ends_with(") in procedure exportTocsv of Form frmSpoglioEstrazioni"))
        << shown.text;
    EXPECT_EQ(shown.title, "");
    EXPECT_EQ(shown.icon, Icon::None);
    EXPECT_TRUE(platform.opened.empty());
    // The blocking file keeps its content, and the busy state is released even on failure.
    EXPECT_EQ(program.read("csv"), "a file where the folder should be");
    EXPECT_EQ(platform.busyDepth, 0);
}

// Grid texts of the full fixture check plus a copy of the first row, indexed once before each
// test.
class GridFilters : public ::testing::Test {
protected:
    void SetUp() override {
        const auto system = fixtureSystem(7, 2.0f);
        Progress progress;
        rows = cellsOf(SpoglioArchivioEstrazioni(*system, fixtureArchive(), 1, 3, progress));
        rows.push_back(rows[0]); // a draw checked twice repeats its texts
        index = indexGridFilters(rows);
    }
    // Positions of the Max and Pt.00 columns in the 23-column grid.
    static constexpr int kMax = 5;
    static constexpr int kPt00 = 22;
    std::vector<GridRow> rows;
    GridFilterIndex index;

    // The entry of text in column c's list; 0 ("*") when the list has none.
    std::uint32_t entryOf(int c, std::string_view text) const {
        const auto& list = index.choices[static_cast<std::size_t>(c)];
        const auto at = std::find(list.begin(), list.end(), text);
        // A text missing from the list maps to 0, which means no filter on that column rather than
        // an empty result.
        return at == list.end() ? 0 : static_cast<std::uint32_t>(at - list.begin());
    }
    std::vector<std::int32_t>
    shown(std::initializer_list<std::pair<int, std::string_view>> chosen) {
        // Value-initialised, so every column starts at entry 0, unfiltered.
        FilterEntries entries{};
        for (const auto& [c, text] : chosen) {
            entries[static_cast<std::size_t>(c)] = entryOf(c, text);
        }
        // Returns the 0-based positions of the rows that match the chosen entry in every column.
        return rowsPassingFilters(index, entries);
    }
};

TEST_F(GridFilters, ListEachTextOnceInOrderOfFirstAppearance) {
    // Each list starts with "*", then the distinct texts in row order; the duplicated fourth row
    // adds no entry. entryOfRow gives each row's entry, and row 3 repeats row 0's entry 1.
    EXPECT_EQ(index.choices[kMax], (std::vector<std::string>{"*", "10", "8+1", "0"}));
    EXPECT_EQ(index.choices[kPt00], (std::vector<std::string>{"*", "1", "0", "3"}));
    EXPECT_EQ(index.entryOfRow[kMax], (std::vector<std::uint32_t>{1, 2, 3, 1}));
    // With no rows, each list holds only "*" and no row passes.
    const auto none = indexGridFilters({});
    EXPECT_EQ(none.choices[kMax], std::vector<std::string>{"*"});
    EXPECT_TRUE(rowsPassingFilters(none, {}).empty());
}

TEST_F(GridFilters, ShowRowsMatchingEveryChosenValueExactly) {
    // Row 3, the copy of row 0, passes whenever row 0 does.
    EXPECT_EQ(shown({}), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(shown({{kMax, "10"}}), (std::vector<std::int32_t>{0, 3}));
    EXPECT_EQ(entryOf(kMax, "8"), 0u) << "\"8+1\" is another text";
    // Chosen columns combine with AND: Max 0 with Pt.00 3 matches only the empty record's row.
    EXPECT_EQ(shown({{kMax, "0"}, {kPt00, "3"}}), std::vector<std::int32_t>{2});
    EXPECT_TRUE(shown({{kMax, "0"}, {kPt00, "1"}}).empty());
}

// The indexed filters against the text comparison they replace, on rows
// whose columns repeat a few texts each, under choices in one to three lists.
TEST(GridFiltersIndexed, AgreeWithComparingTexts) {
    // A fixed seed, so any failing round reproduces.
    std::mt19937 random(2026);
    std::vector<GridRow> rows(500);
    for (auto& row : rows) {
        for (std::size_t c = 0; c < kGridColumns; ++c) {
            // Column c draws from 2 + c % 5 values, so each column repeats a few texts, and every
            // third column gets a +1 suffix.
            row[c] = std::to_string(random() % (2 + c % 5)) + (c % 3 == 0 ? "+1" : "");
        }
    }
    const auto index = indexGridFilters(rows);
    for (int c = 0; c < kGridColumns; ++c) {
        // The indexed choice lists must equal those that test::filterChoices builds by comparing
        // texts.
        ASSERT_EQ(index.choices[static_cast<std::size_t>(c)], test::filterChoices(rows, c));
    }
    for (int round = 0; round < 200; ++round) {
        FilterEntries entries{};
        GridRow texts = test::noFilters();
        // One to three columns are filtered per round. A column picked twice takes its last entry
        // in both entries and texts, so both sides see the same choice.
        for (int k = 0; k < 1 + round % 3; ++k) {
            const auto c = static_cast<std::size_t>(random() % kGridColumns);
            entries[c] = static_cast<std::uint32_t>(random() % index.choices[c].size());
            texts[c] = index.choices[c][entries[c]];
        }
        std::vector<std::int32_t> expected;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Expected rows come from comparing each row's texts directly.
            if (test::rowPassesFilters(rows[r], texts)) {
                expected.push_back(static_cast<std::int32_t>(r));
            }
        }
        ASSERT_EQ(rowsPassingFilters(index, entries), expected) << "round " << round;
    }
}

TEST(GridFiltersIndexed, WidestChoiceSumsTheWidthsOfItsBytes) {
    std::vector<GridRow> rows(3);
    rows[0][3] = "111";
    rows[1][3] = "22";
    rows[2][3] = "1111";
    // Per-byte widths: every byte counts 3 except '1', which counts 1.
    std::array<int, 256> width{};
    width.fill(3);
    width['1'] = 1;
    // "111" weighs 3, "22" weighs 6 and "1111" weighs 4, so the summed widths decide the widest
    // choice, not the length.
    const auto widest = widestChoices(indexGridFilters(rows), width);
    EXPECT_EQ(widest[3], 6); // "22", not the longer "1111"
    EXPECT_EQ(widest[0], 3); // "*" and the empty text
}

} // namespace
} // namespace dvx
