// Replacing a file through a temporary file: what stands at the path keeps
// its kind and permissions, a protected file is refused, temporary files
// never pile up, and streams are written in place, never replaced.

#include "ErrorCodes.h"
#include "FifoReader.h"
#include "FileReplace.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace dvx {
namespace {

namespace fs = std::filesystem;

// Fixture that gives each test its own scratch folder. Its helpers inspect that folder after
// replaceFile runs, so a leftover temporary file shows up as an extra name.
class FileReplace : public ::testing::Test {
protected:
    test::ScratchFolder scratch;

    // Lists every entry of the scratch folder, dot-names included, sorted by name. Tests can then
    // compare against a fixed vector whatever order the directory returns.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(scratch.folder())) {
            out.push_back(entry.path().filename().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Uses lstat, so a link reports its own mode rather than its target's. The mask 07777 drops
    // the file-type bits and keeps permissions plus setuid, setgid and sticky, so a 0640 file
    // compares equal to mode_t{0640}.
    mode_t modeOf(const std::string& name) const {
        struct stat info {};
        ::lstat(scratch.file(name).c_str(), &info);
        return info.st_mode & 07777;
    }
};

TEST_F(FileReplace, KeepsThePermissionsOfTheReplacedFile) {
    // Each pass rewrites s.dvx from "old" and then sets one mode, so every mode is checked on its
    // own. The octal mode streamed on failure names the case that broke.
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}}) {
        const auto path = scratch.write("s.dvx", "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        // replaceFile returns an error code: false means the save succeeded.
        ASSERT_FALSE(replaceFile(path, "new"));
        EXPECT_EQ(scratch.read("s.dvx"), "new");
        EXPECT_EQ(modeOf("s.dvx"), mode) << std::oct << mode;
    }
}

// The chain is link2.dvx to link.dvx to real/s.dvx. The save must follow both hops to the file and
// leave each link as a link.
TEST_F(FileReplace, ReplacesTheFileALinkPointsToAndKeepsTheLink) {
    scratch.write("real/s.dvx", "old");
    fs::create_symlink("real/s.dvx", scratch.file("link.dvx"));
    fs::create_symlink("link.dvx", scratch.file("link2.dvx"));

    ASSERT_FALSE(replaceFile(scratch.file("link2.dvx"), "new"));

    EXPECT_TRUE(fs::is_symlink(scratch.file("link.dvx")));
    EXPECT_TRUE(fs::is_symlink(scratch.file("link2.dvx")));
    EXPECT_EQ(scratch.read("real/s.dvx"), "new");
    // "real" is the folder scratch.write made for s.dvx. Exactly three names means no temporary
    // file stayed beside the links.
    EXPECT_EQ(names(), (std::vector<std::string>{"link.dvx", "link2.dvx", "real"}));
}

// With write permission removed, the refusal must map through classicErrorOf to
// kErrPermissionDenied. The old bytes and the lone entry show nothing was written or left behind.
TEST_F(FileReplace, ReadOnlyFileIsRefusedAsPermissionDenied) {
    const auto path = scratch.write("s.dvx", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    const auto ec = replaceFile(path, "new");

    ASSERT_TRUE(ec);
    EXPECT_EQ(classicErrorOf(ec).number, kErrPermissionDenied);
    EXPECT_EQ(scratch.read("s.dvx"), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"s.dvx"});
}

// The save must succeed at this length, so whatever it creates on the way must also fit the
// folder's name limit.
TEST_F(FileReplace, LongestNameTheFolderTakesCanBeSaved) {
    const std::string name = std::string(251, 'n') + ".dvx"; // 255 characters
    ASSERT_FALSE(replaceFile(scratch.file(name), "content"));
    EXPECT_EQ(scratch.read(name), "content");
}

