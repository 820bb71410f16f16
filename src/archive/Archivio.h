#pragma once
// The draw archive in memory, with the helpers over its draws, and where its
// file lives. The records themselves sit below every subsystem that holds
// them.

#include "ArchivioRecord.h"
#include "Estrazione.h"

#include <string>

namespace dvx {

// Where the archive lives: programFolder (ending with '/') + "archivio/decaventrix.dat".
std::string archivePath(const std::string& programFolder);

} // namespace dvx
