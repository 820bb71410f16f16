// Every reader takes only a regular file no larger than its format allows.
// A FIFO without a writer would hang the program, a device such as
// /dev/zero would feed it without end, a huge file would fill its memory:
// each is refused at once, the user is told which file, and nothing the
// program holds changes. Each case runs in a child whose memory may grow by
// 256 MB only and that is ended if it hangs.

#include "Adaptation.h"
#include "ArchiveFile.h"
#include "ArchiveUpdate.h"
#include "Calibration.h"
#include "Downloader.h"
#include "FileCommands.h"
#include "FileReplace.h"
#include "MatricesIndex.h"
#include "MatrixFile.h"
#include "MemoryLimit.h"
#include "RecentSystems.h"
#include "RecordingPlatform.h"
#include "ScratchFolder.h"
#include "Settings.h"
#include "SystemFileIO.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace dvx {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHugeSize = std::size_t{2} << 30; // 2 GB
constexpr std::size_t kChildMemory = std::size_t{256} << 20;

// What stands where a reader expects its file.
struct Intruder {
    const char* name;
    // Puts it at path; head is what a valid file would start with.
    void (*make)(const std::string& path, std::string_view head);
    std::error_code (*refusal)();
    // Tells it is still there, untouched.
    bool (*stillThere)(const std::string& path);
};

// Writes head, then stretches the file to its size without writing the rest.
void makeSparse(const std::string& path, std::string_view head) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kHugeSize)), 0);
    ::close(fd);
}

void makeFifo(const std::string& path, std::string_view) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

void linkToZero(const std::string& path, std::string_view) {
    fs::create_symlink("/dev/zero", path);
}

bool sparseStays(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && fs::file_size(path, ec) == kHugeSize;
}
bool fifoStays(const std::string& path) {
    return fs::is_fifo(fs::symlink_status(path));
}
bool linkStays(const std::string& path) {
    return fs::is_symlink(fs::symlink_status(path)) && fs::read_symlink(path) == "/dev/zero";
}

const Intruder kIntruders[] = {
    {"HugeSparseFile", makeSparse, fileTooLarge, sparseStays},
    {"Fifo", makeFifo, notARegularFile, fifoStays},
    {"DevZero", linkToZero, notARegularFile, linkStays},
};

// Lands the intruder where the downloaded reply would be.
class IntruderReply final : public Downloader {
public:
    explicit IntruderReply(const Intruder& intruder) : intruder_(intruder) {}
    DownloadResult download(const std::string&, const std::string& localFile) override {
        ::unlink(localFile.c_str());
        intruder_.make(localFile, "01/01/2026|08:00|1|2|3|4|5|6|7|8|9|10|1|1\r\n");
        DownloadResult result;
        result.status = DownloadResult::Status::Done;
        return result;
    }

private:
    const Intruder& intruder_;
};

struct ReaderCase {
    const char* name;
    const char* file; // inside the scratch folder
    std::string head; // valid bytes at the start of the huge file
    // Runs the reader; true when it refused the file with the intruder's
    // error, said so naming the file where it speaks to the user, and left
    // what it would have filled as it was.
    std::function<bool(const test::ScratchFolder&, const Intruder&)> refused;
};

// One message, the refusal naming path.
bool saidRefused(const test::RecordingPlatform& platform, const std::string& path,
                 const Intruder& intruder) {
    return platform.messages.size() == 1 &&
           platform.messages[0].text == refusedInputMessage(path, intruder.refusal());
}

const std::string kArchiveRecord = std::string("01/01/202608:00\x01\0\0\0\xFF\x03\0\0\x01", 24);

