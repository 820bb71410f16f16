#pragma once
// Writing a whole file so that a failure never destroys the previous one.
// Its readers' side, readWholeFile, comes with it.

#include "InputFile.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace dvx {

// Writes a file piece by piece into a temporary file in the target's folder
// and, on commit, renames it over the target; until then, and after any
// failure, the target is left as it was. A target that is a symbolic link is
// followed, so the file it points to is replaced and the link stays. The new
// file keeps the permissions (and, when allowed, the owner) of the file it
// replaces. A target without any write permission is refused as permission
// denied. Temporary files that an ended process of ours left in that folder
// are removed when a new one is created.
//
// Only a regular file (or a new one) is ever replaced. A stream — a FIFO, a
// character device such as /dev/null, or one of this process's own
// descriptors such as /dev/stdout — is written in place on commit, and what
// it answers (a full device, a reader gone) is the error. Anything else that
// stands at the target (a folder, a socket, a block device) is refused
// before any byte is written.
class ReplacingWriter final {
public:
    explicit ReplacingWriter(const std::filesystem::path& target);
    ~ReplacingWriter();
    ReplacingWriter(const ReplacingWriter&) = delete;
    ReplacingWriter& operator=(const ReplacingWriter&) = delete;

    // The first error stays; later calls do nothing.
    void append(std::string_view bytes);
    // Flushes the temporary file to the disk and closes it: after this only
    // the rename is left, so several files can be made ready before any of
    // them replaces its target. Returns the first error so far.
    [[nodiscard]] std::error_code prepare();
    // Prepares, renames the file over the target and flushes the folder.
    // Returns the first error of the whole write.
    [[nodiscard]] std::error_code commit();
    [[nodiscard]] std::error_code error() const { return error_; }

private:
    [[nodiscard]] std::error_code commitToStream();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    std::error_code error_;
    // A stream target: its bytes wait here until the commit, so a failure of
    // another output of the same command leaves the stream untouched.
    bool stream_ = false;
    int ownDescriptor_ = -1; // /dev/stdout and the like: written through a copy of it
    std::string streamBytes_;
};

// The error for a target that is neither a regular file nor a stream (a
// socket, a block device); a folder is std::errc::is_a_directory.
[[nodiscard]] std::error_code notAFileOrStream();

// The whole write in one call.
[[nodiscard]] std::error_code replaceFile(const std::filesystem::path& target,
                                          std::string_view bytes);

// The temporary files start with this prefix, then the process id, a dash
// and random letters: short, so any name the folder accepts can be saved.
inline constexpr std::string_view kTemporaryPrefix = ".dvxtmp-";

} // namespace dvx
