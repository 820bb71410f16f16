#pragma once
// Where downloads land until they are read: a folder of the user's own, so
// that nobody else can take, watch or block the names used there; and the
// system's temporary folder, where earlier versions left theirs.

#include <string>
#include <string_view>
#include <system_error>

namespace dvx {

// A download file's name: this stem, the id of the process that made it, a
// dot and six characters that make it unique. The process id lets a later
// start tell a file left by a killed program from one still in use.
inline constexpr std::string_view kDownloadFileStem = "decavx_download.";

// The system's temporary folder ending with a separator, or the empty text
// when the system cannot tell.
std::string temporaryFolder();

// The user's folder for downloads, ending with a separator:
// "decaventrix" under $XDG_CACHE_HOME, else under ~/.cache. Made as needed
// for this user alone (mode 0700, and so are the folders made above it); an
// existing one that is a link, not a folder or not the user's is refused,
// one of the user's that others may enter is closed to them.
[[nodiscard]] std::error_code privateDownloadFolder(std::string& folder);

// The template for mkstemp of a download file of this process in folder.
std::string downloadFileTemplate(std::string_view folder);

} // namespace dvx
