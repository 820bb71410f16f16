// Every file decaventrix-cli reads, run as the real program: a FIFO would
// hang it, /dev/zero would feed it without end, a huge file would fill its
// memory. Each is refused at once with one line naming the file and why,
// and nothing is written.

#include "CliRunner.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace dvx {
namespace {

namespace fs = std::filesystem;

// A run that has not ended by then is taken to hang; a passing run is never
// held back by it.
constexpr const char* kHangLimitSeconds = "120";
constexpr int kTimedOut = 124; // timeout(1)'s status for a run it ended

test::ProgramRun cli(std::vector<std::string> args) {
    args.insert(args.begin(), {kHangLimitSeconds, DVX_CLI_PATH});
    return test::runProgram("/usr/bin/timeout", args);
}

struct Intruder {
    const char* name;
    void (*make)(const std::string& path);
    const char* said; // in the refusal
};

void makeSparse(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::ftruncate(fd, off_t{2} << 30), 0);
    ::close(fd);
}
void makeFifo(const std::string& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}
void linkToZero(const std::string& path) {
    fs::create_symlink("/dev/zero", path);
}

const Intruder kIntruders[] = {
    {"HugeSparseFile", makeSparse, "bytes, more than a file of its kind holds"},
    {"Fifo", makeFifo, "not a regular file"},
    {"DevZero", linkToZero, "not a regular file"},
};

struct InputCase {
    const char* name;
    const char* input; // the file name the intruder takes
    // IN is the input under test, OUT an output, SYSTEM a valid system file.
    std::vector<std::string> args;
};

const InputCase kInputs[] = {
    {"ShowSystemFile", "s.dvx", {"show", "IN"}},
    {"ShowColumnText", "c.txt", {"show", "IN"}},
    {"ImportColumnText", "c.txt", {"import", "IN", "--save", "OUT"}},
    {"PrintCalibration", "print.cfg", {"print", "SYSTEM", "--pdf", "OUT", "--calibration", "IN"}},
    {"AdaptIndex",
     "matrici.qvr",
     {"adapt", "--index", "IN", "--record", "1", "--numbers", "1-11", "--save", "OUT"}},
    {"ArchiveList", "a.dat", {"archive", "list", "--archive", "IN"}},
    {"ArchiveImport", "draws.txt", {"archive", "import", "IN", "--archive", "OUT"}},
    {"CheckArchive", "a.dat", {"check-archive", "SYSTEM", "--archive", "IN", "--csv", "OUT"}},
};

class CliInputs : public ::testing::TestWithParam<std::tuple<InputCase, Intruder>> {
protected:
    static void SetUpTestSuite() {
        system_ = std::make_unique<test::ScratchFolder>();
        const auto made = cli({"develop", "--numbers", "1-11", "--save", system_->file("s.dvx")});
        ASSERT_EQ(made.status, 0) << made.err;
    }
    static void TearDownTestSuite() { system_.reset(); }

    static std::unique_ptr<test::ScratchFolder> system_;
};

std::unique_ptr<test::ScratchFolder> CliInputs::system_;

TEST_P(CliInputs, IsRefusedAtOnceNamingTheFileAndNothingIsWritten) {
    const auto& [input, intruder] = GetParam();
    test::ScratchFolder scratch;
    const auto in = scratch.file(input.input);
    const auto out = scratch.file("out");
    intruder.make(in);
    auto args = input.args;
    std::replace(args.begin(), args.end(), std::string("IN"), in);
    std::replace(args.begin(), args.end(), std::string("OUT"), out);
    std::replace(args.begin(), args.end(), std::string("SYSTEM"), system_->file("s.dvx"));

    const auto run = cli(args);
    ASSERT_NE(run.status, kTimedOut) << "hung on " << in;
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find(in), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(intruder.said), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_FALSE(fs::exists(fs::symlink_status(out)));
}

INSTANTIATE_TEST_SUITE_P(Inputs, CliInputs,
                         ::testing::Combine(::testing::ValuesIn(kInputs),
                                            ::testing::ValuesIn(kIntruders)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) + "_" +
                                    std::get<1>(param.param).name;
                         });

} // namespace
} // namespace dvx
