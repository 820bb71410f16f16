#include "InstanceKey.h"

#include <cstdint>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace dvx {

namespace fs = std::filesystem;

namespace {

enum class Opening { Refuse, Close };

// A real folder (not a link) of uid that nobody else may enter. One of ours
// that others may enter is refused, or closed when it is our own making.
bool isPrivateFolder(const fs::path& folder, uid_t uid, Opening opening) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != uid) {
        return false;
    }
    return (info.st_mode & 077) == 0 ||
           (opening == Opening::Close && ::chmod(folder.c_str(), 0700) == 0);
}

} // namespace

std::string instanceName(std::string_view programFolder, uid_t uid) {
    // FNV-1a over user and folder: short, stable and free of path characters.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::string_view text) {
        for (const char c : text) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
    };
    mix(std::to_string(uid));
    mix(std::string_view("\n"));
    mix(programFolder);
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return "decaventrix-" + std::string(digits);
}

std::string privateRuntimeFolder(const fs::path& runBase, const fs::path& tmpBase, uid_t uid) {
    const auto id = std::to_string(uid);
    if (const auto run = runBase / id; isPrivateFolder(run, uid, Opening::Refuse)) {
        return run.string() + '/';
    }
    const auto own = tmpBase / ("decaventrix-" + id);
    ::mkdir(own.c_str(), 0700); // an existing one is checked below like a new one
    return isPrivateFolder(own, uid, Opening::Close) ? own.string() + '/' : std::string();
}

std::string instanceKey(std::string_view programFolder) {
    const uid_t uid = ::geteuid();
    const auto folder = privateRuntimeFolder("/run/user", "/tmp", uid);
    return folder.empty() ? std::string() : folder + instanceName(programFolder, uid);
}

} // namespace dvx
