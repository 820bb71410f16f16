#pragma once
// The one way both programs open a file they read. A FIFO, a device or a
// socket would hang the reader or feed it without end, so only a regular
// file no larger than its format allows is read; anything else is refused
// at once, naming the file.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace dvx {

// The error for an input that is neither a regular file nor a folder (a
// FIFO, a device, a socket); a folder is std::errc::is_a_directory.
[[nodiscard]] std::error_code notARegularFile();

// The error for a file larger than the limit its reader gives.
[[nodiscard]] inline std::error_code fileTooLarge() {
    return std::make_error_code(std::errc::value_too_large);
}

// True for the two refusals above: the reader never looked at the content.
bool isRefusedInput(std::error_code ec);

// What the desktop program says about a refused input, naming it:
// "Il file [path] non può essere letto: non è un file regolare" or
// "...: è troppo grande".
std::string refusedInputMessage(std::string_view path, std::error_code ec);

// The whole content of a regular file of at most maxBytes bytes, or the
// error that stopped the read. The file is opened without waiting (a FIFO
// without a writer does not block) and judged on the open descriptor, so
// what is read is what was judged. A file that grows past maxBytes while it
// is read is refused too. On error bytes is empty.
[[nodiscard]] std::error_code readWholeFile(const std::filesystem::path& path, std::string& bytes,
                                            std::size_t maxBytes);

} // namespace dvx
