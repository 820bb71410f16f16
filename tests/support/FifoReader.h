#pragma once
// A FIFO in a folder and a reader on its far end, on a thread of its own:
// what a program writes into the FIFO is collected, as `cat fifo` would.

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace dvx::test {

class FifoReader final {
public:
    // Makes the FIFO at path and starts reading it.
    explicit FifoReader(std::string path) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        if (made_) {
            thread_ = std::thread([this] { readAll(); });
        }
    }
    ~FifoReader() { finish(); }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool made() const { return made_; }

    // Everything read once the writers are gone. A writer that never came
    // is stood in for by an empty one, so the reader always ends.
    const std::string& finish() {
        while (thread_.joinable() && !done_) {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
            }
            std::this_thread::yield();
        }
        if (thread_.joinable()) {
            thread_.join();
        }
        return bytes_;
    }

private:
    void readAll() {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            char buffer[1 << 16];
            for (;;) {
                const auto got = ::read(fd, buffer, sizeof buffer);
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                if (got <= 0) {
                    break;
                }
                bytes_.append(buffer, static_cast<std::size_t>(got));
            }
            ::close(fd);
        }
        done_ = true;
    }

    std::string path_;
    bool made_ = false;
    std::string bytes_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

} // namespace dvx::test
