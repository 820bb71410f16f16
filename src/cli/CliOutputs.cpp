#include "CliOutputs.h"

#include "Args.h"

#include "FileReplace.h"
#include "SystemFile.h"
#include "SystemOps.h"

#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace dvx::cli {

namespace fs = std::filesystem;

namespace {

bool sameFile(const std::string& a, const std::string& b) {
    // Compared by what the names lead to, streams included: two spellings of
    // /dev/stdout, or a FIFO and a link to it, are one stream, and bytes of
    // two outputs would mix there (the library's equivalent() declines to
    // compare anything but files and folders).
    struct stat left {};
    struct stat right {};
    if (::stat(a.c_str(), &left) == 0 && ::stat(b.c_str(), &right) == 0) {
        return left.st_dev == right.st_dev && left.st_ino == right.st_ino;
    }
    std::error_code ec;
    // An output not written yet cannot be an existing input, but two
    // spellings of one missing path still are the same file.
    const auto leftPath = fs::weakly_canonical(a, ec);
    const auto rightPath = ec ? fs::path() : fs::weakly_canonical(b, ec);
    return !ec && leftPath == rightPath;
}

} // namespace

Output systemOutput(const std::string& path, SystemState& state) {
    rebuildNumbersInPlay(state);
    return {"--save", path, systemFileBytes(state)};
}

void refuseOverInput(std::string_view option, const std::string& path,
                     std::initializer_list<std::string> inputs) {
    for (const auto& input : inputs) {
        if (!input.empty() && sameFile(path, input)) {
            throw UsageError(std::string(option) + ": " + path +
                             " is also an input of this command; choose another file");
        }
    }
}

void writeOutputs(std::vector<Output> outputs) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (sameFile(outputs[i].path, outputs[j].path)) {
                throw UsageError(outputs[i].option + " and " + outputs[j].option +
                                 " name the same file: " + outputs[i].path);
            }
        }
    }
    std::vector<std::unique_ptr<ReplacingWriter>> writers;
    const auto fail = [](const Output& output, std::error_code ec) {
        throw UsageError(output.option + ": cannot write " + output.path + ": " + ec.message());
    };
    for (const auto& output : outputs) {
        writers.push_back(std::make_unique<ReplacingWriter>(output.path));
        writers.back()->append(output.bytes);
        if (const auto ec = writers.back()->prepare()) {
            fail(output, ec);
        }
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        if (const auto ec = writers[i]->commit()) {
            fail(outputs[i], ec);
        }
    }
}

} // namespace dvx::cli
