/*
 * Carries progress from a worker thread to the window thread, and lets the window thread pause,
 * cancel or stop the worker. Every setter the worker calls passes through checkpoint, which
 * publishes the processed count, blocks while paused and drops updates once a cancel is seen. The
 * window thread polls takeUpdate for the latest percent, one queued caption at a time and the
 * newest alarm. Questions go the other way: askOnWindowThread hands a function to serveQuestion
 * and blocks until it has run or the channel stops.
 */
#include "QtProgressChannel.h"

#include <utility>

namespace dvx {

// Returns false from the first seen cancel on, so each setter drops its update from then;
// cancelFlag_ is written only that first time.
bool ProgressChannel::checkpoint() {
    processed_.store(processed, std::memory_order_relaxed);
    if (paused_.load()) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !paused_.load() || stopped_.load(); });
    }
    if (cancel_.load() && !cancelSeen_) {
        cancelSeen_ = true;
        if (cancelFlag_ != nullptr) {
            *cancelFlag_ = true;
        }
    }
    return !cancelSeen_;
}

void ProgressChannel::yield() {
    checkpoint();
}

void ProgressChannel::setPercent(int percent) {
    if (checkpoint()) {
        percent_.store(percent, std::memory_order_relaxed);
    }
}

void ProgressChannel::setCaption(std::string_view caption) {
    if (checkpoint()) {
        const std::lock_guard lock(mutex_);
        captions_.emplace_back(caption);
    }
}

void ProgressChannel::setAlarm(std::string_view text) {
    if (checkpoint()) {
        const std::lock_guard lock(mutex_);
        alarm_ = std::string(text);
    }
}

bool ProgressChannel::askOnWindowThread(std::function<void()> ask) {
    std::uint64_t answeredBefore = 0;
    {
        const std::lock_guard lock(mutex_);
        if (stopped_.load()) {
            return false;
        }
        question_ = std::move(ask);
        answeredBefore = questionsAnswered_;
    }
    if (wake_) {
        wake_();
    }
    std::unique_lock lock(mutex_);
    // A count, not a flag, tells that this question was answered: answeredBefore was read under
    // the same lock that posted it.
    changed_.wait(lock, [&] { return questionsAnswered_ != answeredBefore || stopped_.load(); });
    if (questionsAnswered_ != answeredBefore) {
        return true;
    }
    // Stopped: a question still waiting is dropped; one the window thread
    // is running goes on reading what ask captured, so wait for its end.
    if (!questionRunning_) {
        question_ = nullptr;
        return false;
    }
    changed_.wait(lock, [&] { return questionsAnswered_ != answeredBefore; });
    return true;
}

ProgressChannel::Update ProgressChannel::takeUpdate() {
    Update update;
    update.percent = percent_.load(std::memory_order_relaxed);
    update.processed = processed_.load(std::memory_order_relaxed);
    const std::lock_guard lock(mutex_);
    if (!captions_.empty()) {
        update.caption = std::move(captions_.front());
        captions_.pop_front();
    }
    // Only the newest alarm is kept; it is handed over once, then cleared.
    update.alarm = std::exchange(alarm_, std::nullopt);
    return update;
}

void ProgressChannel::pause() {
    paused_.store(true);
}

void ProgressChannel::resume(bool cancel) {
    if (cancel) {
        cancel_.store(true);
    }
    {
        // Stored under the mutex so that a worker between checking its wait predicate and waiting
        // cannot miss the notify.
        const std::lock_guard lock(mutex_);
        paused_.store(false);
    }
    changed_.notify_all();
}

void ProgressChannel::stop() {
    cancel_.store(true);
    {
        const std::lock_guard lock(mutex_);
        stopped_.store(true);
    }
    changed_.notify_all();
}

void ProgressChannel::serveQuestion() {
    std::function<void()> question;
    {
        const std::lock_guard lock(mutex_);
        if (!question_ || questionRunning_ || paused_.load()) {
            return;
        }
        question = std::exchange(question_, nullptr);
        questionRunning_ = true;
    }
    // The question may open a message box, whose event loop polls again:
    // questionRunning_ keeps that poll from starting a second one.
    question();
    {
        const std::lock_guard lock(mutex_);
        questionRunning_ = false;
        ++questionsAnswered_;
    }
    changed_.notify_all();
}

} // namespace dvx
