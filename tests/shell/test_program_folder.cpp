/*
 * Tests for setting up the program folder: how its path is written, the first start that creates
 * its subfolders and copies the shipped data, and later starts that keep the user's own files and
 * fill in missing or shortened ones. Further cases cover a full disk, the choice between the
 * executable's folder and a per-user folder, and the permissions of newly created folders. Each
 * test works inside a ScratchFolder and builds its paths by appending text to that folder. The
 * repair and full-disk cases share two checks. expectComplete compares file sizes against the
 * shipped tree. expectNoPieces requires that no temporary name survives and that any shipped file
 * present matches its shipped bytes exactly. Tests that need root to mount a disk or switch user
 * skip themselves otherwise.
 */
#include "ProgramPaths.h"

#include "ErrorCodes.h"
#include "FileReplace.h"
#include "ShippedFiles.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace dvx {
namespace {

namespace fs = std::filesystem;

// A slash is added only when absent, and the root stays a single slash. Surrounding spaces are
// trimmed before the slash is decided, so "  /opt/d  " becomes "/opt/d/".
TEST(ProgramFolder, TextEndsWithExactlyOneSlash) {
    EXPECT_EQ(programFolderText("/opt/decaventrix"), "/opt/decaventrix/");
    EXPECT_EQ(programFolderText("/opt/decaventrix/"), "/opt/decaventrix/");
    EXPECT_EQ(programFolderText("/"), "/");
    EXPECT_EQ(programFolderText("  /opt/d  "), "/opt/d/");
}

TEST(ProgramFolder, CreatesTheDataFoldersAndCopiesTheShippedOnes) {
    test::ScratchFolder scratch;
    // scratch.folder() is joined as plain text, so it must already end in a separator for
    // "shipped" to land inside it, where scratch.write put the files.
    const fs::path shipped = scratch.folder() + "shipped";
    scratch.write("shipped/matrici/matrici.qvr", "index");
    scratch.write("shipped/images/logo.jpg", "jpeg");
    // The settings file ships as two blank CRLF lines. Here it is only checked to exist, not
    // compared.
    scratch.write("shipped/impostazioni.cfg", "\r\n\r\n");
    scratch.write("shipped/print.cfg", "calibration");
    const fs::path folder = scratch.folder() + "program";
    // prepareProgramFolder returns an error value that converts to false on success. ASSERT stops
    // the test before the folder checks if it fails.
    ASSERT_FALSE(prepareProgramFolder(folder, shipped));
    EXPECT_TRUE(fs::exists(folder / "impostazioni.cfg"));
    EXPECT_EQ(scratch.read("program/print.cfg"), "calibration");
    // Every name from programSubfolders must exist as a directory, even those the shipped tree
    // lacks. The name is streamed so that a failure says which one.
    for (const auto name : programSubfolders()) {
        EXPECT_TRUE(fs::is_directory(folder / name)) << name;
    }
    EXPECT_TRUE(fs::exists(folder / "matrici" / "matrici.qvr"));
    EXPECT_TRUE(fs::exists(folder / "images" / "logo.jpg"));
}

TEST(ProgramFolder, KeepsTheUsersFilesAndAddsTheMissingOnes) {
    test::ScratchFolder scratch;
    scratch.write("shipped/matrici/matrici.qvr", "shipped");
    scratch.write("shipped/matrici/extra.txt", "shipped");
    scratch.write("shipped/impostazioni.cfg", "\r\n\r\n");
    scratch.write("shipped/print.cfg", "starting calibration");
    // The user's copies differ in content from the shipped ones, so any copy over them would show
    // as a mismatch in the loop below.
    const auto own = scratch.write("program/matrici/matrici.qvr", "user's own");
    const auto settings = scratch.write("program/impostazioni.cfg", "Mio\r\n");
    const auto calibration = scratch.write("program/print.cfg", "user's");
    const fs::path folder = scratch.folder() + "program";
    ASSERT_FALSE(prepareProgramFolder(folder, scratch.folder() + "shipped"));
    // Each file is read back raw in binary mode, so the CRLF in the settings text is compared byte
    // for byte.
    for (const auto& [path, expected] : {std::pair{own, std::string("user's own")},
                                         {settings, std::string("Mio\r\n")},
                                         {calibration, std::string("user's")}}) {
        std::ifstream in(path, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(content, expected);
    }
    // A shipped file the user's folder lacks is still added beside the user's own matrix index.
    EXPECT_EQ(scratch.read("program/matrici/extra.txt"), "shipped");
}

// The shipped files as they ship, by path relative to their folder.
std::map<std::string, std::string> shippedFilesUnder(const fs::path& root) {
    // Keys are paths relative to root, so a shipped tree and a program folder can be compared by
    // name. Only regular files are read; directories are skipped.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().lexically_relative(root).string()] = {
                std::istreambuf_iterator<char>(in), {}};
        }
    }
    return files;
}

