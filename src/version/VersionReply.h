#pragma once
// Turning the version server's reply into the server's version text. The
// reply is one short line; it is held in memory and anything longer than a
// few hundred bytes is no version reply.

#include <cstddef>
#include <string>
#include <string_view>

namespace dvx {

inline constexpr std::size_t kVersionReplyMaxSize = 256;

struct VersionReply {
    bool tooLong = false; // longer than kVersionReplyMaxSize: refused, version empty
    std::string version;  // the first line, without its line end
};

VersionReply readVersionReply(std::string_view reply);

// Shown once when the reply was refused as too long; start-up goes on.
std::string versionReplyTooLongMessage();

} // namespace dvx
