/*
 * Runs every Platform call the worker makes on the window thread, through the ProgressChannel that
 * the worker window also polls. Each call is wrapped in a lambda that writes its answer into a
 * local of the calling function. askOnWindowThread hands that lambda to the window thread and
 * blocks the worker until it has run. When the work is stopped before the lambda runs, the local
 * is never written, and the call returns the answer given for a dismissed dialog instead.
 */
#include "QtProgressPlatform.h"

#include "QtProgressChannel.h"

namespace dvx {

template <typename Result, typename Call>
Result WindowThreadPlatform::onWindowThread(Result dismissed, Call call) {
    Result result = dismissed;
    // Capturing result by reference works only because askOnWindowThread returns after the lambda
    // has run, or without running it at all.
    if (!channel_.askOnWindowThread([&] { result = call(window_); })) {
        return dismissed;
    }
    return result;
}

template <typename Call>
std::optional<std::string> WindowThreadPlatform::textOnWindowThread(Call call) {
    // Filled on the window thread; nothing when the work was stopped first.
    std::optional<std::string> text;
    if (!channel_.askOnWindowThread([&] { text = call(window_); })) {
        return std::nullopt;
    }
    return text;
}

namespace {

// What closing the message box without a choice gives.
Answer dismissedAnswer(Buttons buttons) {
    // For example, YesNo gives No, and OkCancel gives Cancel, the same as closing the box would.
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        break;
    }
    return Answer::Cancel;
}

} // namespace

Answer WindowThreadPlatform::message(std::string_view text, std::string_view title, Icon icon,
                                     Buttons buttons) {
    // The dismissed answer is worked out from buttons before asking, so a stopped work gets what
    // closing this box would have given.
    return onWindowThread(dismissedAnswer(buttons),
                          [&](Platform& p) { return p.message(text, title, icon, buttons); });
}

std::optional<std::string> WindowThreadPlatform::input(std::string_view prompt,
                                                       std::string_view title,
                                                       std::string_view defaultText) {
    return textOnWindowThread([&](Platform& p) { return p.input(prompt, title, defaultText); });
}

std::optional<std::string> WindowThreadPlatform::openFileName(std::string_view folder,
                                                              std::string_view filter) {
    return textOnWindowThread([&](Platform& p) { return p.openFileName(folder, filter); });
}

std::optional<std::string> WindowThreadPlatform::saveFileName(std::string_view folder,
                                                              std::string_view filter,
                                                              std::string_view suggestedName) {
    return textOnWindowThread(
        [&](Platform& p) { return p.saveFileName(folder, filter, suggestedName); });
}

void WindowThreadPlatform::beep() {
    // The lambda returns true only so that onWindowThread has a result type; the caller drops it.
    onWindowThread(true, [](Platform& p) {
        p.beep();
        return true;
    });
}

void WindowThreadPlatform::setBusy(bool busy) {
    onWindowThread(true, [busy](Platform& p) {
        p.setBusy(busy);
        return true;
    });
}

bool WindowThreadPlatform::openExternal(std::string_view fileOrAddress) {
    return onWindowThread(false, [&](Platform& p) { return p.openExternal(fileOrAddress); });
}

std::int32_t WindowThreadPlatform::secondsSinceMidnight() {
    // A stopped work reads 0, the same as midnight.
    return onWindowThread(std::int32_t{0}, [](Platform& p) { return p.secondsSinceMidnight(); });
}

} // namespace dvx
