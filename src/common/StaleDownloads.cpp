/*
 * Scans a folder for download files left behind and deletes those judged stale. readName sorts
 * each name after kDownloadFileStem into three kinds: marked with a process id, unmarked, or not a
 * download file. processGone decides a marked name, and the modification age decides an unmarked
 * one. fstatat on the open directory checks type, owner and link count before unlinkat removes the
 * entry.
 */
#include "StaleDownloads.h"

#include "TemporaryFolder.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace dvx {

namespace {

constexpr std::size_t kUniqueLength = 6; // the XXXXXX of mkstemp

// What a download file's name says about its maker.
enum class NameKind { NotOurs, Marked, Unmarked };

struct NameRead {
    NameKind kind = NameKind::NotOurs;
    pid_t pid = 0;
};

NameRead readName(std::string_view name) {
    if (!name.starts_with(kDownloadFileStem)) {
        return {};
    }
    name.remove_prefix(kDownloadFileStem.size());
    // An unmarked name is exactly the six mkstemp characters with no dot. A marked one is a
    // positive decimal id, a dot and six characters, as in the stem followed by "4242.ab12Cd".
    if (name.size() == kUniqueLength && name.find('.') == std::string_view::npos) {
        return {NameKind::Unmarked, 0};
    }
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
    const auto rest = name.substr(static_cast<std::size_t>(end - name.data()));
    if (ec != std::errc{} || pid <= 0 || rest.size() != kUniqueLength + 1 || rest[0] != '.') {
        return {};
    }
    return {NameKind::Marked, pid};
}

bool processGone(pid_t pid) {
    // Only ESRCH means gone. EPERM, from a live process of another user, keeps the file, and this
    // program's own id is never gone.
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

bool olderThan(const struct stat& info, std::chrono::hours age) {
    const auto now = std::time(nullptr);
    // Compares whole seconds of modification age: with 24 hours, a file counts as old only past
    // 86400 seconds.
    return now - info.st_mtime > std::chrono::duration_cast<std::chrono::seconds>(age).count();
}

} // namespace

int removeStaleDownloads(const std::filesystem::path& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const auto name = readName(entry->d_name);
        if (name.kind == NameKind::NotOurs ||
            (name.kind == NameKind::Marked && !processGone(name.pid))) {
            continue;
        }
        struct stat info {};
        // With AT_SYMLINK_NOFOLLOW a link is judged as a link and fails S_ISREG. A single link
        // means no other name reaches the same data.
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || info.st_nlink != 1) {
            continue;
        }
        if (name.kind == NameKind::Unmarked && !olderThan(info, kUnmarkedDownloadAge)) {
            continue;
        }
        // A failed unlink is passed over silently and not counted.
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) {
            ++removed;
        }
    }
    ::closedir(dir);
    return removed;
}

} // namespace dvx
