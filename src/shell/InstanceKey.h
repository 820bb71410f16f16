#pragma once
// The address under which a running program answers a second start: one per
// user and program folder, so copies kept in different folders, whose data
// files differ, run side by side. It is a socket in a folder only the user
// can enter, found from the user id alone: a second start with another
// TMPDIR (or any other environment) still finds the first.

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace dvx {

// The socket's file name: "decaventrix-" and a hash of user and folder.
std::string instanceName(std::string_view programFolder, uid_t uid);

// A folder of uid's alone, ending with '/': runBase/<uid> when the system
// made one for uid alone (as /run/user/<uid>), otherwise
// tmpBase/decaventrix-<uid>, made here with mode 0700 (closed to others if
// they could enter it). One there that is a link, belongs to someone else, or
// cannot be made gives the empty text.
std::string privateRuntimeFolder(const std::filesystem::path& runBase,
                                 const std::filesystem::path& tmpBase, uid_t uid);

// The full socket path for this user and programFolder, or the empty text
// when there is no private folder for it.
std::string instanceKey(std::string_view programFolder);

// What a second start sends to the first, and what the first answers once
// its main window is in front.
inline constexpr std::string_view kRaiseRequest = "raise\n";
inline constexpr std::string_view kRaisedReply = "raised\n";

} // namespace dvx
