#include "FileReplace.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace dvx {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;

[[nodiscard]] std::error_code lastError() {
    return {errno, std::generic_category()};
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The file a chain of symbolic links ends at (the path itself when it is
// not a link, or does not exist yet).
[[nodiscard]] std::error_code followLinks(fs::path& path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return {};
        }
        std::error_code ec;
        const auto link = fs::read_symlink(path, ec);
        if (ec) {
            return ec;
        }
        path = link.is_absolute() ? link : folderOf(path) / link;
    }
    return std::make_error_code(std::errc::too_many_symbolic_link_levels);
}

// The descriptor number when path, through its links, names one of this
// process's own open descriptors (/dev/stdout, /dev/fd/3, /proc/self/fd/1),
// else -1. Opening such a path anew would start at offset 0 and replacing it
// would swap the file under the descriptor; writing through a copy of the
// descriptor appends where the process writes anyway.
int ownDescriptorOf(fs::path path) {
    const auto ownFolder = fs::path("/proc") / std::to_string(::getpid()) / "fd";
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code ec;
        if (fs::weakly_canonical(folderOf(path), ec) == ownFolder && !ec) {
            const auto name = path.filename().string();
            int fd = -1;
            const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), fd);
            return error == std::errc{} && end == name.data() + name.size() ? fd : -1;
        }
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return -1;
        }
        const auto link = fs::read_symlink(path, ec);
        if (ec) {
            return -1;
        }
        path = link.is_absolute() ? link : folderOf(path) / link;
    }
    return -1;
}

bool isStream(const struct stat& info) {
    return S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode);
}

// Every byte, or the first error.
void writeAll(int fd, std::string_view bytes, std::error_code& error) {
    while (!error && !bytes.empty()) {
        const auto written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno != EINTR) {
                error = lastError();
            }
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// While alive, a pipe whose reader has gone fails the write with EPIPE
// ("Broken pipe") instead of ending the whole process.
class PipeSignalHeld final {
public:
    PipeSignalHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~PipeSignalHeld() {
        sigset_t pending;
        sigpending(&pending);
        if (!pendingBefore_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t pipe_;
    sigset_t previous_;
    bool pendingBefore_ = false;
};

class TargetCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "dvx.target"; }
    std::string message(int) const override {
        return "not a regular file, a pipe or a character device";
    }
};

// The process id in a temporary file name of ours, or 0.
pid_t ownerOf(std::string_view name) {
    if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix) {
        return 0;
    }
    name.remove_prefix(kTemporaryPrefix.size());
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
    return ec == std::errc{} && end != name.data() && *end == '-' ? pid : 0;
}

// A save that was killed leaves its temporary file behind; once its process
// is gone, nobody will finish or remove it but us.
void removeStaleTemporaries(const fs::path& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t pid = ownerOf(entry->d_name);
        if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) {
            continue;
        }
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

// Names nobody can guess: in a folder others may write (a shared one, the
// system's temporary folder), a fixed or counted name could be taken first
// by someone else and block the save.
std::string unguessableSuffix() {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(12, ' ');
    for (auto& c : suffix) {
        c = kLetters[pick(generator)];
    }
    return suffix;
}

int createTemporary(const fs::path& folder, fs::path& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / (std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
                              unguessableSuffix());
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::error_code notAFileOrStream() {
    static const TargetCategory category;
    return {1, category};
}

ReplacingWriter::ReplacingWriter(const fs::path& target) : target_(target) {
    ownDescriptor_ = ownDescriptorOf(target_);
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    if (ownDescriptor_ >= 0 || (exists && isStream(existing))) {
        stream_ = true;
        return;
    }
    // Renaming a file over anything else would destroy it (a device node
    // replaced for good) or fail only after the whole write.
    if (exists && S_ISDIR(existing.st_mode)) {
        error_ = std::make_error_code(std::errc::is_a_directory);
        return;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        error_ = notAFileOrStream();
        return;
    }
    if ((error_ = followLinks(target_))) {
        return;
    }
    // A file nobody may write is one the user protected: even an
    // administrator's save does not replace it.
    if (exists && S_ISREG(existing.st_mode) &&
        ((existing.st_mode & 0222) == 0 || ::access(target_.c_str(), W_OK) != 0)) {
        error_ = std::make_error_code(std::errc::permission_denied);
        return;
    }
    const auto folder = folderOf(target_);
    removeStaleTemporaries(folder);
    fd_ = createTemporary(folder, temporary_);
    if (fd_ < 0) {
        error_ = lastError();
        temporary_.clear();
        return;
    }
    if (exists && S_ISREG(existing.st_mode)) {
        // Owner first: a change of owner may clear the set-id bits.
        [[maybe_unused]] const int ignored = ::fchown(fd_, existing.st_uid, existing.st_gid);
        if (::fchmod(fd_, existing.st_mode & 07777) != 0) {
            error_ = lastError();
        }
    }
}

ReplacingWriter::~ReplacingWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
}

void ReplacingWriter::append(std::string_view bytes) {
    if (stream_) {
        if (!error_) {
            streamBytes_.append(bytes);
        }
        return;
    }
    writeAll(fd_, bytes, error_);
}

std::error_code ReplacingWriter::prepare() {
    if (stream_ || fd_ < 0) {
        return error_;
    }
    if (!error_ && ::fsync(fd_) != 0) {
        error_ = lastError();
    }
    if (::close(fd_) != 0 && !error_) {
        error_ = lastError();
    }
    fd_ = -1;
    return error_;
}

std::error_code ReplacingWriter::commitToStream() {
    // Opening a FIFO waits for its reader, as any program writing to it does.
    const int fd = ownDescriptor_ >= 0 ? ::fcntl(ownDescriptor_, F_DUPFD_CLOEXEC, 0)
                                       : ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        error_ = lastError();
        return error_;
    }
    {
        const PipeSignalHeld held;
        writeAll(fd, streamBytes_, error_);
    }
    if (::close(fd) != 0 && !error_) {
        error_ = lastError();
    }
    std::string().swap(streamBytes_);
    return error_;
}

std::error_code ReplacingWriter::commit() {
    if (stream_) {
        return error_ ? error_ : commitToStream();
    }
    if (prepare() || temporary_.empty()) {
        return error_;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error_ = lastError();
        return error_;
    }
    temporary_.clear();
    // The rename itself must reach the disk, or a crash could bring back the
    // old file. Past the rename the new file stands, so the save succeeded
    // whatever the folder's flush says.
    syncFolder(folderOf(target_));
    return {};
}

std::error_code replaceFile(const fs::path& target, std::string_view bytes) {
    ReplacingWriter writer(target);
    writer.append(bytes);
    return writer.commit();
}

} // namespace dvx
