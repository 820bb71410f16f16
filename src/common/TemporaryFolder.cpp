/*
 * Finds the system temporary folder and a per-user download folder, and builds the mkstemp
 * template for download files. privateDownloadFolder picks a cache folder from XDG_CACHE_HOME,
 * then HOME, then the password entry. It creates a "decaventrix" folder there and accepts it only
 * as a real folder owned by this user, narrowing its mode to 0700.
 */
#include "TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dvx {

namespace fs = std::filesystem;

namespace {

[[nodiscard]] std::error_code lastError() {
    return {errno, std::generic_category()};
}

fs::path userCacheFolder() {
    // Only absolute values count; a relative or empty variable falls through to the next source.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && *cache == '/') {
        return cache;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        return fs::path(home) / ".cache";
    }
    if (const passwd* user = ::getpwuid(::geteuid()); user != nullptr && user->pw_dir != nullptr) {
        return fs::path(user->pw_dir) / ".cache";
    }
    return {};
}

// Makes every missing folder of path for this user alone.
[[nodiscard]] std::error_code makeFolders(const fs::path& path) {
    fs::path built;
    for (const auto& part : path) {
        built /= part;
        // Existing folders keep their mode here; only the final folder's mode is narrowed
        // afterwards.
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
            return lastError();
        }
    }
    return {};
}

} // namespace

std::string temporaryFolder() {
    std::error_code ec;
    auto folder = fs::temp_directory_path(ec).string();
    // An empty result tells the caller no temporary folder is known.
    if (ec || folder.empty()) {
        return {};
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::error_code privateDownloadFolder(std::string& folder) {
    folder.clear();
    const auto cache = userCacheFolder();
    if (cache.empty()) {
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    const auto path = cache / "decaventrix";
    if (const auto ec = makeFolders(path)) {
        return ec;
    }
    // Judged without following a link: a link put there by someone else
    // would lead our files into a folder of theirs.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return lastError();
    }
    // A link, a file or another user's folder at that name is refused rather than used.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        return std::make_error_code(std::errc::permission_denied);
    }
    // Any group or other permission bit triggers chmod to 0700. The returned folder text ends with
    // '/'.
    if ((info.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0) {
        return lastError();
    }
    folder = path.string() + "/";
    return {};
}

std::string downloadFileTemplate(std::string_view folder) {
    // This process's id sits before the six X's, so removeStaleDownloads can read it back to tell
    // a live download from a stale one.
    return std::string(folder) + std::string(kDownloadFileStem) + std::to_string(::getpid()) +
           ".XXXXXX";
}

} // namespace dvx
