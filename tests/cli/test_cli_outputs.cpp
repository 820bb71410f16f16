// Every file decaventrix-cli writes, command by command and option by
// option, run as the real program: an output that is one of the command's
// inputs under another name is refused and the input stays as it was; a
// stream is written in place and its errors reported; a folder is refused.

#include "Calibration.h"
#include "CliRunner.h"
#include "FifoReader.h"
#include "MatricesIndex.h"
#include "MatrixFile.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace dvx {
namespace {

namespace fs = std::filesystem;

// Runs the built program directly and returns its exit status, stdout and stderr.
test::ProgramRun cli(const std::vector<std::string>& args) {
    return test::runProgram(DVX_CLI_PATH, args);
}

// Counts newline characters, so one message ending in a newline counts 1.
int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// rfind from position 0 only matches at the start, so this checks the "%PDF-" prefix and an
// "%%EOF" anywhere in the bytes.
bool isPdf(const std::string& bytes) {
    return bytes.rfind("%PDF-", 0) == 0 && bytes.find("%%EOF") != std::string::npos;
}

// The inputs every command below reads, made once.
class Inputs final {
public:
    // Builds every input in its own scratch folder; order matters, as a.dat is imported from the
    // draws.txt written just before it, and c.txt is the column text that develop exports.
    Inputs() {
        run({"develop", "--numbers", "1-11", "--save", dir_.file("s.dvx")});
        run({"develop", "--numbers", "1-11", "--export", dir_.file("c.txt")});
        dir_.write("draws.txt", "Data|Ora|Numeri|Numerone|Concorso\r\n"
                                "9/12/2026|22:00|10|9|8|7|6|5|4|3|2|1|5|70001\r\n"
                                "10/12/2026|23:00|1|3|5|7|9|11|13|15|17|19|20|70002\r\n");
        run({"archive", "import", dir_.file("draws.txt"), "--archive", dir_.file("a.dat")});
        const std::vector<std::uint8_t> column = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        dir_.write("m/undici.txt", formatMatrixText(column));
        const auto record =
            encodeMatrixRecord({"N-1", 11, "Ridotto 11 numeri garanzia 9", 0, 1, "undici.txt"});
        dir_.write("m/matrici.qvr", std::string(record.begin(), record.end()));
        Calibration calibration;
        calibration.left = 20.0f;
        calibration.top = 60.0f;
        calibration.xDist = 5.0f;
        calibration.yDist = 6.0f;
        calibration.quality = kQualityNormale;
        dir_.write("print.cfg", calibrationBytes(calibration, ""));
        // The source tree's data/images is copied to images, the folder listingPicture passes to
        // --images.
        fs::copy(fs::path(DVX_SOURCE_DIR) / "data/images", dir_.file("images"));
    }

    const test::ScratchFolder& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_.file(name); }

private:
    // A failing step is reported but does not stop the rest of the set-up.
    void run(const std::vector<std::string>& args) {
        const auto done = cli(args);
        EXPECT_EQ(done.status, 0) << args.front() << ": " << done.err;
    }

    test::ScratchFolder dir_;
};

