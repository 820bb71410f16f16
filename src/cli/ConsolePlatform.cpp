/*
 * Implements the command line's platform and progress bar. Every message is flattened to one line
 * and recorded in shownMessages, then written to stderr unless it is a question under
 * quietQuestions. Questions get the preset questionAnswer, and input boxes pop queued replies. The
 * bar redraws itself in place with a carriage return, erases its line when destroyed, and does
 * nothing when stderr is not a terminal.
 */
#include "ConsolePlatform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <unistd.h>

namespace dvx::cli {

namespace {

// A message box's lines joined into the one line stderr gets per problem.
std::string oneLine(std::string_view text) {
    std::string line;
    std::size_t at = 0;
    // Splits at each CR or LF, drops trailing spaces from every piece and joins the non-empty
    // pieces with ": ". For example, "Disk full\r\n\r\nRetry " gives "Disk full: Retry", since the
    // empty pieces between CR and LF are skipped.
    while (at < text.size()) {
        const auto end = std::min(text.find_first_of("\r\n", at), text.size());
        auto piece = text.substr(at, end - at);
        piece = piece.substr(0, piece.find_last_not_of(' ') + 1);
        if (!piece.empty()) {
            line += (line.empty() ? "" : ": ") + std::string(piece);
        }
        // When no break remains, end equals size, so at passes the end and the loop stops.
        at = end + 1;
    }
    return line;
}

} // namespace

Answer ConsolePlatform::message(std::string_view text, std::string_view title, Icon,
                                Buttons buttons) {
    const std::string shown = oneLine(text);
    shownMessages.push_back(shown);
    // A quiet question is still recorded but never reaches stderr.
    if (quietQuestions && buttons != Buttons::Ok) {
        return questionAnswer;
    }
    // On a terminal the program's name says where the line comes from.
    const auto first = title.find_first_not_of(' ');
    // Leading spaces of the title are dropped; an all-blank title adds no caption part to the
    // line.
    const auto caption = first == std::string_view::npos ? std::string_view() : title.substr(first);
    std::cerr << "decaventrix-cli: "
              << (caption.empty() ? std::string() : std::string(caption) + ": ") << shown << "\n";
    // An OK box answers Ok; any other button set gets questionAnswer, even after being printed.
    return buttons == Buttons::Ok ? Answer::Ok : questionAnswer;
}

std::optional<std::string> ConsolePlatform::input(std::string_view, std::string_view,
                                                  std::string_view) {
    if (inputReplies.empty()) {
        return std::nullopt;
    }
    // Replies are used front first; once the queue is empty, every input box counts as cancelled
    // (nullopt).
    auto reply = inputReplies.front();
    inputReplies.pop_front();
    return reply;
}

std::int32_t ConsolePlatform::secondsSinceMidnight() {
    const auto now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Local time, so 01:02:03 gives 3600 + 120 + 3 = 3723.
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

TerminalProgress::TerminalProgress() : enabled_(isatty(STDERR_FILENO) != 0) {}

TerminalProgress::~TerminalProgress() {
    if (enabled_) {
        // "\r" plus the ANSI erase-to-end-of-line sequence clears the bar, so later output starts
        // on a clean line.
        std::cerr << "\r\033[K" << std::flush;
    }
}

void TerminalProgress::setCaption(std::string_view caption) {
    caption_ = caption;
}

void TerminalProgress::setPercent(int percent) {
    if (!enabled_) {
        return;
    }
    // Twenty cells of 5% each: 45% draws 9 '#' and 11 spaces.
    const int filled = percent / 5;
    std::cerr << "\r" << caption_ << " [" << std::string(static_cast<std::size_t>(filled), '#')
              << std::string(static_cast<std::size_t>(20 - filled), ' ') << "] " << percent << "%"
              << std::flush;
}

} // namespace dvx::cli
