// The version server's reply reader: any bytes give either a refusal (past
// the size limit) or the reply's first line, and comparing that line with a
// version, both ways round, never crashes and never says both are newer.

#include "VersionCompare.h"
#include "VersionReply.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const auto read = dvx::readVersionReply(reply);
    if (read.tooLong != (size > dvx::kVersionReplyMaxSize)) {
        std::abort();
    }
    if (read.tooLong) {
        if (!read.version.empty()) {
            std::abort();
        }
        return 0;
    }
    if (!reply.starts_with(read.version) ||
        read.version.find_first_of("\r\n") != std::string::npos) {
        std::abort();
    }
    for (const std::string_view local : {"1.2.3", "0", ""}) {
        const auto theirs = dvx::compareVersions(local, read.version);
        const auto mine = dvx::compareVersions(read.version, local);
        if (theirs == dvx::VersionVerdict::ServerNewer &&
            mine == dvx::VersionVerdict::ServerNewer) {
            std::abort();
        }
    }
    if (dvx::compareVersions(read.version, read.version) != dvx::VersionVerdict::NotNewer) {
        std::abort();
    }
    return 0;
}