const ReaderCase kReaders[] = {
    {"SystemFile", "big.dvx", "dvx00000003",
     [](const test::ScratchFolder& s, const Intruder& intruder) {
         test::RecordingPlatform platform;
         auto state = std::make_unique<SystemState>();
         state->fileName = "kept.dvx";
         FileSession session;
         static_cast<void>(openSystemFile(*state, session, platform, s.file("big.dvx")));
         return saidRefused(platform, s.file("big.dvx"), intruder) && state->fileName == "kept.dvx";
     }},
    {"ColumnText", "big.txt", " 01 02 03 04 05 06 07 08 09 10 \r\n",
     [](const test::ScratchFolder& s, const Intruder& intruder) {
         test::RecordingPlatform platform;
         auto state = std::make_unique<SystemState>();
         state->fileName = "kept.dvx";
         FileSession session;
         static_cast<void>(ImportaColonneTxt(*state, session, platform, s.file("big.txt")));
         return saidRefused(platform, s.file("big.txt"), intruder) && state->fileName == "kept.dvx";
     }},
    {"ArchiveFile", "big.dat", kArchiveRecord,
     [](const test::ScratchFolder& s, const Intruder& intruder) {
         test::RecordingPlatform platform;
         Archivio archivio;
         // The start goes on with an empty archive, naming the file.
         return !LoadArchivioDVX(s.file("big.dat"), archivio, platform) &&
                archivio.drawCount() == 0 && saidRefused(platform, s.file("big.dat"), intruder);
     }},
    {"MatricesIndex", "matrici/matrici.qvr", std::string(kMatrixRecordSize, ' '),
     [](const test::ScratchFolder& s, const Intruder& intruder) {
         test::RecordingPlatform platform;
         return loadMatchingMatrices(s.folder(), 12, platform).empty() &&
                saidRefused(platform, s.file("matrici/matrici.qvr"), intruder);
     }},
    {"MatrixFile", "m.txt", "matrice_decaventrix1\r\n1,2,3,4,5,6,7,8,9,10\r\n",
     [](const test::ScratchFolder& s, const Intruder& intruder) {
         const auto read = readMatrixFile(s.file("m.txt"), 1, 10);
         const auto refusal = intruder.refusal() == fileTooLarge() ? MatrixFileStatus::TooLarge
                                                                   : MatrixFileStatus::NotAFile;
         return read.status == refusal && read.positions.empty();
     }},
    {"Settings", "impostazioni.cfg", "Intestazione\r\nStampante\r\n",
     [](const test::ScratchFolder& s, const Intruder& intruder) {
         test::RecordingPlatform platform;
         Settings settings;
         settings.intestazione = "kept";
         return !ReadConfiguration(settings, s.folder(), platform) &&
                settings.intestazione == "kept" &&
                saidRefused(platform, s.file("impostazioni.cfg"), intruder);
     }},
    {"Calibration", "print.cfg",
     calibrationBytes({1.5f, 2.5f, 3.5f, 4.5f, kQualityNormale, "P"}, ""),
     [](const test::ScratchFolder& s, const Intruder& intruder) {
         std::error_code error;
         return LeggiTaratura(s.folder(), error).xDist == 0.0f && error == intruder.refusal();
     }},
    {"RecentSystems", "recenti.txt", "/tmp/a.dvx\n",
     [](const test::ScratchFolder& s, const Intruder& intruder) {
         test::RecordingPlatform platform;
         return readRecentSystems(s.folder(), platform).empty() &&
                saidRefused(platform, s.file("recenti.txt"), intruder);
     }},
    {"DownloadReply", "archivio.dat", kArchiveRecord,
     [](const test::ScratchFolder& s, const Intruder& intruder) {
         test::RecordingPlatform platform;
         IntruderReply downloader(intruder);
         Archivio archivio;
         const UpdateRequest request{"http://127.0.0.1/", s.file("reply.dat"),
                                     s.file("archivio.dat"), "", "Decaventrix"};
         return updateArchive(archivio, request, downloader, platform) ==
                    UpdateOutcome::NothingRead &&
                archivio.drawCount() == 0;
     }},
};

class RefusedInput : public ::testing::TestWithParam<std::tuple<ReaderCase, Intruder>> {};

TEST_P(RefusedInput, IsRefusedPromptlyNamedAndLeftAlone) {
    const auto& [reader, intruder] = GetParam();
    test::ScratchFolder scratch;
    const auto path = scratch.file(reader.file);
    fs::create_directories(fs::path(path).parent_path());
    intruder.make(path, reader.head);
    const int outcome =
        test::runWithMemoryLimit(kChildMemory, [&] { return reader.refused(scratch, intruder); });
    EXPECT_EQ(outcome, 0)
        << "1 = read or not refused as such, 2 = ran out of memory, 3 = died, 5 = hung";
    EXPECT_TRUE(intruder.stillThere(path));
}

INSTANTIATE_TEST_SUITE_P(Readers, RefusedInput,
                         ::testing::Combine(::testing::ValuesIn(kReaders),
                                            ::testing::ValuesIn(kIntruders)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) + "_" +
                                    std::get<1>(param.param).name;
                         });

TEST(ReadWholeFile, FileOfExactlyTheLimitIsRead) {
    test::ScratchFolder scratch;
    const auto path = scratch.write("f", std::string(1000, 'x'));
    std::string bytes;
    EXPECT_FALSE(readWholeFile(path, bytes, 1000));
    EXPECT_EQ(bytes.size(), 1000u);
    EXPECT_EQ(readWholeFile(path, bytes, 999), fileTooLarge());
    EXPECT_TRUE(bytes.empty());
}

// A FIFO that a writer has opened is no file either: its content would be
// whatever the writer chooses to send, for as long as it likes.
TEST(ReadWholeFile, FifoWithAWriterIsRefusedAndAFolderIsNoFile) {
    test::ScratchFolder scratch;
    const auto fifo = scratch.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "dvx", 3), 3);
    std::string bytes;
    EXPECT_EQ(readWholeFile(fifo, bytes, 1000), notARegularFile());
    EXPECT_TRUE(bytes.empty());
    ::close(writer);
    ::close(reader);
    EXPECT_EQ(readWholeFile(scratch.folder(), bytes, 1000),
              std::make_error_code(std::errc::is_a_directory));
    EXPECT_EQ(readWholeFile(scratch.file("none"), bytes, 1000),
              std::make_error_code(std::errc::no_such_file_or_directory));
}

} // namespace
} // namespace dvx