TEST_F(FileReplace, TemporaryFilesOfEndedProcessesAreRemovedOnTheNextSave) {
    // A save killed halfway leaves its temporary file; its process is gone.
    const pid_t ended = ::fork();
    if (ended == 0) {
        ::_exit(0);
    }
    ::waitpid(ended, nullptr, 0);
    const std::string prefix(kTemporaryPrefix);
    // Built as prefix, pid, "-", counter, the name of a temporary file that the ended process
    // could have left.
    const auto stale = prefix + std::to_string(ended) + "-0";
    const auto running = prefix + "1-0"; // init never ends: not ours to remove
    // 1 << 20 is 1048576 bytes.
    scratch.write(stale, std::string(1 << 20, 'x'));
    scratch.write(running, "in use");
    // This name does not carry a number where a pid would stand, so it must be left alone.
    scratch.write(".dvxtmp-notapid", "not ours");

    ASSERT_FALSE(replaceFile(scratch.file("s.dvx"), "new"));

    // Only the stale file is gone: the running pid's file and the odd name stay, and the save
    // leaves none of its own.
    EXPECT_EQ(names(), (std::vector<std::string>{running, ".dvxtmp-notapid", "s.dvx"}));
}

// In a folder others may write, names they took first (every name a counter
// would try) neither block the save nor are touched by it.
TEST_F(FileReplace, NamesTakenByOthersInASharedFolderDoNotBlockTheSave) {
    // Uses this process's own pid, so the names are the ones this very save could generate.
    const std::string prefix = std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-";
    std::vector<std::string> taken;
    // Occupies counters 0 to 199.
    for (int n = 0; n < 200; ++n) {
        taken.push_back(prefix + std::to_string(n));
        scratch.write(taken.back(), "theirs");
    }
    ASSERT_FALSE(replaceFile(scratch.file("s.dvx"), "new"));
    EXPECT_EQ(scratch.read("s.dvx"), "new");
    for (const auto& name : taken) {
        EXPECT_EQ(scratch.read(name), "theirs") << name;
    }
    // 200 foreign names plus s.dvx makes 201 entries, so the save left no temporary file.
    EXPECT_EQ(names().size(), taken.size() + 1);
}

// A prepares fine, while b cannot, because its folder does not exist. Leaving the scope without a
// commit must drop a's prepared bytes, so a.txt keeps "old a" and no temporary file remains.
TEST_F(FileReplace, TwoWritersPreparedThenCommittedOrNeither) {
    const auto first = scratch.write("a.txt", "old a");
    {
        // The second target cannot be written: nothing may replace the first.
        ReplacingWriter a(first);
        ReplacingWriter b(scratch.file("missing/b.dvx"));
        a.append("new a");
        b.append("new b");
        EXPECT_FALSE(a.prepare());
        EXPECT_TRUE(b.prepare());
    }
    EXPECT_EQ(scratch.read("a.txt"), "old a");
    EXPECT_EQ(names(), std::vector<std::string>{"a.txt"});
}

// made() confirms the FIFO exists with a reader before the save runs.
TEST_F(FileReplace, FifoGetsTheBytesInPlaceAndStaysAFifo) {
    test::FifoReader reader(scratch.file("pipe"));
    ASSERT_TRUE(reader.made());

    ASSERT_FALSE(replaceFile(scratch.file("pipe"), "columns\r\n"));

    // The \r\n must arrive byte for byte.
    EXPECT_EQ(reader.finish(), "columns\r\n");
    EXPECT_TRUE(fs::is_fifo(scratch.file("pipe")));
    EXPECT_EQ(names(), std::vector<std::string>{"pipe"});
}

TEST_F(FileReplace, CharacterDevicesAreWrittenAndTheirErrorsReported) {
    // Both devices are needed; the test skips rather than fails without them.
    for (const char* device : {"/dev/null", "/dev/full"}) {
        if (!fs::is_character_file(device)) {
            GTEST_SKIP() << device << " is missing on this machine";
        }
    }
    // /dev/null accepts any write, so this save succeeds.
    EXPECT_FALSE(replaceFile("/dev/null", "bytes"));
    // Reached through a link of the user's, the device is still not replaced.
    fs::create_symlink("/dev/full", scratch.file("full"));
    // Every write to /dev/full fails, and the failure must come back as no_space_on_device with
    // the system's message.
    const auto full = replaceFile(scratch.file("full"), "bytes");
    EXPECT_EQ(full, std::make_error_code(std::errc::no_space_on_device));
    EXPECT_EQ(full.message(), "No space left on device");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Only the user's link sits in the folder; the save created nothing next to it.
    EXPECT_EQ(names(), std::vector<std::string>{"full"});
}

