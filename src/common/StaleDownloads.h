#pragma once
// Download files a killed program left in the temporary folder: nobody but a
// later start of ours will ever remove them.

#include <chrono>
#include <filesystem>

namespace dvx {

// Files without a process id in their name, from earlier versions, count as
// stale once untouched for this long: no download lasts nearly as long.
inline constexpr std::chrono::hours kUnmarkedDownloadAge{24};

// Removes from folder the download files (kDownloadFileStem) that are
// regular files of this user with one link and either name a process that
// no longer runs, or name none and are older than kUnmarkedDownloadAge.
// Anything else (another user's file, a link, a folder, a file of a running
// program, this one included) stays. Returns how many were removed.
int removeStaleDownloads(const std::filesystem::path& folder);

} // namespace dvx
