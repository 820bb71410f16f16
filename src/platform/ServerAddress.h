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

// True for a well-formed http or https address: the scheme, a host name,
// an IPv4 or a bracketed IPv6 address, an optional port 1..65535 and an
// optional path; no blanks or control characters anywhere, no user name.
bool isWebAddress(std::string_view text);

// What kServerVariable sets for this run.
struct ServerSetting {
    std::string address; // the base address to use
    std::string refused; // a value that is no web address, else empty
};

// The value itself when it is a web address; the built-in address when it
// is missing or empty, and also when it is anything else, which is then
// kept in refused for the programs to report: a mistyped mirror must not
// send anyone to the vendor's server unawares.
ServerSetting serverSettingFrom(const char* value);
inline std::string serverAddressFrom(const char* value) {
    return serverSettingFrom(value).address;
}

// The setting for this run, read once at start-up.
inline ServerSetting serverSettingFromEnvironment() {
    return serverSettingFrom(std::getenv(kServerVariable));
}
inline std::string serverAddressFromEnvironment() {
    return serverSettingFromEnvironment().address;
}

// What the desktop program says about a refused value.
std::string refusedServerMessage(std::string_view value);

// base (without a trailing "/") followed by the path.
inline std::string serverUrl(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') {
        base.remove_suffix(1);
    }
    return std::string(base) + std::string(path);
}

} // namespace dvx