// Two outputs of one command that lead to one stream or file, under any
// names, would mix their bytes there: refused before anything is written.
TEST(CliOutputsTogether, TwoOutputsOntoOneStreamAreRefusedBeforeAnyByte) {
    test::ScratchFolder scratch;
    // finish, at the end, gives what reached the fifo, which must be nothing.
    test::FifoReader reader(scratch.file("fifo"));
    ASSERT_TRUE(reader.made());
    fs::create_symlink(scratch.file("fifo"), scratch.file("link"));
    // Each pair names one stream twice: the same path, standard output under its /proc name, and a
    // fifo beside a symbolic link to it.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"/dev/stdout", "/dev/stdout"},
        {"/dev/stdout", "/proc/self/fd/1"},
        {scratch.file("fifo"), scratch.file("link")},
    };
    for (const auto& [exported, saved] : pairs) {
        SCOPED_TRACE(exported + " and " + saved);
        const auto run =
            cli({"develop", "--numbers", "1-11", "--export", exported, "--save", saved});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("name the same file"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(reader.finish(), "");
    // The fifo is still a fifo, not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(scratch.file("fifo")));
}

struct OutputCase {
    const char* name;
    // "@name" is an input file, OUT the output under test.
    std::vector<std::string> args;
    const char* input; // the input named as the output below; "" for none
    // Whether the output is a PDF, checked by isPdf rather than compared byte for byte.
    bool pdf;
};

// Lets gtest print a case by its name.
void PrintTo(const OutputCase& c, std::ostream* os) {
    *os << c.name;
}

// The inputs are made once for the whole suite and shared by every case; each test gets its own
// fresh outputs folder.
class CliOutputs : public ::testing::TestWithParam<OutputCase> {
protected:
    static void SetUpTestSuite() { inputs_ = std::make_unique<Inputs>(); }
    static void TearDownTestSuite() { inputs_.reset(); }

    // Replaces OUT with the given path and each "@name" with that file in the shared inputs
    // folder; other arguments are kept.
    std::vector<std::string> argsWith(const std::string& out) const {
        auto args = GetParam().args;
        for (auto& a : args) {
            if (a == "OUT") {
                a = out;
            } else if (a.front() == '@') {
                a = inputs_->path(a.substr(1));
            }
        }
        return args;
    }
    static const Inputs& inputs() { return *inputs_; }

    test::ScratchFolder outputs;

private:
    static std::unique_ptr<Inputs> inputs_;
};

std::unique_ptr<Inputs> CliOutputs::inputs_;

// The cases whose command reads a file.
class CliOutputsOverInput : public CliOutputs {};

// Aims the output at one input under five spellings; each run must be refused with status 2 and
// one stderr line, and leave the input's bytes unchanged.
TEST_P(CliOutputsOverInput, InputUnderAnyOtherNameIsRefusedAndStaysAsItWas) {
    const std::string name = GetParam().input;
    const auto& dir = inputs().dir();
    const auto input = dir.file(name);
    const auto before = dir.read(name);
    ASSERT_FALSE(before.empty());
    const auto symlink = outputs.file("link");
    fs::create_symlink(input, symlink);
    // The hard link lies in the shared inputs folder and is removed at the end, since
    // create_hard_link throws if "hard" already exists when the next case makes it.
    const auto hardLink = dir.file("hard");
    fs::create_hard_link(input, hardLink);

    // Each spelling reaches the same file: directly, through ".", through ".." out of the existing
    // m folder, through a symbolic link, or as a second hard link.
    const std::vector<std::pair<std::string, std::string>> spellings = {
        {"same path", input},
        {"dot", dir.folder() + "./" + name},
        {"dot-dot", dir.folder() + "m/../" + name},
        {"symbolic link", symlink},
        {"hard link", hardLink},
    };
    for (const auto& [spelling, out] : spellings) {
        SCOPED_TRACE(spelling);
        const auto run = cli(argsWith(out));
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("is also an input of this command"), std::string::npos) << run.err;
        EXPECT_EQ(lineCount(run.err), 1) << run.err;
        EXPECT_EQ(dir.read(name), before);
    }
    EXPECT_TRUE(fs::is_symlink(symlink));
    // Two links still means neither name was replaced by a new file.
    EXPECT_EQ(fs::hard_link_count(input), 2u);
    fs::remove(hardLink);
}

TEST_P(CliOutputs, FifoAndStandardOutputGetTheBytesInPlace) {
    const bool pdf = GetParam().pdf;
    // A run into a regular file gives the reference bytes and the stdout report that the other
    // runs are held to.
    const auto reference = cli(argsWith(outputs.file("reference")));
    ASSERT_EQ(reference.status, 0) << reference.err;
    const auto expected = outputs.read("reference");
    ASSERT_TRUE(!pdf || isPdf(expected));

    test::FifoReader reader(outputs.file("fifo"));
    ASSERT_TRUE(reader.made());
    const auto intoFifo = cli(argsWith(outputs.file("fifo")));
    // finish gives the bytes that arrived through the fifo.
    const auto& received = reader.finish();
    EXPECT_EQ(intoFifo.status, 0) << intoFifo.err;
    EXPECT_EQ(intoFifo.out, reference.out);
    if (pdf) {
        EXPECT_TRUE(isPdf(received)) << received.size() << " bytes";
    } else {
        EXPECT_EQ(received, expected);
    }
    EXPECT_TRUE(fs::is_fifo(outputs.file("fifo")));

    // The command's own report follows the file on the same stream.
    const auto intoStdout = cli(argsWith("/dev/stdout"));
    EXPECT_EQ(intoStdout.status, 0) << intoStdout.err;
    ASSERT_GE(intoStdout.out.size(), reference.out.size());
    // The report is split off the end: with a 20-byte report in 520 bytes of stdout, the first 500
    // are the file.
    const auto file = intoStdout.out.substr(0, intoStdout.out.size() - reference.out.size());
    EXPECT_EQ(intoStdout.out.substr(file.size()), reference.out);
    if (pdf) {
        EXPECT_TRUE(isPdf(file)) << file.size() << " bytes";
    } else {
        EXPECT_EQ(file, expected);
    }
}

