/*
 * Builds the archive file's path from the program folder through ProgramPaths.
 */
#include "Archivio.h"
#include "ProgramPaths.h"

namespace dvx {

std::string archivePath(const std::string& programFolder) {
    return ProgramPaths(programFolder).archiveFile();
}

} // namespace dvx
