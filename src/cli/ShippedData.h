#pragma once
// Where the command line finds the files shipped beside the program: the
// matrices and the pictures.

#include <string>
#include <string_view>

namespace dvx::cli {

// The folder holding file (a path under it, such as "images/logo.jpg"),
// ending with '/': a "data" folder beside the binary or above it (a build,
// the source tree), else the shared data of an installed program (/usr/bin
// and /usr/share/decaventrix). Empty when neither holds it.
std::string shippedDataFolder(std::string_view file);

// The shipped matrices index (matrici/matrici.qvr of that folder), for adapt
// without --index; empty when none is found.
std::string shippedMatricesIndex();

} // namespace dvx::cli
