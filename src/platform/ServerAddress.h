#pragma once
// Where the vendor's web server answers. The base address is a setting (the
// built-in one unless kServerVariable names another); the paths below it are
// fixed.

#include <cstdlib>
#include <string>
#include <string_view>

namespace dvx {

inline constexpr std::string_view kDefaultServerAddress = "https://www.decaventrix.it";

inline constexpr std::string_view kArchivePath = "/public/decavx/archivio.asp";
inline constexpr std::string_view kVersionPath = "/public/decavx/ver.asp";
inline constexpr std::string_view kDownloadPagePath = "/decavx/";

// The environment variable that points both programs at another server (a
// mirror, a test server): its value is the base address, "http://host:port".
inline constexpr const char* kServerVariable = "DVX_SERVER";

// The base address a value of kServerVariable gives: the value itself when it
// is an http or https address, the built-in address when it is missing, empty
// or anything else.
inline std::string serverAddressFrom(const char* value) {
    const std::string_view text = value != nullptr ? value : "";
    if (text.starts_with("http://") || text.starts_with("https://")) {
        return std::string(text);
    }
    return std::string(kDefaultServerAddress);
}

// The base address for this run, read once at start-up.
inline std::string serverAddressFromEnvironment() {
    return serverAddressFrom(std::getenv(kServerVariable));
}

// base (without a trailing "/") followed by the path.
inline std::string serverUrl(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') {
        base.remove_suffix(1);
    }
    return std::string(base) + std::string(path);
}

} // namespace dvx
