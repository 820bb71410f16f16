// A download file left behind by a killed program is removed at the next
// start; nothing else in the temporary folder is touched.

#include "DownloadFile.h"
#include "StaleDownloads.h"
#include "TemporaryFolder.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dvx {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended (and been reaped).
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

std::string markedName(pid_t pid) {
    return std::string(kDownloadFileStem) + std::to_string(pid) + ".a1B2c3";
}

void makeOld(const std::string& path, std::chrono::hours age) {
    const auto then = std::time(nullptr) - std::chrono::seconds(age).count();
    const timespec times[2] = {{then, 0}, {then, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// The user's cache folder, where downloads land, pointed at a scratch
// folder while it lives.
class CacheFolderHere {
public:
    explicit CacheFolderHere(const std::string& folder) {
        if (const char* previous = std::getenv("XDG_CACHE_HOME")) {
            saved_ = previous;
        }
        ::setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    }
    ~CacheFolderHere() {
        if (saved_) {
            ::setenv("XDG_CACHE_HOME", saved_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CACHE_HOME");
        }
    }

private:
    std::optional<std::string> saved_;
};

TEST(StaleDownloads, AProgramKilledMidDownloadLeavesNothingForLong) {
    test::ScratchFolder scratch;
    CacheFolderHere here(scratch.folder());
    const auto downloads = scratch.folder() + "decaventrix";
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // Its download file is made, then the program dies without a word.
        const TemporaryDownload download;
        const char made = download.path().empty() ? 'n' : 'y';
        [[maybe_unused]] const auto written = ::write(pipe[1], &made, 1);
        ::_exit(0);
    }
    ::close(pipe[1]);
    char made = 'n';
    ASSERT_EQ(::read(pipe[0], &made, 1), 1);
    ::close(pipe[0]);
    ::waitpid(child, nullptr, 0);
    ASSERT_EQ(made, 'y');
    ASSERT_EQ(std::distance(fs::directory_iterator(downloads), fs::directory_iterator()), 1);

    // This program's own download file is in use and stays.
    const TemporaryDownload mine;
    ASSERT_FALSE(mine.path().empty());
    EXPECT_EQ(removeStaleDownloads(downloads), 1);
    EXPECT_TRUE(fs::exists(mine.path()));
    EXPECT_EQ(std::distance(fs::directory_iterator(downloads), fs::directory_iterator()), 1);
}

TEST(StaleDownloads, OnlyOurEndedOrLongForgottenFilesGo) {
    test::ScratchFolder scratch;
    const pid_t ended = endedProcess();
    const std::string removed[] = {markedName(ended), std::string(kDownloadFileStem) + "Xy12Zq"};
    const std::string kept[] = {
        markedName(::getpid()),                    // this program's
        markedName(::getppid()),                   // a running program's
        std::string(kDownloadFileStem) + "Fresh1", // no process id, but recent
        std::string(kDownloadFileStem) + "dat",    // not one of our names
        markedName(ended) + "x",                   // nor this
        std::string("decavx_other.") + std::to_string(ended) + ".a1B2c3",
    };
    for (const auto& name : removed) {
        scratch.write(name, "");
    }
    for (const auto& name : kept) {
        scratch.write(name, "");
    }
    makeOld(scratch.file(removed[1]), std::chrono::hours(25));
    makeOld(scratch.file(kept[2]), std::chrono::hours(23));
    // A link and a folder under an ended program's name are nothing we made.
    const auto target = scratch.write("target", "keep me");
    const auto link = std::string(kDownloadFileStem) + std::to_string(ended) + ".link00";
    fs::create_symlink(target, scratch.file(link));
    const auto folder = std::string(kDownloadFileStem) + std::to_string(ended) + ".fold00";
    fs::create_directory(scratch.file(folder));

    EXPECT_EQ(removeStaleDownloads(scratch.folder()), 2);
    for (const auto& name : removed) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(scratch.file(name)))) << name;
    }
    for (const auto& name : kept) {
        EXPECT_TRUE(fs::exists(scratch.file(name))) << name;
    }
    EXPECT_TRUE(fs::is_symlink(scratch.file(link)));
    EXPECT_EQ(scratch.read("target"), "keep me");
    EXPECT_TRUE(fs::is_directory(scratch.file(folder)));
}

TEST(StaleDownloads, AnotherUsersFileStays) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    test::ScratchFolder scratch;
    const auto theirs = scratch.write(markedName(endedProcess()), "");
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    EXPECT_EQ(removeStaleDownloads(scratch.folder()), 0);
    EXPECT_TRUE(fs::exists(theirs));
}

} // namespace
} // namespace dvx
