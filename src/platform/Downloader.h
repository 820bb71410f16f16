#pragma once
// Fetching a file from the vendor's web server. The desktop program and the
// command line use Qt Network; the core only sees this interface.

#include <chrono>
#include <cstddef>
#include <string>
#include <system_error>

namespace dvx {

// The largest reply taken: a whole archive of a million draws is about half
// of it. A longer reply is refused as it arrives, never stored.
inline constexpr std::size_t kMaxReplySize = 50 * 1024 * 1024;

struct DownloadLimits {
    // Give up when the server sends nothing for this long...
    std::chrono::milliseconds stall{30000};
    // ...or when the whole download takes longer than this.
    std::chrono::milliseconds total{300000};
    int maxRedirects = 10;
    // A reply body longer than this is refused as soon as it passes it.
    std::size_t maxBytes = kMaxReplySize;
};

struct [[nodiscard]] DownloadResult {
    enum class Status {
        Done,       // the whole reply body is in the local file
        Failed,     // no usable reply: unreachable, refused, HTTP error, cut short,
                    // shorter than announced, too large, timed out
        LocalError, // the reply came but could not be written to the local file
        Cancelled,  // the user stopped it; the local file is as it was
    };
    Status status = Status::Failed;
    std::error_code localError; // with LocalError
    std::string detail;         // why it failed, in words, for logs and the command line
    // With Done: the server announced the body's length and exactly that
    // many bytes came, so the body is known to be whole even when its last
    // line is not ended. A reply without a length (chunked, or ended by
    // closing the connection) proves nothing of the kind.
    bool endMarked = false;

    bool done() const { return status == Status::Done; }
};

class Downloader {
public:
    virtual ~Downloader() = default;
    // Downloads url into localFile, asking the server for a fresh copy (never
    // a cached one) and following redirects. A failed download leaves any
    // previous localFile as it was.
    [[nodiscard]] virtual DownloadResult download(const std::string& url,
                                                  const std::string& localFile) = 0;
};

} // namespace dvx
