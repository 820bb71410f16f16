#pragma once
// The systems opened or saved last, most recent first, kept in a small text
// file of the program's own under the program folder: one absolute path a
// line, in UTF-8, lines ending with LF.

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace dvx {

class Platform;

inline constexpr std::size_t kMaxRecentSystems = 5;

using RecentSystems = std::vector<std::string>;

// Puts path first (as an absolute path), dropping an earlier entry of the
// same file and whatever falls beyond the fifth. A path holding a line
// break cannot be kept a line of the file: the list stays as it was.
void addRecentSystem(RecentSystems& list, std::string_view path);
void removeRecentSystem(RecentSystems& list, std::string_view path);

// The file's text and back. Reading skips blank lines and repeats and keeps
// the first five, so a file edited by hand still gives a valid list.
RecentSystems parseRecentSystems(std::string_view text);
std::string recentSystemsText(const RecentSystems& list);

// A missing or unreadable file is an empty list.
RecentSystems readRecentSystems(std::string_view programFolder);
// The same, saying so when the file is refused unread (a pipe, a device, a
// file far larger than any list).
RecentSystems readRecentSystems(std::string_view programFolder, Platform& platform);
// Replaces the file by rename, as every other save does. Anything but a
// regular file in its place is left alone (notARegularFile): writing into a
// pipe would wait for a reader that never comes.
[[nodiscard]] std::error_code writeRecentSystems(std::string_view programFolder,
                                                 const RecentSystems& list);

// Told when a chosen recent system is no longer there; it leaves the list.
std::string recentSystemGone(std::string_view path);

// The File menu entry for the system at index (0-based): "&1 nome.dvx",
// the file name without folder, a '&' of the name doubled so it shows.
std::string recentSystemCaption(std::size_t index, std::string_view path);

} // namespace dvx