TEST_P(CliOutputs, DevicesAreWrittenAndAFolderIsRefused) {
    // Skips rather than fails where either device is not a character device.
    if (!fs::is_character_file("/dev/null") || !fs::is_character_file("/dev/full")) {
        GTEST_SKIP() << "/dev/null or /dev/full is missing on this machine";
    }
    const auto intoNull = cli(argsWith("/dev/null"));
    EXPECT_EQ(intoNull.status, 0) << intoNull.err;

    const auto intoFull = cli(argsWith("/dev/full"));
    // /dev/full takes no bytes, so the write fails with ENOSPC, reported with the path, and the
    // run exits 2.
    EXPECT_EQ(intoFull.status, 2);
    EXPECT_NE(intoFull.err.find("cannot write /dev/full: No space left on device"),
              std::string::npos)
        << intoFull.err;
    // Still the device, not replaced by a regular file.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    const auto folder = outputs.file("folder");
    fs::create_directory(folder);
    const auto intoFolder = cli(argsWith(folder));
    EXPECT_EQ(intoFolder.status, 2);
    EXPECT_NE(intoFolder.err.find("cannot write " + folder + ": Is a directory"), std::string::npos)
        << intoFolder.err;
    EXPECT_TRUE(fs::is_empty(folder));
    // The outputs folder holds only the new folder, so the refused run left no file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(outputs.folder()), fs::directory_iterator()), 1);
}

// adaptIndex and adaptMatrix, like checkArchiveSystem and checkArchiveArchive, share one command
// and differ only in which input the over-input test aims at; listingPicture aims at a file inside
// the images folder.
const std::vector<OutputCase> kEveryOutput = {
    OutputCase{"developSave", {"develop", "--numbers", "1-11", "--save", "OUT"}, "", false},
    OutputCase{"developExport", {"develop", "--numbers", "1-11", "--export", "OUT"}, "", false},
    OutputCase{"import", {"import", "@c.txt", "--save", "OUT"}, "c.txt", false},
    OutputCase{"adaptIndex",
               {"adapt", "--index", "@m/matrici.qvr", "--record", "1", "--numbers", "5-15",
                "--save", "OUT"},
               "m/matrici.qvr",
               false},
    OutputCase{"adaptMatrix",
               {"adapt", "--index", "@m/matrici.qvr", "--record", "1", "--numbers", "5-15",
                "--save", "OUT"},
               "m/undici.txt",
               false},
    OutputCase{"archiveImport",
               {"archive", "import", "@draws.txt", "--archive", "OUT"},
               "draws.txt",
               false},
    OutputCase{"stats", {"stats", "--archive", "@a.dat", "--csv", "OUT"}, "a.dat", false},
    OutputCase{"checkArchiveSystem",
               {"check-archive", "@s.dvx", "--archive", "@a.dat", "--csv", "OUT"},
               "s.dvx",
               false},
    OutputCase{"checkArchiveArchive",
               {"check-archive", "@s.dvx", "--archive", "@a.dat", "--csv", "OUT"},
               "a.dat",
               false},
    OutputCase{"print", {"print", "@s.dvx", "--pdf", "OUT"}, "s.dvx", true},
    OutputCase{"printText", {"print", "@c.txt", "--pdf", "OUT"}, "c.txt", true},
    OutputCase{"printCalibration",
               {"print", "@s.dvx", "--pdf", "OUT", "--calibration", "@print.cfg"},
               "print.cfg",
               true},
    OutputCase{"listing", {"listing", "@s.dvx", "--pdf", "OUT"}, "s.dvx", true},
    OutputCase{"listingPicture",
               {"listing", "@s.dvx", "--pdf", "OUT", "--images", "@images"},
               "images/logoTabulato.jpg",
               true}};

// Keeps the cases whose input is non-empty, the only ones the over-input test can aim at.
std::vector<OutputCase> readingAFile() {
    std::vector<OutputCase> out;
    std::copy_if(kEveryOutput.begin(), kEveryOutput.end(), std::back_inserter(out),
                 [](const OutputCase& c) { return *c.input != '\0'; });
    return out;
}

std::string caseName(const ::testing::TestParamInfo<OutputCase>& param) {
    return param.param.name;
}

// Every case runs the stream and device tests; only cases that name an input run the over-input
// test.
INSTANTIATE_TEST_SUITE_P(EveryCommand, CliOutputs, ::testing::ValuesIn(kEveryOutput), caseName);
INSTANTIATE_TEST_SUITE_P(EveryInput, CliOutputsOverInput, ::testing::ValuesIn(readingAFile()),
                         caseName);

} // namespace
} // namespace dvx
