/*
 * Locates the data folder shipped with the program, starting from the running executable's own
 * path, and derives the matrices index path from it.
 */
#include "ShippedData.h"

#include "MatricesIndex.h"

#include <filesystem>

namespace dvx::cli {

std::string shippedDataFolder(std::string_view file) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const auto self = fs::read_symlink("/proc/self/exe", ignored);
    // Walks upward and stops before the root, so the nearest folder holding data/file wins.
    for (auto folder = self.parent_path(); !folder.empty() && folder != folder.root_path();
         folder = folder.parent_path()) {
        if (fs::exists(folder / "data" / file, ignored)) {
            return (folder / "data").string() + "/";
        }
    }
    // For a binary in /usr/bin this normalises to /usr/share/decaventrix.
    const auto shared = (self.parent_path() / "../share/decaventrix").lexically_normal();
    if (fs::exists(shared / file, ignored)) {
        return shared.string() + "/";
    }
    return "";
}

std::string shippedMatricesIndex() {
    const auto folder = shippedDataFolder(matricesIndexPath(""));
    return folder.empty() ? std::string() : matricesIndexPath(folder);
}

} // namespace dvx::cli
