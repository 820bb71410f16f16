// decaventrix-cli print and listing, run as the real program; the PDFs it
// writes are rendered with poppler and their ink compared with the plans.

#include "Calibration.h"
#include "CliInputs.h"
#include "CliRunner.h"
#include "FileCommands.h"
#include "PdfInk.h"
#include "ScratchFolder.h"
#include "SlipPlan.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <limits>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace dvx {
namespace {

// Passed to compareMarks as the largest distance allowed between a planned mark and the ink found
// for it on the rendered page.
constexpr double kTolerance = 0.2; // millimetres

// Runs the built command line program as a separate process; the returned ProgramRun carries the
// exit status and the captured out and err text used by every assertion below.
test::ProgramRun cli(std::vector<std::string> args) {
    return test::runProgram(DVX_CLI_PATH, args);
}

int countOf(const std::string& text, const std::string& needle) {
    int n = 0;
    // The next search starts one character past the last hit, so overlapping hits count: "aa" is
    // found twice in "aaa".
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++n;
    }
    return n;
}

// "01 | 05 | " and so on: two digits, a blank, a bar, a blank, repeated.
bool isBandLine(const std::string& line) {
    // A nonzero multiple of five is needed because every cell is exactly five characters; callers
    // add the trailing blank that pdftotext trims, so "01 | 05 |" is tested as "01 | 05 | ".
    if (line.empty() || line.size() % 5 != 0) {
        return false;
    }
    // With the size a multiple of five, i + 1 and i + 2..i + 4 always stay inside the line.
    for (std::size_t i = 0; i < line.size(); i += 5) {
        if (!std::isdigit(static_cast<unsigned char>(line[i])) ||
            !std::isdigit(static_cast<unsigned char>(line[i + 1])) ||
            line.compare(i + 2, 3, " | ") != 0) {
            return false;
        }
    }
    return true;
}

class CliPrint : public ::testing::Test {
protected:
    // The skip covers every test of this fixture and of CliPrintErrors, which derives from it,
    // because renderPage and pdfText need these tools.
    void SetUp() override {
        if (!test::popplerAvailable()) {
            GTEST_SKIP() << "poppler-utils (pdftoppm, pdftotext, pdfinfo) is not installed";
        }
    }
    // 1..n developed whole: C(n, 10) columns.
    std::string developed(int n, const std::string& name) {
        const auto path = dir.file(name);
        // EXPECT rather than ASSERT: the path is still returned and the test fails later on the
        // missing or bad system file.
        const auto run = cli({"develop", "--numbers", "1-" + std::to_string(n), "--save", path});
        EXPECT_EQ(run.status, 0) << run.err;
        return path;
    }
    // Each test gets its own scratch folder; file() names paths inside it and write() creates
    // files there.
    test::ScratchFolder dir;
};

TEST_F(CliPrint, EveryMarkLandsWithinTwoTenthsOfAMillimetreOfItsBox) {
    const auto system = developed(11, "undici.dvx");
    Calibration calibration;
    calibration.left = 20.5f;
    calibration.top = 60.25f;
    calibration.xDist = 5.08f;
    calibration.yDist = 6.35f;
    calibration.quality = kQualityNormale;
    const auto cfg = dir.write("print.cfg", calibrationBytes(calibration, ""));
    const auto pdf = dir.file("slips.pdf");
    // --coupon, --from 2 and --to 4 match the SlipRun{true, 2, 4} the plan is rebuilt with below,
    // and --numerone 20 and --price 1 match the stake {20, 1.0f}.
    const auto run = cli({"print", system, "--pdf", pdf, "--coupon", "--from", "2", "--to", "4",
                          "--numerone", "20", "--price", "1", "--calibration", cfg});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "4 pagine\n");
    ASSERT_EQ(test::pdfPageCount(pdf), 4);

    // The plan the program drew from.
    const auto state = cli::loadSystemWithStake(system, {20, 1.0f});
    SlipPrintInputs inputs;
    inputs.system = state.get();
    inputs.calibration = calibration;
    inputs.systemName = fileNamePanel(system);
    const SlipRun slipRun{true, 2, 4};
    // The plan is built from the same system, stake and calibration as the run, so its pages give
    // the boxes each page's ink must hit.
    const auto plan = slipDocument(inputs, slipRun);
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const auto ink = test::renderPage(pdf, p + 1);
        ASSERT_TRUE(ink);
        // compareMarks returns an empty string when every mark is within tolerance, otherwise a
        // description that gtest prints.
        EXPECT_EQ(test::compareMarks(plan.page(p), *ink, kTolerance), "");
    }
    const auto text = test::pdfText(pdf);
    EXPECT_NE(text.find("Scheda N. 2"), std::string::npos);
    EXPECT_NE(text.find("Scheda N. 4"), std::string::npos);
    // Slip 5 must be absent because --to 4 ends the run.
    EXPECT_EQ(text.find("Scheda N. 5"), std::string::npos);
    EXPECT_NE(text.find("11 Numeri"), std::string::npos);
    // C(11, 10) = 11 columns at a price of 1 gives 11.00.
    EXPECT_NE(text.find("€ 11.00"), std::string::npos);
}

