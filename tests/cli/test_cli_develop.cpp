// decaventrix-cli develop, run as a real program.

#include "CliRunner.h"
#include "MatricesIndex.h"
#include "ScratchFolder.h"
#include "SystemFileIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace dvx {
namespace {

// Prepends the develop subcommand and runs the built CLI, whose path comes from the DVX_CLI_PATH
// definition, capturing its status, stdout and stderr.
test::ProgramRun develop(std::vector<std::string> args) {
    args.insert(args.begin(), "develop");
    return test::runProgram(DVX_CLI_PATH, args);
}

// Arguments given after develop, and the exact stdout expected.
struct GoodCase {
    const char* name;
    std::vector<std::string> args;
    const char* out;
};

class CliDevelop : public ::testing::TestWithParam<GoodCase> {};

TEST_P(CliDevelop, PrintsCountAndType) {
    const auto run = develop(GetParam().args);
    // stderr is printed on failure to show why the run failed.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, GetParam().out);
    EXPECT_EQ(run.err, "");
}

// Counts follow from the conditions. 1-20 gives C(20,10) = 184756, and 1-12 with reduce 0 gives
// C(12,10) = 66. Sum 55-55 allows only 1..10, and even 10 only the ten even numbers. No two
// consecutive gives 11. Fixed 5 among 1-12 gives C(11,9) = 55. Filter 4-17:10 over 14 numbers
// gives C(14,10) = 1001. Filter 1-3:0 leaves nine numbers, so no column passes. Sum 55-155 spans
// every possible sum, so the count stays 72, but the type gains Condizionato.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliDevelop,
    ::testing::Values(
        GoodCase{"Integral20", {"--numbers", "1-20"}, "184756 colonne, Integrale\n"},
        GoodCase{"ReduceZeroKeepsEveryColumn",
                 {"--numbers", "1-12", "--reduce", "0"},
                 "66 colonne, Ridotto N-0\n"},
        GoodCase{"Eleven1", {"--numbers", "1-11", "--reduce", "1"}, "1 colonne, Ridotto N-1\n"},
        GoodCase{"Eleven3", {"--numbers", "1-11", "--reduce", "3"}, "1 colonne, Ridotto N-3\n"},
        GoodCase{"Twelve1", {"--numbers", "1-12", "--reduce", "1"}, "6 colonne, Ridotto N-1\n"},
        GoodCase{"Twelve2", {"--numbers", "1-12", "--reduce", "2"}, "1 colonne, Ridotto N-2\n"},
        GoodCase{"Thirteen1", {"--numbers", "1-13", "--reduce", "1"}, "21 colonne, Ridotto N-1\n"},
        GoodCase{"Thirteen2", {"--numbers", "1-13", "--reduce", "2"}, "4 colonne, Ridotto N-2\n"},
        GoodCase{"Thirteen3", {"--numbers", "1-13", "--reduce", "3"}, "1 colonne, Ridotto N-3\n"},
        GoodCase{"Fourteen1", {"--numbers", "1-14", "--reduce", "1"}, "72 colonne, Ridotto N-1\n"},
        GoodCase{"Fourteen2", {"--numbers", "1-14", "--reduce", "2"}, "8 colonne, Ridotto N-2\n"},
        GoodCase{"Fourteen3", {"--numbers", "1-14", "--reduce", "3"}, "3 colonne, Ridotto N-3\n"},
        GoodCase{"ReducedAndConditioned",
                 {"--numbers", "1-14", "--reduce", "1", "--sum", "55-155"},
                 "72 colonne, Ridotto N-1 Condizionato\n"},
        GoodCase{
            "SumFiftyFive", {"--numbers", "1-20", "--sum", "55-55"}, "1 colonne, Condizionato\n"},
        GoodCase{"AllEven", {"--numbers", "1-20", "--even", "10"}, "1 colonne, Condizionato\n"},
        GoodCase{"NoTwoConsecutive",
                 {"--numbers", "1-20", "--consecutive", "1"},
                 "11 colonne, Condizionato\n"},
        GoodCase{"FixedNotInPlayDropped",
                 {"--numbers", "1-12", "--fixed", "5,17"},
                 "55 colonne, Condizionato\n"},
        GoodCase{"FilterOfAllTen",
                 {"--numbers", "4-17", "--filter", "4-17:10"},
                 "1001 colonne, Condizionato\n"},
        GoodCase{"TwoFilters",
                 {"--numbers", "1-12", "--filter", "1-3:0", "--filter", "4:0-10"},
                 "0 colonne, Condizionato\n"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CliDevelopExport, WritesOneLinePerColumn) {
    test::ScratchFolder scratch;
    const auto path = scratch.file("undici.txt");
    // --export writes the columns as text, and stdout still reports the count.
    const auto run = develop({"--numbers", "1-11", "--export", path});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "11 colonne, Integrale\n");
    const auto text = scratch.read("undici.txt");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11);
    // Each line is ten space-prefixed two-digit numbers, a space, then CR LF: 10 x 3 + 1 + 2 = 33
    // bytes. The first column is 1..10 and the last 2..11.
    EXPECT_EQ(text.substr(0, 33), " 01 02 03 04 05 06 07 08 09 10 \r\n");
    EXPECT_EQ(text.substr(text.size() - 33), " 02 03 04 05 06 07 08 09 10 11 \r\n");
}

