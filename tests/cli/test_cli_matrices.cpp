// decaventrix-cli adapt and verify, run as a real program over a small
// matrices index of the test's own.

#include "CliRunner.h"
#include "MatricesIndex.h"
#include "MatrixFile.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace dvx {
namespace {

// Runs the built program directly, with no time limit, and returns its exit status and what it
// wrote to stdout and stderr.
test::ProgramRun cli(std::vector<std::string> args) {
    return test::runProgram(DVX_CLI_PATH, args);
}

// Each test gets a fresh scratch folder holding a four-record index at m/matrici.qvr and the two
// matrix files it names; records name their files without a folder, and all three files lie
// together in m/.
class CliMatrices : public ::testing::Test {
protected:
    test::ScratchFolder dir;
    // Full path of the index, as dir.write returned it; refusal cases put it where their arguments
    // say "@".
    std::string index;

    void SetUp() override {
        // 1: eleven numbers, one column, guarantee 9; 2: the same with one
        // fixed position; 3: a matrix whose file is damaged; 4: the one column
        // claiming guarantee 9 over twelve numbers, which it does not hold.
        const std::vector<std::uint8_t> column = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        // One column of the ten numbers 1 to 10 in the matrix text format; records 1, 2 and 4 all
        // point at this file.
        dir.write("m/undici.txt", formatMatrixText(column));
        // A short line that the DamagedMatrix case expects to be reported as a damaged matrix.
        dir.write("m/rotta.txt", "matrice_decaventrix1 1 2 3");
        // Tests pick records by their place here, counting from 1, so --record 5 lies past the
        // end.
        const MatrixRecord records[] = {
            {"N-1", 11, "Ridotto 11 numeri garanzia 9", 0, 1, "undici.txt"},
            {"N-1", 11, "11 numeri 1 fissa garanzia 9", 1, 1, "undici.txt"},
            {"N-2", 11, "Rotta", 0, 1, "rotta.txt"},
            {"N-1", 12, "Ridotto 12 numeri garanzia 9", 0, 1, "undici.txt"},
        };
        std::string bytes;
        // The index is the encoded records written back to back in this order, with nothing else
        // in the file.
        for (const auto& r : records) {
            const auto one = encodeMatrixRecord(r);
            bytes.append(one.begin(), one.end());
        }
        index = dir.write("m/matrici.qvr", bytes);
    }
};

TEST_F(CliMatrices, AdaptedSystemKeepsItsGuarantee) {
    const auto saved = dir.file("s.dvx");
    const auto adapt =
        cli({"adapt", "--index", index, "--record", "1", "--numbers", "5-15", "--save", saved});
    ASSERT_EQ(adapt.status, 0) << adapt.err;
    // The report gives the column count and the record's description with a lowercase first
    // letter.
    EXPECT_EQ(adapt.out, "1 colonne, ridotto 11 numeri garanzia 9\n");

    // Level 1 is reported as guarantee 9 and level 0, below, as guarantee 10; status 0 means the
    // guarantee holds, 1 that it is missed.
    const auto holds = cli({"verify", saved, "--numbers", "5-15", "--level", "1"});
    EXPECT_EQ(holds.status, 0) << holds.err;
    EXPECT_EQ(holds.out, "garanzia 9 rispettata: 1 colonne\n");

    // With 5-15 the column becomes 05 to 14; eleven numbers give eleven ten-number combinations,
    // the column covers one, leaving 10, and the first one listed drops 14 for 15.
    const auto misses = cli({"verify", saved, "--numbers", "5-15", "--level", "0"});
    EXPECT_EQ(misses.status, 1) << misses.err;
    EXPECT_EQ(misses.out,
              "garanzia 10 non rispettata: 05 06 07 08 09 10 11 12 13 15 (10 combinazioni "
              "scoperte)\n");
}

TEST_F(CliMatrices, FixedNumberTakesTheFirstPosition) {
    const auto saved = dir.file("s.dvx");
    const auto adapt = cli({"adapt", "--index", index, "--record", "2", "--numbers", "1-11",
                            "--fixed", "11", "--save", saved});
    ASSERT_EQ(adapt.status, 0) << adapt.err;
    // The confirmation and the shuffle question are answered, not printed.
    EXPECT_EQ(adapt.err, "");
    // Position 1 is 11 now, so the one column lacks 1 instead of 11.
    const auto misses = cli({"verify", saved, "--numbers", "1-11", "--level", "0"});
    // Only the first uncovered combination is compared, not the count printed after it.
    EXPECT_EQ(misses.status, 1);
    // 58 characters are the 28 of the prefix plus ten two-digit numbers, each followed by a space;
    // with the column now 11 and 02 to 10, the first combination, 01 to 10, is uncovered.
    EXPECT_EQ(misses.out.substr(0, 58),
              "garanzia 10 non rispettata: 01 02 03 04 05 06 07 08 09 10 ");
}

TEST_F(CliMatrices, VerifiesColumnTextFiles) {
    // Leading and trailing spaces and a CRLF ending are accepted around the one column; over 1-11
    // the guarantee holds (0), over 1-12 it does not (1).
    const auto text = dir.write("c.txt", " 01 02 03 04 05 06 07 08 09 10 \r\n");
    EXPECT_EQ(cli({"verify", text, "--numbers", "1-11", "--level", "1"}).status, 0);
    EXPECT_EQ(cli({"verify", text, "--numbers", "1-12", "--level", "1"}).status, 1);
}

// Installed, the program finds the shipped collection from its own place
// (bin beside share/decaventrix), so --index may be left out; with no
// collection there, it asks for one.
TEST_F(CliMatrices, AdaptWithoutIndexTakesTheInstalledCollection) {
    namespace fs = std::filesystem;
    // The copy sits in a usr/bin of the scratch folder, so the collection it looks for is
    // usr/share/decaventrix/matrici there.
    const auto installed = dir.file("usr/bin/decaventrix-cli");
    fs::create_directories(dir.file("usr/bin"));
    fs::copy_file(DVX_CLI_PATH, installed);
    const std::vector<std::string> args = {"adapt",  "--record",       "1", "--numbers", "5-15",
                                           "--save", dir.file("s.dvx")};

    const auto lacking = test::runProgram(installed, args);
    EXPECT_EQ(lacking.status, 2);
    EXPECT_NE(lacking.err.find("no shipped matrices index"), std::string::npos) << lacking.err;

    fs::create_directories(dir.file("usr/share/decaventrix/matrici"));
    for (const std::string name : {"matrici.qvr", "undici.txt"}) {
        fs::copy_file(dir.file("m/" + name), dir.file("usr/share/decaventrix/matrici/" + name));
    }
    const auto adapt = test::runProgram(installed, args);
    ASSERT_EQ(adapt.status, 0) << adapt.err;
    EXPECT_EQ(adapt.out, "1 colonne, ridotto 11 numeri garanzia 9\n");
}

struct BadCase {
    const char* name;
    std::vector<std::string> args; // "@" = the index, "#" = a file in the scratch folder
    const char* err;               // part of the message on stderr
};

// Each case runs on a fresh CliMatrices set-up, so index and the scratch folder are ready before
// the arguments are filled in.
class CliMatricesRefusal : public CliMatrices, public ::testing::WithParamInterface<BadCase> {};

TEST_P(CliMatricesRefusal, ExitsWithTwo) {
    auto args = GetParam().args;
    for (auto& a : args) {
        // "#" becomes out.dvx, which no verify case creates, so reading it fails with "cannot
        // read".
        a = a == "@" ? index : a == "#" ? dir.file("out.dvx") : a;
    }
    const auto run = cli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(GetParam().err), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
}

// Record 4 claims twelve numbers but its file holds the eleven-number column, so it is refused as
// a damaged matrix naming undici.txt; record 2 needs one --fixed number, and 20 lies outside 1-11.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliMatricesRefusal,
    ::testing::Values(
        BadCase{"RecordBeyondTheIndex",
                {"adapt", "--index", "@", "--record", "5", "--numbers", "1-11", "--save", "#"},
                "holds 4 records"},
        BadCase{"NumbersNotAsBuilt",
                {"adapt", "--index", "@", "--record", "1", "--numbers", "1-12", "--save", "#"},
                "built for 11 numbers"},
        BadCase{"FixedMissing",
                {"adapt", "--index", "@", "--record", "2", "--numbers", "1-11", "--save", "#"},
                "1 fixed positions"},
        BadCase{"FixedNotInPlay",
                {"adapt", "--index", "@", "--record", "2", "--numbers", "1-11", "--fixed", "20",
                 "--save", "#"},
                "20 is not in play"},
        BadCase{"DamagedMatrix",
                {"adapt", "--index", "@", "--record", "3", "--numbers", "1-11", "--save", "#"},
                "rotta.txt: File non di Matrice o rovinato\n"},
        BadCase{"GuaranteeNotHeld",
                {"adapt", "--index", "@", "--record", "4", "--numbers", "1-12", "--save", "#"},
                "undici.txt: File non di Matrice o rovinato\n"},
        BadCase{"MissingIndex",
                {"adapt", "--index", "nessuno.qvr", "--record", "1", "--numbers", "1-11", "--save",
                 "#"},
                "cannot read"},
        BadCase{"VerifyMissingFile",
                {"verify", "#", "--numbers", "1-11", "--level", "1"},
                "cannot read"},
        BadCase{
            "VerifyLevelOutOfRange", {"verify", "@", "--numbers", "1-11", "--level", "4"}, "0..3"},
        BadCase{"VerifyTooFewNumbers",
                {"verify", "@", "--numbers", "1-9", "--level", "1"},
                "at least 10"}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace dvx
