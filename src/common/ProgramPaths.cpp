/*
 * Decides where the program folder lies and builds every path under it. ProgramPaths appends a
 * subfolder and an optional file name straight onto its folder text, so that text must already end
 * with '/', as programFolderText makes it. chooseProgramFolder takes the executable's folder only
 * when isOwnProgramFolder accepts it. prepareProgramFolder then creates each data folder with mode
 * 0700 before copying the shipped files in.
 */
#include "ProgramPaths.h"

#include "Format.h"
#include "ShippedFiles.h"

#include <array>
#include <cerrno>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace dvx {

namespace fs = std::filesystem;

namespace {

// Root-level files that, when present but not writable, mark a folder as another user's.
constexpr std::array<std::string_view, 3> kProgramFiles{"impostazioni.cfg", "print.cfg",
                                                        "recenti.txt"};
constexpr std::array<std::string_view, 6> kSubfolders{"sistemi", "txt",     "archivio",
                                                      "csv",     "matrici", "images"};

// Creates folder and every missing folder above it for this user alone (mode
// 0700): the program folder holds the user's systems and archive. Folders
// that exist already keep their mode.
[[nodiscard]] std::error_code createPrivateFolders(const fs::path& folder) {
    // Each component is made in turn from the root, and EEXIST is passed over. A plain file in the
    // way also gives EEXIST, so the directory check after the loop catches it.
    fs::path path;
    for (const auto& part : folder) {
        path /= part;
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
            return {errno, std::generic_category()};
        }
    }
    std::error_code ec;
    // An existing path that is not a folder makes is_directory false with no error code, hence
    // not_a_directory.
    if (!fs::is_directory(folder, ec)) {
        return ec ? ec : std::make_error_code(std::errc::not_a_directory);
    }
    return {};
}

} // namespace

std::string ProgramPaths::under(std::string_view subfolder, std::string_view name) const {
    std::string path = folder_;
    path.append(subfolder);
    // An empty name yields the entry itself with no trailing slash: folder "/home/u/dvx/" with
    // "sistemi" gives "/home/u/dvx/sistemi".
    if (!name.empty()) {
        path += '/';
        path.append(name);
    }
    return path;
}

std::string ProgramPaths::systems() const {
    return under("sistemi", {});
}
std::string ProgramPaths::texts() const {
    return under("txt", {});
}
std::string ProgramPaths::archiveFile() const {
    return under("archivio", "decaventrix.dat");
}
std::string ProgramPaths::statisticsCsv() const {
    return under("archivio", "stat.csv");
}
std::string ProgramPaths::csv(std::string_view fileName) const {
    return under("csv", fileName);
}
std::string ProgramPaths::matricesIndex() const {
    return under("matrici", "matrici.qvr");
}
std::string ProgramPaths::matrixFile(std::string_view fileName) const {
    return under("matrici", fileName);
}
std::string ProgramPaths::image(std::string_view fileName) const {
    return under("images", fileName);
}
std::string ProgramPaths::settingsFile() const {
    // Root-level files pass their own name as the subfolder argument and an empty name.
    return under("impostazioni.cfg", {});
}
std::string ProgramPaths::calibrationFile() const {
    return under("print.cfg", {});
}
std::string ProgramPaths::recentSystems() const {
    return under("recenti.txt", {});
}

std::span<const std::string_view> programSubfolders() {
    return kSubfolders;
}

std::string programFolderText(const fs::path& folder) {
    // trim strips spaces only. A path already ending in '/' keeps it, and an empty path becomes
    // "/".
    auto text = trim(folder.generic_string());
    if (text.empty() || text.back() != '/') {
        text += '/';
    }
    return text;
}

bool folderIsWritable(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return false;
    }
    // Writability is judged by really creating a file, not by reading permission bits. A failed
    // removal of the probe afterwards is ignored.
    const auto probe = folder / ".decaventrix-write-test";
    {
        std::ofstream out(probe, std::ios::binary);
        if (!out) {
            return false;
        }
    }
    fs::remove(probe, ec);
    return true;
}

bool isOwnProgramFolder(const fs::path& folder) {
    if (!folderIsWritable(folder)) {
        return false;
    }
    // A folder anyone may write but only owners may clean (as /tmp) is a
    // place many users share: each would meet the others' systems and be
    // refused their files.
    struct stat info {};
    // A folder that cannot be stat'ed is refused. Only the sticky bit together with world write
    // marks a shared folder.
    if (::stat(folder.c_str(), &info) != 0 ||
        ((info.st_mode & S_ISVTX) != 0 && (info.st_mode & S_IWOTH) != 0)) {
        return false;
    }
    // Data another user left there that this one cannot write.
    for (const auto name : kSubfolders) {
        const auto path = folder / name;
        // Only entries that exist count. A subfolder needs write and search permission so files
        // can be made inside it; a root file needs write only.
        if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK | X_OK) != 0) {
            return false;
        }
    }
    for (const auto name : kProgramFiles) {
        const auto path = folder / name;
        if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
            return false;
        }
    }
    return true;
}

fs::path chooseProgramFolder(const fs::path& executableFolder, const fs::path& userDataFolder) {
    return isOwnProgramFolder(executableFolder) ? executableFolder : userDataFolder;
}

std::error_code prepareProgramFolder(const fs::path& folder, const fs::path& shippedData) {
    std::error_code ec;
    for (const auto name : kSubfolders) {
        // Folders are made before any copy so every target has a place. The first one that cannot
        // be made stops the whole preparation. createPrivateFolders also makes the program folder
        // and its parents on the way.
        if ((ec = createPrivateFolders(folder / name))) {
            return ec;
        }
    }
    return copyShippedFiles(shippedData, folder);
}

} // namespace dvx