TEST(CliDevelopSave, WritesASystemFileThatReadsBack) {
    test::ScratchFolder scratch;
    const auto path = scratch.file("sistema.dvx");
    const auto run = develop({"--numbers", "1-13", "--sum", "60-120", "--filter", "1-5:1-3",
                              "--reduce", "2", "--save", path});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(run.out.find(" colonne, Ridotto N-2 Condizionato\n"), std::string::npos) << run.out;
    // std::stoi reads the leading count and stops at the space.
    const int printed = std::stoi(run.out);

    std::error_code error;
    const auto read = readSystemFile(path, error);
    ASSERT_FALSE(error) << error.message();
    ASSERT_TRUE(read.ok());
    const auto& c = read.content;
    EXPECT_EQ(c.sistema.columnCount, printed);
    EXPECT_EQ(c.columns.size(), static_cast<std::size_t>(printed));
    EXPECT_EQ(c.sistema.typeText, "Ridotto N-2 Condizionato");
    EXPECT_EQ(c.sistema.countInPlay, 13);
    EXPECT_EQ(c.condizioni.somma[0], 60);
    EXPECT_EQ(c.condizioni.somma[1], 120);
    EXPECT_NE(c.condizioni.sommaOn, 0);
    EXPECT_EQ(c.condizioni.ridottoLevel, 2);
    ASSERT_EQ(c.filtri.count, 1);
    // The filter sits at entries[1]. Its numbers 1-5 become bits 0..4 of column, and its presences
    // 1-3 become bits 1..3 of presences.
    EXPECT_EQ(c.filtri.entries[1].column, 0b11111);
    EXPECT_EQ(c.filtri.entries[1].presences, 0b1110);
}

TEST(CliDevelopOptimise, KeepsTypeAndGuaranteeWithFarFewerColumns) {
    test::ScratchFolder scratch;
    const auto path = scratch.file("ottimo.dvx");
    // The same options without --optimise give the column count to compare against.
    const auto plain = develop({"--numbers", "2-15", "--reduce", "1"});
    const auto run = develop({"--numbers", "2-15", "--reduce", "1", "--optimise", "--save", path});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(run.out.find(" colonne, Ridotto N-1\n"), std::string::npos) << run.out;
    // The optimised system must keep at most 62% of the plain reduction's columns.
    EXPECT_LE(std::stoi(run.out), 0.62 * std::stoi(plain.out)) << run.out << plain.out;

    // The verify subcommand checks the saved file at level 1 over the same numbers; it must exit
    // with status 0.
    const auto verify =
        test::runProgram(DVX_CLI_PATH, {"verify", path, "--numbers", "2-15", "--level", "1"});
    EXPECT_EQ(verify.status, 0) << verify.out << verify.err;
    std::error_code error;
    const auto read = readSystemFile(path, error);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.content.sistema.typeText, "Ridotto N-1");
    EXPECT_EQ(read.content.sistema.columnCount, std::stoi(run.out));
}

