#pragma once
// The system's folder for temporary files, where downloads land, and the
// names our download files take there.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace dvx {

// A download file's name: this stem, the id of the process that made it, a
// dot and six characters that make it unique. The process id lets a later
// start tell a file left by a killed program from one still in use.
inline constexpr std::string_view kDownloadFileStem = "decavx_download.";

// The folder ending with a separator, or the empty text when the system
// cannot tell.
inline std::string temporaryFolder() {
    std::error_code ec;
    auto folder = std::filesystem::temp_directory_path(ec).string();
    if (ec || folder.empty()) {
        return {};
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

// The template for mkstemp of a download file of this process.
inline std::string downloadFileTemplate() {
    return temporaryFolder() + std::string(kDownloadFileStem) + std::to_string(::getpid()) +
           ".XXXXXX";
}

} // namespace dvx
