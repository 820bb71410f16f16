/*
 * Keeps the recent-systems list as a vector of paths, newest first and capped at
 * kMaxRecentSystems. addRecentSystem and removeRecentSystem edit it in memory, and
 * parseRecentSystems and recentSystemsText turn it into the file's LF-separated text and back. The
 * read and write functions connect that text to the file that ProgramPaths names under the program
 * folder. Reading is bounded by kMaxFileSize and tolerates CRLF, blank lines and repeats; writing
 * goes through replaceFile. The caption and message helpers give the File menu entries and the
 * notice for a file that has vanished.
 */
#include "RecentSystems.h"

#include "FileReplace.h"
#include "InputFile.h"
#include "Platform.h"
#include "ProgramPaths.h"

#include <algorithm>
#include <filesystem>

namespace dvx {

namespace fs = std::filesystem;

namespace {

// A few lines of paths; anything larger is no list of ours.
constexpr std::size_t kMaxFileSize = 64 * 1024;

// If fs::absolute fails, the path is normalized as given. lexically_normal drops "." and ".."
// parts, so "a/./b.dvx" and "a/b.dvx" become the same entry.
std::string absolutePath(std::string_view path) {
    std::error_code ec;
    const auto absolute = fs::absolute(fs::path(path), ec);
    return (ec ? fs::path(path) : absolute).lexically_normal().string();
}

} // namespace

void addRecentSystem(RecentSystems& list, std::string_view path) {
    // The file keeps a path a line: one holding a line break would come
    // back as two entries, neither of them the file. Such a system is just
    // not listed.
    if (path.find_first_of("\r\n") != std::string_view::npos) {
        return;
    }
    auto entry = absolutePath(path);
    // Removing the normalized form first keeps each file only once: adding b to [a, b] gives [b,
    // a].
    removeRecentSystem(list, entry);
    list.insert(list.begin(), std::move(entry));
    // A list of five grows to six on insertion, and the oldest entry falls off.
    if (list.size() > kMaxRecentSystems) {
        list.resize(kMaxRecentSystems);
    }
}

void removeRecentSystem(RecentSystems& list, std::string_view path) {
    std::erase(list, path);
}

RecentSystems parseRecentSystems(std::string_view text) {
    RecentSystems list;
    // Lines past the fifth kept entry are never read.
    while (!text.empty() && list.size() < kMaxRecentSystems) {
        const auto end = text.find('\n');
        auto line = text.substr(0, end);
        // A last line without a final LF is still taken.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Repeats are compared as written, without normalizing them.
        if (!line.empty() && std::find(list.begin(), list.end(), line) == list.end()) {
            list.emplace_back(line);
        }
    }
    return list;
}

std::string recentSystemsText(const RecentSystems& list) {
    std::string text;
    for (const auto& path : list) {
        text += path;
        text += '\n';
    }
    return text;
}

namespace {

RecentSystems readRecentSystems(const std::string& path, std::error_code& error) {
    std::string text;
    // The assignment hands the error back to the caller. kMaxFileSize is the read limit, so a
    // larger source is refused unread.
    if ((error = readWholeFile(path, text, kMaxFileSize))) {
        return {};
    }
    return parseRecentSystems(text);
}

} // namespace

RecentSystems readRecentSystems(std::string_view programFolder) {
    std::error_code ignored;
    return readRecentSystems(ProgramPaths(programFolder).recentSystems(), ignored);
}

RecentSystems readRecentSystems(std::string_view programFolder, Platform& platform) {
    const auto path = ProgramPaths(programFolder).recentSystems();
    std::error_code error;
    auto list = readRecentSystems(path, error);
    // Only errors that isRefusedInput accepts are reported; the others give the empty list without
    // a message.
    if (isRefusedInput(error)) {
        platform.message(refusedInputMessage(path, error), {}, Icon::Exclamation);
    }
    return list;
}

std::error_code writeRecentSystems(std::string_view programFolder, const RecentSystems& list) {
    const auto path = ProgramPaths(programFolder).recentSystems();
    std::error_code ec;
    // The error code is not checked: a failed status does not count as existing, so the write is
    // left to replaceFile.
    const auto status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return notARegularFile();
    }
    return replaceFile(path, recentSystemsText(list));
}

std::string recentSystemGone(std::string_view path) {
    return "Il file [" + std::string(path) +
           "] non esiste più ed è stato tolto dai sistemi recenti";
}

std::string recentSystemCaption(std::size_t index, std::string_view path) {
    // Index 0 gives "&1 ", which makes the digit the Alt letter. "a&b.dvx" becomes "&1 a&&b.dvx",
    // so the ampersand shows once.
    std::string caption = "&" + std::to_string(index + 1) + " ";
    for (const char c : fs::path(path).filename().string()) {
        if (c == '&') {
            caption += '&';
        }
        caption += c;
    }
    return caption;
}

} // namespace dvx