// A whole system (no condition) of 18 numbers keeps the shipped matrix for
// 18 numbers, found beside the program as the desktop finds it in its folder.
TEST(CliDevelopOptimise, AWholeSystemKeepsItsShippedMatrix) {
    // Column count of the shipped matrix for 18 numbers, no fixed numbers and level 1; if several
    // records match, the last one counts.
    std::int32_t shipped = 0;
    for (const auto& record :
         readMatricesIndex(std::string(DVX_SOURCE_DIR) + "/data/matrici/matrici.qvr")
             .value_or(std::vector<MatrixRecord>{})) {
        if (record.numbers == 18 && record.fixed == 0 && matrixReductionLevel(record) == 1) {
            shipped = record.columns;
        }
    }
    // The index must exist and contain such a record, or the comparison below would prove nothing.
    ASSERT_GT(shipped, 0);
    test::ScratchFolder scratch;
    const auto path = scratch.file("intero.dvx");
    // 2-19 are 18 numbers with no condition, so optimising must give exactly the shipped count.
    const auto run = develop({"--numbers", "2-19", "--reduce", "1", "--optimise", "--save", path});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::to_string(shipped) + " colonne, Ridotto N-1\n");
    const auto verify =
        test::runProgram(DVX_CLI_PATH, {"verify", path, "--numbers", "2-19", "--level", "1"});
    EXPECT_EQ(verify.status, 0) << verify.out << verify.err;
}

// 101 copies of one valid filter, used for the HundredAndOneFilters refusal case.
std::vector<std::string> tooManyFilters() {
    std::vector<std::string> args{"--numbers", "1-12"};
    for (int j = 0; j <= 100; ++j) {
        args.insert(args.end(), {"--filter", "1-5:0-10"});
    }
    return args;
}

struct BadCase {
    const char* name;
    std::vector<std::string> args;
};

class CliDevelopRefuses : public ::testing::TestWithParam<BadCase> {};

// Refusals exit with status 2, print nothing on stdout, and write exactly one newline-terminated
// line to stderr.
TEST_P(CliDevelopRefuses, WithStatusTwoAndOneLine) {
    const auto run = develop(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.err.size() > 1 && run.err.back() == '\n') << run.err;
}