// The program folder holds every shipped file whole.
void expectComplete(const fs::path& folder, const fs::path& shipped) {
    // Only sizes are compared here, which catches a file cut short. Byte content is left to
    // expectNoPieces.
    const auto have = shippedFilesUnder(folder);
    for (const auto& [name, bytes] : shippedFilesUnder(shipped)) {
        const auto it = have.find(name);
        // An ASSERT inside a void helper returns from the helper only, so the loop ends at the
        // first missing file.
        ASSERT_NE(it, have.end()) << name << " is missing";
        EXPECT_EQ(it->second.size(), bytes.size()) << name;
    }
}

// Files under a real name are whole or absent, and no temporary is left.
void expectNoPieces(const fs::path& folder, const fs::path& shipped) {
    const auto want = shippedFilesUnder(shipped);
    for (const auto& [name, bytes] : shippedFilesUnder(folder)) {
        // A name containing kTemporaryPrefix anywhere is a leftover from an interrupted copy.
        EXPECT_EQ(name.find(kTemporaryPrefix), std::string::npos) << name;
        const auto it = want.find(name);
        // Files the user has that are not shipped are ignored. Only shipped names must match their
        // shipped bytes exactly.
        if (it != want.end()) {
            EXPECT_EQ(bytes, it->second) << name << " is a piece";
        }
    }
}

// The name field also becomes the test's suffix through the name generator in the instantiation
// below.
struct BrokenStart {
    const char* name;
    // Spoils a complete program folder as an earlier start cut short left it.
    void (*spoil)(const fs::path& folder);
};

// resize_file shortens the file in place and keeps its name, leaving a file with the right name
// and too few bytes.
void truncateTo(const fs::path& file, std::uintmax_t size) {
    fs::resize_file(file, size);
}

class ProgramFolderRepair : public ::testing::TestWithParam<BrokenStart> {};

