#include "InputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dvx {

namespace {

class InputCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "dvx.input"; }
    std::string message(int) const override {
        return "not a regular file (a pipe, a device or a socket)";
    }
};

[[nodiscard]] std::error_code lastError() {
    return {errno, std::generic_category()};
}

// A descriptor closed on every way out.
class Descriptor final {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

[[nodiscard]] std::error_code readAll(int fd, std::string& bytes, std::size_t maxBytes) {
    char buffer[1 << 16];
    for (;;) {
        const auto got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return lastError();
        }
        if (got == 0) {
            return {};
        }
        if (static_cast<std::size_t>(got) > maxBytes - bytes.size()) {
            return fileTooLarge();
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace

std::error_code notARegularFile() {
    static const InputCategory category;
    return {1, category};
}

bool isRefusedInput(std::error_code ec) {
    return ec == notARegularFile() || ec == fileTooLarge();
}

std::string refusedInputMessage(std::string_view path, std::error_code ec) {
    return "Il file [" + std::string(path) + "] non può essere letto: " +
           (ec == fileTooLarge() ? "è troppo grande" : "non è un file regolare");
}

std::error_code readWholeFile(const std::filesystem::path& path, std::string& bytes,
                              std::size_t maxBytes) {
    bytes.clear();
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        // A socket cannot be opened at all.
        return errno == ENXIO ? notARegularFile() : lastError();
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return lastError();
    }
    // A folder is refused as it always was (reading it fails), so a name
    // that lacks its file part keeps its usual message.
    if (S_ISDIR(info.st_mode)) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    if (!S_ISREG(info.st_mode)) {
        return notARegularFile();
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return fileTooLarge();
    }
    // Past the check the descriptor reads as any other: a file on a slow
    // network disk is waited for, not cut short.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    }
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    if (const auto ec = readAll(fd.get(), bytes, maxBytes)) {
        std::string().swap(bytes);
        return ec;
    }
    return {};
}

} // namespace dvx
