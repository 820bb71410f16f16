// Where a running program answers a second start: a socket in a folder of
// the user's alone, found the same way whatever the environment says.

#include "InstanceKey.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace dvx {
namespace {

namespace fs = std::filesystem;

// Returns all permission bits, including the setuid, setgid and sticky bits, of the path itself;
// lstat does not follow a link, and if it fails the zeroed info gives mode 0.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// The same folder and uid always give the same name, changing either gives another, and the name
// holds no '/', so it can serve as a single file name.
TEST(InstanceKey, OnePerUserAndFolder) {
    const auto name = instanceName("/opt/a/", 1000);
    EXPECT_EQ(name, instanceName("/opt/a/", 1000));
    EXPECT_NE(name, instanceName("/opt/b/", 1000));
    EXPECT_NE(name, instanceName("/opt/a/", 1001));
    EXPECT_EQ(name.find('/'), std::string::npos);
}

TEST(InstanceKey, IsAFullPathThatTmpdirDoesNotMove) {
    test::ScratchFolder first;
    test::ScratchFolder second;
    // TMPDIR is saved here and restored before any assertion, so that a failing ASSERT, which
    // returns early, cannot leave it changed for later tests.
    const char* previous = std::getenv("TMPDIR");
    const std::string saved = previous != nullptr ? previous : "";
    std::string keys[2];
    for (int i = 0; i < 2; ++i) {
        ::setenv("TMPDIR", (i == 0 ? first : second).folder().c_str(), 1);
        keys[i] = instanceKey("/opt/decaventrix/");
    }
    if (previous != nullptr) {
        ::setenv("TMPDIR", saved.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    ASSERT_FALSE(keys[0].empty());
    // Two different TMPDIR values must give the same key, which is an absolute path inside a
    // folder of mode 0700.
    EXPECT_EQ(keys[0], keys[1]);
    EXPECT_TRUE(keys[0].starts_with("/")) << keys[0];
    const auto folder = fs::path(keys[0]).parent_path().string();
    EXPECT_EQ(modeOf(folder), 0700u) << folder;
    EXPECT_NE(keys[0], instanceKey("/opt/altra/"));
}

TEST(PrivateRuntimeFolder, TheSystemsFolderFirst) {
    test::ScratchFolder scratch;
    // The effective uid is used so that the folders made here are owned by the same user the code
    // checks against.
    const uid_t uid = ::geteuid();
    const auto run = scratch.folder() + "run";
    fs::create_directories(run + "/" + std::to_string(uid));
    ::chmod((run + "/" + std::to_string(uid)).c_str(), 0700);
    // An existing run/<uid> at mode 0700 is returned with a trailing slash, and the tmp fallback
    // is never created.
    EXPECT_EQ(privateRuntimeFolder(run, scratch.folder() + "tmp", uid),
              run + "/" + std::to_string(uid) + "/");
    EXPECT_FALSE(fs::exists(scratch.folder() + "tmp"));
    // One others may enter is not the system's private folder: left as it is.
    ::chmod((run + "/" + std::to_string(uid)).c_str(), 0755);
    fs::create_directories(scratch.folder() + "tmp");
    EXPECT_EQ(privateRuntimeFolder(run, scratch.folder() + "tmp", uid),
              scratch.folder() + "tmp/decaventrix-" + std::to_string(uid) + "/");
    // The refused folder keeps its 0755 mode; privateRuntimeFolder does not change it.
    EXPECT_EQ(modeOf(run + "/" + std::to_string(uid)), 0755u);
}

TEST(PrivateRuntimeFolder, OtherwiseOneMadeForTheUserAlone) {
    test::ScratchFolder scratch;
    const uid_t uid = ::geteuid();
    const auto own = scratch.folder() + "decaventrix-" + std::to_string(uid);
    // "no-run" does not exist, so the fallback tmp/decaventrix-<uid>/ is created with mode 0700.
    EXPECT_EQ(privateRuntimeFolder(scratch.folder() + "no-run", scratch.folder(), uid), own + "/");
    EXPECT_EQ(modeOf(own), 0700u);
    // One of the user's that others could enter is closed.
    ::chmod(own.c_str(), 0755);
    // An existing own folder at 0755 is reused, and its mode is set back to 0700.
    EXPECT_EQ(privateRuntimeFolder(scratch.folder() + "no-run", scratch.folder(), uid), own + "/");
    EXPECT_EQ(modeOf(own), 0700u);
}

TEST(PrivateRuntimeFolder, APlantedLinkOrAnotherUsersFolderIsRefused) {
    test::ScratchFolder scratch;
    const uid_t uid = ::geteuid();
    const auto own = scratch.folder() + "decaventrix-" + std::to_string(uid);
    fs::create_directories(scratch.folder() + "elsewhere");
    fs::create_directory_symlink(scratch.folder() + "elsewhere", own);
    // A symlink at the folder's name gives "", which means refused.
    EXPECT_EQ(privateRuntimeFolder(scratch.folder() + "no-run", scratch.folder(), uid), "");
    // A folder of the same name made by another user (uid + 1 here).
    const auto theirs = scratch.folder() + "decaventrix-" + std::to_string(uid + 1);
    fs::create_directories(theirs);
    ::chmod(theirs.c_str(), 0700);
    // The folder is owned by the running user but asked for as uid + 1, so the owner does not
    // match and "" comes back.
    EXPECT_EQ(privateRuntimeFolder(scratch.folder() + "no-run", scratch.folder(), uid + 1), "");
}

} // namespace
} // namespace dvx
