#pragma once
// The platform as work in a worker thread sees it: every call is run by the
// window thread (message boxes and file dialogs live there) while the
// worker waits. Once the work is stopped, a call returns what a user who
// dismissed it would have given.

#include "Platform.h"

namespace dvx {

class ProgressChannel;

class WindowThreadPlatform final : public Platform {
public:
    WindowThreadPlatform(Platform& window, ProgressChannel& channel)
        : window_(window), channel_(channel) {}

    Answer message(std::string_view text, std::string_view title, Icon icon,
                   Buttons buttons) override;
    std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                     std::string_view defaultText) override;
    std::optional<std::string> openFileName(std::string_view folder,
                                            std::string_view filter) override;
    std::optional<std::string> saveFileName(std::string_view folder, std::string_view filter,
                                            std::string_view suggestedName) override;
    void beep() override;
    void setBusy(bool busy) override;
    bool openExternal(std::string_view fileOrAddress) override;
    std::int32_t secondsSinceMidnight() override;

private:
    // The answer of call(window_), run on the window thread, or dismissed
    // when the work was stopped first.
    template <typename Result, typename Call> Result onWindowThread(Result dismissed, Call call);

    // The same for the calls that answer a text or nothing.
    template <typename Call> std::optional<std::string> textOnWindowThread(Call call);

    Platform& window_;
    ProgressChannel& channel_;
};

} // namespace dvx