// Each case breaks one rule: fewer than ten numbers, numbers outside 1..20 or repeated, ten fixed
// numbers, an even count of 11, a sum below 55 or reversed, a consecutive limit of 0, malformed
// filters, a reduction outside 0..3, --optimise without --reduce, an unknown option, or an export
// path in a missing folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliDevelopRefuses,
    ::testing::Values(BadCase{"NoNumbers", {}}, BadCase{"NumbersWithoutValue", {"--numbers"}},
                      BadCase{"NineNumbers", {"--numbers", "1-9"}},
                      BadCase{"NumberOutOfRange", {"--numbers", "1-10,21"}},
                      BadCase{"NumberZero", {"--numbers", "0-10"}},
                      BadCase{"NumberTwice", {"--numbers", "1-10,5"}},
                      BadCase{"MalformedNumbers", {"--numbers", "1-10,x"}},
                      BadCase{"TenFixed", {"--numbers", "1-12", "--fixed", "1-10"}},
                      BadCase{"FixedTwice", {"--numbers", "1-12", "--fixed", "3,3"}},
                      BadCase{"EvenEleven", {"--numbers", "1-12", "--even", "11"}},
                      BadCase{"EvenEmpty", {"--numbers", "1-12", "--even", ""}},
                      BadCase{"SumNotARange", {"--numbers", "1-12", "--sum", "60"}},
                      BadCase{"SumBelowFiftyFive", {"--numbers", "1-12", "--sum", "40-70"}},
                      BadCase{"SumReversed", {"--numbers", "1-12", "--sum", "90-70"}},
                      BadCase{"ConsecutiveZero", {"--numbers", "1-12", "--consecutive", "0"}},
                      BadCase{"FilterWithoutPresences", {"--numbers", "1-12", "--filter", "1-5"}},
                      BadCase{"FilterPresenceEleven", {"--numbers", "1-12", "--filter", "1-5:11"}},
                      BadCase{"FilterTwoColons", {"--numbers", "1-12", "--filter", "1-5:1:2"}},
                      BadCase{"FilterNumberZero", {"--numbers", "1-12", "--filter", "0-3:1"}},
                      BadCase{"FilterEmptyNumbers", {"--numbers", "1-12", "--filter", ":1"}},
                      BadCase{"HundredAndOneFilters", tooManyFilters()},
                      BadCase{"ReduceFour", {"--numbers", "1-12", "--reduce", "4"}},
                      BadCase{"ReduceNegative", {"--numbers", "1-12", "--reduce", "-1"}},
                      BadCase{"ReduceNotANumber", {"--numbers", "1-12", "--reduce", "two"}},
                      BadCase{"OptimiseWithoutReduce", {"--numbers", "1-12", "--optimise"}},
                      BadCase{"UnknownOption", {"--numbers", "1-12", "--bogus"}},
                      BadCase{"ExportIntoMissingFolder",
                              {"--numbers", "1-12", "--export", "/nonexistent-dvx-folder/a.txt"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CliDevelopOutputs, BothFilesAreWrittenOrNeither) {
    test::ScratchFolder scratch;
    // The export target already holds text, so any overwrite would show.
    const auto exported = scratch.write("a.txt", "earlier columns\r\n");
    // The system file cannot be written: the export must not happen either.
    auto run = develop(
        {"--numbers", "1-11", "--export", exported, "--save", scratch.file("missing/a.dvx")});
    EXPECT_EQ(run.status, 2);
    // The error names the option and the path that could not be written.
    EXPECT_NE(run.err.find("--save: cannot write " + scratch.file("missing/a.dvx")),
              std::string::npos)
        << run.err;
    EXPECT_EQ(scratch.read("a.txt"), "earlier columns\r\n");

    // Export and save naming the same file are refused before either is written.
    run = develop({"--numbers", "1-11", "--export", exported, "--save", exported});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("name the same file"), std::string::npos) << run.err;
    EXPECT_EQ(scratch.read("a.txt"), "earlier columns\r\n");

    run = develop({"--numbers", "1-11", "--export", exported, "--save", scratch.file("a.dvx")});
    ASSERT_EQ(run.status, 0) << run.err;
    // On success the export replaces the old text with 11 columns of 33 bytes each.
    EXPECT_EQ(scratch.read("a.txt").size(), 11u * 33u);
    // The saved system file starts with the expected 11-byte signature.
    EXPECT_EQ(scratch.read("a.dvx").substr(0, 11), "dvx00000003");
}

TEST(CliDevelopOutputs, ExportOfNoColumnIsRefusedAndTheFileKept) {
    test::ScratchFolder scratch;
    const auto exported = scratch.write("a.txt", "earlier columns\r\n");
    // 1..10 sum to 55: no column passes.
    const std::vector<std::string> none = {"--numbers", "1-10", "--sum", "100-155"};
    // Both passes, with and without --save, must refuse with the same message and write nothing.
    for (const auto& saved : {std::string(), scratch.file("a.dvx")}) {
        auto args = none;
        args.insert(args.end(), {"--export", exported});
        if (!saved.empty()) {
            args.insert(args.end(), {"--save", saved});
        }
        const auto run = develop(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "decaventrix-cli develop: --export: Nessuna colonna da esportare\n");
        EXPECT_EQ(scratch.read("a.txt"), "earlier columns\r\n");
        // No system file is created either, even in the pass that asks for one.
        EXPECT_FALSE(std::filesystem::exists(scratch.file("a.dvx")));
    }
}

} // namespace
} // namespace dvx
