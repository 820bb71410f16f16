/*
 * Turns the raw reply into an offer. A reply refused as too long shows a warning. A newer server
 * version yields both versions, and one that ends before a deciding part shows that message. Any
 * other result gives nullopt.
 */
#include "NewVersion.h"

#include "Platform.h"
#include "VersionCompare.h"
#include "VersionReply.h"

namespace dvx {

std::optional<NewVersionOffer> NewVersion(std::string_view localVersion, std::string_view reply,
                                          Platform& platform) {
    auto read = readVersionReply(reply);
    if (read.tooLong) {
        platform.message(versionReplyTooLongMessage(), {}, Icon::Exclamation);
        return std::nullopt;
    }
    switch (compareVersions(localVersion, read.version)) {
    case VersionVerdict::ServerNewer:
        return NewVersionOffer{std::string(localVersion), std::move(read.version)};
    case VersionVerdict::MissingPart:
        platform.message(missingPartMessage());
        return std::nullopt;
    case VersionVerdict::NotNewer:
        break;
    }
    return std::nullopt;
}

} // namespace dvx