TEST_F(CliPrint, ListingHasItsBandsPagesAndSummaryLinesOncePerCopy) {
    // C(13, 10) = 286; 15 full bands of 19 columns hold 285, leaving one column for a 16th band.
    const auto system = developed(13, "tredici.dvx"); // 286 columns: 16 bands
    const auto pdf = dir.file("listing.pdf");
    const auto run = cli({"listing", system, "--pdf", pdf, "--header", "Ricevitoria Centrale",
                          "--numerone", "5", "--copies", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    // 3 bands, then 5, 5 and 3: four pages a copy.
    ASSERT_EQ(test::pdfPageCount(pdf), 8);
    const auto text = test::pdfText(pdf);
    // A count of 2 means the line appears once per copy; the first page's header differs from the
    // later pages' header checked below.
    EXPECT_EQ(countOf(text, "Pag. 1 Ricevitoria Centrale - By Quorvel - www.decaventrix.it"), 2);
    EXPECT_EQ(countOf(text, "Nome Sistema tredici.dvx"), 2);
    EXPECT_EQ(countOf(text, "Colonne Sistema 286"), 2);
    // No --price is given, so 572.00 is 286 columns at 2.00 each.
    EXPECT_EQ(countOf(text, "Importo Sistema € 572.00"), 2);
    EXPECT_EQ(countOf(text, "Numerone [05]"), 2);
    EXPECT_EQ(countOf(text, "01 02 03 04 05 06 07 08 09 10 11 12 13"), 2);
    // pdftotext closes up the double blank before "A".
    EXPECT_EQ(countOf(text, "Somma   : Da --"), 2);
    for (int page = 2; page <= 4; ++page) {
        EXPECT_EQ(countOf(text, "Pag. " + std::to_string(page) +
                                    " del sistema tredici.dvx - Decaventrix - www.decaventrix.it"),
                  2);
    }
    // Neither copy has a fifth page.
    EXPECT_EQ(countOf(text, "Pag. 5"), 0);
    // Ten lines a band; the last band holds 286 - 15 x 19 = 1 column.
    std::istringstream lines(text);
    std::string line;
    int bandLines = 0;
    int oneColumnLines = 0;
    while (std::getline(lines, line)) {
        // A line of only blanks gives npos, and npos + 1 wraps to 0, so the whole line is erased
        // and then fails isBandLine.
        line.erase(line.find_last_not_of(' ') + 1);
        line += ' ';
        if (isBandLine(line)) {
            ++bandLines;
            // A single cell is five characters, so only the last band's one-column lines count
            // here.
            oneColumnLines += line.size() == 5;
        }
    }
    // Two copies, 16 bands, ten lines each.
    EXPECT_EQ(bandLines, 2 * 16 * 10);
    EXPECT_EQ(oneColumnLines, 2 * 10);
}

struct CliErrorCase {
    const char* name;
    // The first element is the subcommand; the test puts the system file straight after it.
    std::vector<std::string> args; // after the system file
    const char* message;
};

// Makes gtest name a failing case by its name instead of dumping its bytes.
void PrintTo(const CliErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class CliPrintErrors : public CliPrint, public ::testing::WithParamInterface<CliErrorCase> {};

TEST_P(CliPrintErrors, BadRangesAndTargetsExitWithTwoAndOneLine) {
    const auto system = developed(11, "undici.dvx");
    const auto& c = GetParam();
    std::vector<std::string> args = {c.args.front(), system};
    // Builds subcommand, system file, then the remaining options in order.
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    // OUT becomes a writable scratch path; NOWHERE points into folders that are never created, so
    // it can be neither written as --pdf nor read as --calibration.
    for (auto& a : args) {
        if (a == "OUT") {
            a = dir.file("out.pdf");
        } else if (a == "NOWHERE") {
            a = dir.file("no/such/folder/out.pdf");
        }
    }
    const auto run = cli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Every case must leave no out.pdf behind, including the ones whose target is elsewhere.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.pdf")));
}

// The 11-number system has 11 columns, so 11 is the largest slip and --to 12 is out of range; the
// lambda names each instance by its name.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliPrintErrors,
    ::testing::Values(
        CliErrorCase{"fromAfterTo",
                     {"print", "--pdf", "OUT", "--from", "5", "--to", "3"},
                     "'DA' è maggiore di 'A'"},
        CliErrorCase{
            "fromZero", {"print", "--pdf", "OUT", "--from", "0"}, "'DA' è minore del minimo"},
        CliErrorCase{
            "toBeyond", {"print", "--pdf", "OUT", "--to", "12"}, "'A' è maggiore del massimo"},
        CliErrorCase{"noFolder", {"print", "--pdf", "NOWHERE"}, "cannot write"},
        CliErrorCase{
            "noCopies", {"listing", "--pdf", "OUT", "--copies", "0"}, "--copies must be 1 to 99"},
        CliErrorCase{"badCalibration",
                     {"print", "--pdf", "OUT", "--calibration", "NOWHERE"},
                     "cannot read"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CliPrint, CalibrationOffTheSlipIsRefusedBeforeAnyPage) {
    const auto system = developed(11, "undici.dvx");
    struct Case {
        // A pointer to member lets one loop spoil a different field in each case.
        float Calibration::*field;
        float millimetres;
        const char* said;
    };
    const Case cases[] = {
        {&Calibration::top, 1e30f, "Taratura non valida: Top = 1e+30 mm"},
        {&Calibration::left, std::numeric_limits<float>::quiet_NaN(), "Left = nan mm"},
        {&Calibration::xDist, std::numeric_limits<float>::infinity(), "Xdist = inf mm"},
        {&Calibration::yDist, 0.0f, "Ydist = 0 mm: tutte le caselle su un punto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        // Starting from startingCalibration keeps every other field valid, so each case fails on
        // one field only.
        Calibration calibration = startingCalibration();
        calibration.*c.field = c.millimetres;
        // The same print.cfg is overwritten on each pass.
        const auto cfg = dir.write("print.cfg", calibrationBytes(calibration, ""));
        const auto run = cli({"print", system, "--pdf", dir.file("out.pdf"), "--calibration", cfg});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // Exactly one newline: the refusal is a single line of error text.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.pdf")));
    }
}

#ifdef DVX_STARTING_CALIBRATION_FILE
// Without a file the command line prints with the starting calibration, and
// the desktop program ships that very calibration as the "print.cfg" of a new
// program folder: a first slip gets the same marks from both programs.
TEST_F(CliPrint, WithoutAFileTheMarksLandWhereTheShippedCalibrationPutsThem) {
    std::ifstream in(DVX_STARTING_CALIBRATION_FILE, std::ios::binary);
    // Reads the shipped file whole, as raw bytes.
    const std::string shippedBytes((std::istreambuf_iterator<char>(in)), {});
    const auto shipped = parseCalibration(shippedBytes);
    const auto starting = startingCalibration();
    EXPECT_EQ(shipped.left, starting.left);
    EXPECT_EQ(shipped.top, starting.top);
    EXPECT_EQ(shipped.xDist, starting.xDist);
    EXPECT_EQ(shipped.yDist, starting.yDist);
    EXPECT_EQ(shipped.quality, starting.quality);
    EXPECT_FALSE(calibrationIsAllZero(shipped));

    const auto system = developed(11, "undici.dvx");
    const auto state = cli::loadSystemWithStake(system, {0, 2.0f});
    SlipPrintInputs inputs;
    inputs.system = state.get();
    inputs.calibration = shipped;
    // No coupon and slip 1 only, matching "--to 1" without --coupon in both runs below.
    const auto plan = slipDocument(inputs, {false, 1, 1});
    // Both runs are compared with one plan built from the shipped calibration, so the run without
    // a file must produce the same marks as the run with it.
    for (const bool withFile : {false, true}) {
        SCOPED_TRACE(withFile ? "--calibration with the shipped file" : "no --calibration");
        const auto pdf = dir.file(withFile ? "shipped.pdf" : "default.pdf");
        std::vector<std::string> args = {"print", system, "--pdf", pdf, "--to", "1"};
        if (withFile) {
            args.insert(args.end(), {"--calibration", DVX_STARTING_CALIBRATION_FILE});
        }
        const auto run = cli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto ink = test::renderPage(pdf, 1);
        ASSERT_TRUE(ink);
        EXPECT_EQ(test::compareMarks(plan.page(0), *ink, kTolerance), "");
    }
}
#endif

// Pictures drawn into a PDF: each is an image object of its own.
int pictureCount(const std::string& pdfBytes) {
    // Each image object's dictionary carries this entry, so the count is the number of pictures in
    // the bytes.
    return countOf(pdfBytes, "/Subtype /Image");
}

TEST(CliListingPictures, InstalledProgramFindsTheSharedPictures) {
    namespace fs = std::filesystem;
    test::ScratchFolder dir;
    // The package's layout: the program in usr/bin, its pictures in
    // usr/share/decaventrix/images, nothing beside the program.
    fs::create_directories(dir.file("usr/bin"));
    fs::create_directories(dir.file("usr/share/decaventrix"));
    const auto installed = dir.file("usr/bin/decaventrix-cli");
    // Only the program is copied into usr/bin, so the pictures can be found only in the shared
    // folder.
    fs::copy_file(DVX_CLI_PATH, installed);
    fs::copy(fs::path(DVX_SOURCE_DIR) / "data/images", dir.file("usr/share/decaventrix/images"));
    // An existing but empty folder, given to --images in the second run.
    fs::create_directory(dir.file("empty"));
    const auto system = dir.file("s.dvx");
    ASSERT_EQ(cli({"develop", "--numbers", "1-11", "--save", system}).status, 0);

    auto run = test::runProgram(installed, {"listing", system, "--pdf", dir.file("shared.pdf")});
    ASSERT_EQ(run.status, 0) << run.err;
    // Two pictures from the shared folder.
    EXPECT_EQ(pictureCount(dir.read("shared.pdf")), 2); // the logo and the "vietato" sign

    // The count sees pictures only where there are some.
    run = test::runProgram(installed, {"listing", system, "--pdf", dir.file("bare.pdf"), "--images",
                                       dir.file("empty")});
    ASSERT_EQ(run.status, 0) << run.err;
    // With --images pointing at the empty folder, the listing still succeeds and holds no
    // pictures.
    EXPECT_EQ(pictureCount(dir.read("bare.pdf")), 0);
}

TEST(CliListingPictures, MissingPictureFolderIsAnError) {
    test::ScratchFolder dir;
    const auto system = dir.file("s.dvx");
    ASSERT_EQ(cli({"develop", "--numbers", "1-11", "--save", system}).status, 0);
    const auto run = cli(
        {"listing", system, "--pdf", dir.file("out.pdf"), "--images", "/nonexistent-dvx-images"});
    EXPECT_EQ(run.status, 2);
    // The whole error output is one exact line naming the subcommand, the option and the path.
    EXPECT_EQ(run.err,
              "decaventrix-cli listing: --images: /nonexistent-dvx-images is not a folder\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.pdf")));
}

} // namespace
} // namespace dvx
