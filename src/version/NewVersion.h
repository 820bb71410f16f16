#pragma once
// The start-up check for a newer program version: the first line of the
// server's reply is compared with the running version.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace dvx {

class Platform;

inline constexpr std::string_view kNewVersionCaption = "Nuova Versione Disponibile!!";
inline constexpr std::string_view kLocalVersionLabel = "Versione Locale";
inline constexpr std::string_view kRemoteVersionLabel = "Versione sul Server";
inline constexpr std::string_view kOpenPageToolTip = "Click per aprire la pagina";
inline constexpr std::string_view kNoBrowserTitle = "A T T E N Z I O N E";
// When no browser opens the download page: the address to open by hand.
inline std::string noBrowserText(std::string_view address) {
    return "Impossibile aprire il browser.\rAprire questo indirizzo:\r" + std::string(address);
}
// From its first step to the main window, the start-up takes no longer than
// this however slow or silent the version server: the check gives up in time.
inline constexpr std::chrono::milliseconds kVersionCheckLimit{3000};

struct NewVersionOffer {
    std::string localVersion;
    std::string remoteVersion;
    friend bool operator==(const NewVersionOffer&, const NewVersionOffer&) = default;
};

// Reads the server's version from its reply and compares it with
// localVersion. Returns the offer when the server's is newer. A reply that
// ends before a part that decides shows the message of NewVersion; one too
// long to be a version shows versionReplyTooLongMessage().
std::optional<NewVersionOffer> NewVersion(std::string_view localVersion, std::string_view reply,
                                          Platform& platform);

} // namespace dvx
