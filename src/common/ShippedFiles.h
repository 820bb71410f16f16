#pragma once
// Filling a program folder from the files shipped with the program, one
// file at a time, so that a start cut short (a full disk, a kill) never
// leaves a half-written file under a real name, and the next start finishes
// the job.

#include <filesystem>
#include <string>
#include <system_error>

namespace dvx {

// Copies every file under each shipped folder ("matrici", "images") that the
// program folder lacks, or holds shorter than shipped (cut off by an earlier
// start), and each shipped single file ("impostazioni.cfg", "print.cfg")
// that is missing or empty there. Anything else already there is the
// user's and stays: a longer or equal file, a file the user changed, a pipe.
// Each copy goes through a temporary file renamed into place. Every file is
// tried; the first error is returned.
[[nodiscard]] std::error_code copyShippedFiles(const std::filesystem::path& shippedData,
                                               const std::filesystem::path& folder);

// What the start says when the program folder could not be made whole. A
// full disk is said in words, naming the folder, with what to do about it;
// anything else is the classic error with the folder.
std::string programFolderProblem(const std::filesystem::path& folder, std::error_code ec);

} // namespace dvx
