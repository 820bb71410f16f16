#include "ShippedFiles.h"

#include "ErrorCodes.h"
#include "FileReplace.h"

#include <array>
#include <string_view>

namespace dvx {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 2> kShippedFolders{"matrici", "images"};
// An installed program starts with empty settings instead of an error about
// a missing file, and with the starting calibration instead of marks all at
// one spot. These are the user's to change, so only a missing or empty one
// (a copy that never got its bytes) is shipped again.
constexpr std::array<std::string_view, 2> kShippedFiles{"impostazioni.cfg", "print.cfg"};

// Far more than any shipped matrix or image.
constexpr std::size_t kShippedFileMaxSize = 64 * 1024 * 1024;

enum class Refill { WhenShort, WhenEmpty };

bool needsCopy(const fs::path& source, const fs::path& target, Refill refill) {
    std::error_code ec;
    const auto status = fs::symlink_status(target, ec);
    if (!fs::exists(status)) {
        return true;
    }
    // A link, a folder or a pipe put there is the user's doing.
    if (!fs::is_regular_file(status)) {
        return false;
    }
    const auto have = fs::file_size(target, ec);
    if (ec) {
        return false;
    }
    return refill == Refill::WhenShort ? have < fs::file_size(source, ec) : have == 0;
}

[[nodiscard]] std::error_code copyOne(const fs::path& source, const fs::path& target,
                                      Refill refill) {
    std::error_code ec;
    if (!fs::is_regular_file(source, ec) || !needsCopy(source, target, refill)) {
        return {};
    }
    std::string bytes;
    if ((ec = readWholeFile(source, bytes, kShippedFileMaxSize))) {
        return ec;
    }
    return replaceFile(target, bytes);
}

void keepFirst(std::error_code& first, std::error_code ec) {
    if (!first) {
        first = ec;
    }
}

} // namespace

std::error_code copyShippedFiles(const fs::path& shippedData, const fs::path& folder) {
    std::error_code first;
    for (const auto name : kShippedFiles) {
        keepFirst(first, copyOne(shippedData / name, folder / name, Refill::WhenEmpty));
    }
    for (const auto name : kShippedFolders) {
        const auto from = shippedData / name;
        std::error_code ec;
        if (!fs::is_directory(from, ec)) {
            continue;
        }
        for (auto it = fs::recursive_directory_iterator(from, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const auto target = folder / name / it->path().lexically_relative(from);
            std::error_code step;
            if (it->is_directory(step)) {
                fs::create_directories(target, step);
            } else {
                step = copyOne(it->path(), target, Refill::WhenShort);
            }
            keepFirst(first, step);
        }
        keepFirst(first, ec);
    }
    return first;
}

std::string programFolderProblem(const fs::path& folder, std::error_code ec) {
    const auto error = classicErrorOf(ec, folder);
    if (error.number == kErrDiskFull) {
        return "Il disco è pieno: non è stato possibile copiare tutti i file del programma "
               "nella cartella [" +
               folder.string() +
               "].\r\nLiberare spazio sul disco e riavviare il programma: i file mancanti "
               "saranno copiati allora.";
    }
    return errorMessageWithPath(error, folder.string(), "Main of Modulo corpo");
}

} // namespace dvx