TEST_P(ProgramFolderRepair, NextStartCopiesWhatIsMissingOrShort) {
    test::ScratchFolder scratch;
    // This is the real data folder from the source tree, so the matrix files named in the cases
    // below must exist there.
    const fs::path shipped = DVX_SOURCE_DIR "/data";
    const fs::path folder = scratch.folder() + "program";
    // The first prepare builds a complete folder. Each spoil then damages it, and the second
    // prepare must mend it without returning an error.
    ASSERT_FALSE(prepareProgramFolder(folder, shipped));
    GetParam().spoil(folder);
    ASSERT_FALSE(prepareProgramFolder(folder, shipped));
    expectComplete(folder, shipped);
    expectNoPieces(folder, shipped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFolderRepair,
    ::testing::Values(
        BrokenStart{"MatrixFileMissingBesideOthers",
                    [](const fs::path& f) { fs::remove(f / "matrici" / "rid11_f0_g7.txt"); }},
        BrokenStart{"MatrixFileCutHalfWay",
                    [](const fs::path& f) {
                        const auto file = f / "matrici" / "rid12_f0_g8.txt";
                        // Halving the size, for example 1000 bytes to 500, leaves the name in
                        // place with the wrong length, which expectComplete detects.
                        truncateTo(file, fs::file_size(file) / 2);
                    }},
        BrokenStart{"IndexEmpty",
                    [](const fs::path& f) { truncateTo(f / "matrici" / "matrici.qvr", 0); }},
        BrokenStart{"SettingsEmpty",
                    [](const fs::path& f) { truncateTo(f / "impostazioni.cfg", 0); }},
        BrokenStart{"ImagesGone",
                    [](const fs::path& f) {
                        // The folder is recreated empty, so the repair must notice files missing
                        // inside an existing subfolder, not only a missing folder.
                        fs::remove_all(f / "images");
                        fs::create_directory(f / "images");
                    }}),
    [](const auto& param) { return std::string(param.param.name); });

// A small disk of its own, mounted for the test (root only).
class SmallDisk final {
public:
    // Mounts a 192 KiB tmpfs at the path. A failed mount is recorded rather than thrown, so the
    // test can skip.
    explicit SmallDisk(const fs::path& at) : at_(at) {
        fs::create_directories(at_);
        mounted_ = run("mount -t tmpfs -o size=192k,mode=0755 tmpfs '" + at_.string() + "'");
    }
    // Unmounts only what this object itself mounted.
    ~SmallDisk() {
        if (mounted_) {
            run("umount '" + at_.string() + "'");
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // A remount changes the size limit and keeps the files already written. The next prepare
    // therefore starts from the partial folder.
    bool grow() { return run("mount -o remount,size=8m '" + at_.string() + "'"); }

private:
    static bool run(const std::string& command) {
        // std::system gives 0 only when the command ran and exited with status 0. stderr is
        // discarded so mount messages stay out of the test output.
        return std::system((command + " 2>/dev/null").c_str()) == 0;
    }
    fs::path at_;
    bool mounted_ = false;
};

TEST(ProgramFolder, FullDiskIsSaidAsSuchAndTheNextStartCompletesTheFolder) {
    test::ScratchFolder scratch;
    SmallDisk disk(scratch.folder() + "disk");
    if (!disk.mounted()) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root and mount permission)";
    }
    const fs::path shipped = DVX_SOURCE_DIR "/data";
    const fs::path folder = scratch.folder() + "disk/Decaventrix";

    // For this call to fail, the shipped data must exceed 192 KiB. The assertion message covers
    // the case where it fits.
    const auto error = prepareProgramFolder(folder, shipped);
    ASSERT_TRUE(error) << "the shipped files fitted on the small disk";
    // The error must map to the classic disk-full number. programFolderProblem must then word it
    // in Italian with the folder shown in square brackets.
    EXPECT_EQ(classicErrorOf(error).number, kErrDiskFull) << error.message();
    const auto said = programFolderProblem(folder, error);
    EXPECT_NE(said.find("disco è pieno"), std::string::npos) << said;
    EXPECT_NE(said.find("[" + folder.string() + "]"), std::string::npos) << said;
    // Even after failing part way, no temporary or partial file is left under a shipped name.
    expectNoPieces(folder, shipped);

    ASSERT_TRUE(disk.grow());
    EXPECT_FALSE(prepareProgramFolder(folder, shipped));
    expectComplete(folder, shipped);
    expectNoPieces(folder, shipped);
}

TEST(ProgramFolder, WithoutShippedDataOnlyCreatesFolders) {
    test::ScratchFolder scratch;
    const fs::path folder = scratch.folder() + "program";
    // A shipped folder that does not exist is no error: the subfolders are still made, and they
    // stay empty.
    ASSERT_FALSE(prepareProgramFolder(folder, scratch.folder() + "nothing-here"));
    EXPECT_TRUE(fs::is_directory(folder / "sistemi"));
    EXPECT_TRUE(fs::is_empty(folder / "matrici"));
}

TEST(ProgramFolder, FallsBackToTheUserFolderWhenTheExecutableFolderIsReadOnly) {
    test::ScratchFolder scratch;
    const fs::path exe = scratch.folder() + "exe";
    const fs::path user = scratch.folder() + "user";
    fs::create_directories(exe);
    // An existing, writable executable folder is chosen. A missing one falls back to the user
    // folder.
    EXPECT_EQ(chooseProgramFolder(exe, user), exe);
    EXPECT_EQ(chooseProgramFolder(scratch.folder() + "missing", user), user);
    // Mode 0555 takes write permission away, and the mode is put back before the emptiness check.
    if (::geteuid() != 0) { // root writes anywhere
        ::chmod(exe.c_str(), 0555);
        EXPECT_EQ(chooseProgramFolder(exe, user), user);
        ::chmod(exe.c_str(), 0755);
    }
    EXPECT_TRUE(fs::is_empty(exe)); // the probe leaves nothing behind
}

// A program folder another user already uses, or that every user may
// write, is not this user's: its files would be refused to them ("Error 70")
// or mixed with the others'. Judged by a second user (nobody), which needs
// root to become.
struct SharedFolderCase {
    const char* name;
    // Lays out the executable's folder, made by root with mode 0755.
    void (*layOut)(const test::ScratchFolder& scratch, const fs::path& exe);
    bool kept; // the executable's folder stays the program folder
};

constexpr uid_t kSecondUser = 65534; // nobody

class SharedProgramFolder : public ::testing::TestWithParam<SharedFolderCase> {};

TEST_P(SharedProgramFolder, SecondUserFallsBackToTheirOwnFolder) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "becoming a second user needs root";
    }
    test::ScratchFolder scratch;
    const fs::path exe = scratch.folder() + "exe";
    const fs::path user = scratch.folder() + "user";
    fs::create_directories(exe);
    ::chmod(scratch.folder().c_str(), 0755);
    GetParam().layOut(scratch, exe);
    const fs::path expected = GetParam().kept ? exe : user;
    // The check runs in a forked child, so giving up root affects only the child and not the test
    // process.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is set before the user, because once setuid drops root the process may no
        // longer change its group.
        if (::setgid(kSecondUser) != 0 || ::setuid(kSecondUser) != 0) {
            ::_exit(2);
        }
        ::_exit(chooseProgramFolder(exe, user) == expected ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 = wrong folder, 2 = could not become the second user";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SharedProgramFolder,
    ::testing::Values(
        SharedFolderCase{
            "EveryonesStickyFolder",
            [](const test::ScratchFolder&, const fs::path& exe) { ::chmod(exe.c_str(), 01777); },
            false},
        SharedFolderCase{"AnotherUsersDataFolders",
                         [](const test::ScratchFolder&, const fs::path& exe) {
                             ::chmod(exe.c_str(), 0777);
                             // Root prepares the folder here, so the data folders inside exe
                             // belong to root when the second user looks.
                             ASSERT_FALSE(prepareProgramFolder(exe, exe / "no-shipped-data"));
                         },
                         false},
        SharedFolderCase{"AnotherUsersSettings",
                         [](const test::ScratchFolder& s, const fs::path& exe) {
                             ::chmod(exe.c_str(), 0777);
                             s.write("exe/impostazioni.cfg", "\r\n\r\n");
                         },
                         false},
        SharedFolderCase{"TheUsersOwnFolder",
                         [](const test::ScratchFolder& s, const fs::path& exe) {
                             // The folder and the settings file both belong to the second user,
                             // and the folder keeps mode 0755. It is their own folder, so it is
                             // kept.
                             ASSERT_EQ(::chown(exe.c_str(), kSecondUser, kSecondUser), 0);
                             s.write("exe/impostazioni.cfg", "\r\n\r\n");
                             const auto settings = exe / "impostazioni.cfg";
                             ASSERT_EQ(::chown(settings.c_str(), kSecondUser, kSecondUser), 0);
                         },
                         true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ProgramFolder, NewFoldersAreTheUsersAlone) {
    test::ScratchFolder scratch;
    // The per-user data folder of a first start, with a parent that is new too.
    const fs::path folder = scratch.folder() + "Quorvel/Decaventrix";
    ASSERT_FALSE(prepareProgramFolder(folder, scratch.folder() + "nothing-here"));
    std::vector<fs::path> created{scratch.folder() + "Quorvel", folder};
    for (const auto name : programSubfolders()) {
        created.push_back(folder / name);
    }
    for (const auto& path : created) {
        // Masking with perms::all drops the sticky and set-id bits. Each created folder, the new
        // parent included, must then be exactly rwx for the owner and closed to group and others.
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_all) << path;
    }
}

} // namespace
} // namespace dvx
