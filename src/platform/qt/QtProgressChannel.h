#pragma once
// Progress that crosses threads. The worker reports to it as to any
// Progress; the window thread takes what changed on a timer, pauses the
// work while it asks the user, passes a cancel on, stops the work, and runs
// the questions the work asks the user. Plain atomics and one mutex, so
// the window thread never waits on the worker.

#include "Progress.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace dvx {

class ProgressChannel final : public Progress {
public:
    // Worker side ---------------------------------------------------------

    // The work's own cancel flag (in its copy of the inputs): set on the
    // worker, at its next report, once a cancel or a stop has arrived.
    void watchCancel(bool& flag) { cancelFlag_ = &flag; }

    void yield() override;
    void setPercent(int percent) override;
    void setCaption(std::string_view caption) override;
    void setAlarm(std::string_view text) override;

    // Has the window thread run ask (at its next serveQuestion) and waits
    // for it. False, without ask having run, when the work is stopped first.
    [[nodiscard]] bool askOnWindowThread(std::function<void()> ask);

    // Window side ---------------------------------------------------------

    // What the work reported since the last call. Captions come one a
    // call, in order, so each phase's shows for a while however short it was.
    struct Update {
        int percent = -1; // -1: not reported yet
        std::int32_t processed = 0;
        std::optional<std::string> caption;
        std::optional<std::string> alarm;
    };
    Update takeUpdate();

    // The work waits at its next report until resume; meanwhile the window
    // asks the user whether to stop it.
    void pause();
    // Lets the work go on, stopping at its next report when cancel is set.
    void resume(bool cancel);
    // Cancels for good and wakes the work wherever it waits (paused, or on a
    // question that will now not be asked).
    void stop();
    bool cancelRequested() const { return cancel_.load(); }

    // Runs the question the work waits on, if any, unless the work is
    // paused.
    void serveQuestion();
    // Called from the worker when a question waits, so the window thread
    // serves it at once; set before the work starts.
    void setWake(std::function<void()> wake) { wake_ = std::move(wake); }

private:
    // Publishes the count, waits while paused, passes a cancel on; false
    // once the work is cancelled (its reports are then no longer shown).
    bool checkpoint();

    bool* cancelFlag_ = nullptr; // worker only
    bool cancelSeen_ = false;    // worker only

    std::atomic<int> percent_{-1};
    std::atomic<std::int32_t> processed_{0};
    std::atomic<bool> paused_{false};
    std::atomic<bool> cancel_{false};
    std::atomic<bool> stopped_{false};

    std::function<void()> wake_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> captions_;
    std::optional<std::string> alarm_;
    std::function<void()> question_;
    bool questionRunning_ = false;
    std::uint64_t questionsAnswered_ = 0;
};

} // namespace dvx