// /dev/stdout and its kin name a descriptor the process already writes:
// the bytes follow what it wrote there, in the same file.
TEST_F(FileReplace, OwnDescriptorIsWrittenThroughNotReplaced) {
    // The log starts empty; after "head\n" the descriptor's offset is 5.
    const auto log = scratch.write("log", "");
    const int fd = ::open(log.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "head\n", 5), 5);
    struct stat before {};
    ::stat(log.c_str(), &before);

    // "tail\n" must land after "head\n", and the later "end\n" through fd after that. So the save
    // writes at the descriptor's position, moving it from 5 to 10.
    EXPECT_FALSE(replaceFile("/dev/fd/" + std::to_string(fd), "tail\n"));
    ASSERT_EQ(::write(fd, "end\n", 4), 4);
    ::close(fd);

    struct stat after {};
    ::stat(log.c_str(), &after);
    // The same inode shows the log was written in place, not swapped for a new file.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(scratch.read("log"), "head\ntail\nend\n");
    EXPECT_EQ(names(), std::vector<std::string>{"log"});
}

TEST_F(FileReplace, PipeWithoutReaderIsABrokenPipeNotTheEndOfTheProcess) {
    int ends[2];
    // The read end is closed at once, so a write meets a pipe with no reader. By default that
    // raises SIGPIPE, which would end the process; the test expects an error code instead.
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ::close(ends[0]);

    const auto ec = replaceFile("/dev/fd/" + std::to_string(ends[1]), "bytes");
    ::close(ends[1]);

    EXPECT_EQ(ec, std::make_error_code(std::errc::broken_pipe));
}

TEST_F(FileReplace, FolderAndSocketAreRefusedBeforeAnyByteIsWritten) {
    fs::create_directory(scratch.file("folder"));
    EXPECT_EQ(replaceFile(scratch.file("folder"), "bytes"),
              std::make_error_code(std::errc::is_a_directory));

    // Zero-initialised, so sun_path stays NUL-terminated as long as the path is shorter than the
    // array, which the ASSERT_LT checks.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const auto socketPath = scratch.file("socket");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // bind creates the socket's entry at socketPath.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const auto ec = replaceFile(socketPath, "bytes");
    ::close(listener);
    // A socket gets its own error, which classicErrorOf maps to kErrPathFileAccess.
    EXPECT_EQ(ec, notAFileOrStream());
    EXPECT_EQ(classicErrorOf(ec).number, kErrPathFileAccess);

    EXPECT_TRUE(fs::is_directory(scratch.file("folder")));
    EXPECT_TRUE(fs::is_socket(socketPath));
    // An empty folder shows no byte went inside it either.
    EXPECT_TRUE(fs::is_empty(scratch.file("folder")));
    EXPECT_EQ(names(), (std::vector<std::string>{"folder", "socket"}));
}

TEST_F(FileReplace, StreamWaitsForTheCommitSoAFailedSiblingLeavesItEmpty) {
    ASSERT_EQ(::mkfifo(scratch.file("pipe").c_str(), 0600), 0);
    // A reader that does not wait: the writer's open would not block either.
    const int reader = ::open(scratch.file("pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // The reader uses O_NONBLOCK, so a later read cannot hang the test.
    ASSERT_GE(reader, 0);
    {
        ReplacingWriter stream(scratch.file("pipe"));
        ReplacingWriter file(scratch.file("missing/b.dvx"));
        stream.append("new a");
        file.append("new b");
        // The stream prepares, but its sibling fails, and the scope ends with no commit.
        EXPECT_FALSE(stream.prepare());
        EXPECT_TRUE(file.prepare());
    }
    char byte = 0;
    // Read returns 0 if no writer is open, or -1 if one is and nothing was sent. Either way, no
    // byte reached the pipe.
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
}

} // namespace
} // namespace dvx
