/*
 * Runs the version fetch against a deadline. start() sends it into a temporary file, and finish()
 * waits, cancels it if late, reads the file and hands the text to NewVersion. Over-long replies
 * are caught both while arriving and when read.
 */
#include "QtVersionCheck.h"

#include "ErrorCodes.h"
#include "FileReplace.h"
#include "Platform.h"
#include "ServerAddress.h"
#include "VersionReply.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace dvx {

namespace {

// The fetch's own limits only back the deadline up: finish() ends it then.
DownloadLimits limitsUntil(const QDeadlineTimer& deadline) {
    DownloadLimits limits;
    if (!deadline.isForever()) {
        // The remaining time of a finite deadline, clamped at zero, plus one second becomes the
        // stall and total limit. With 1200 ms left both are 2200 ms, so the deadline in finish()
        // comes first.
        const auto left = std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime()));
        limits.stall = left + std::chrono::seconds(1);
        limits.total = left + std::chrono::seconds(1);
    }
    limits.maxBytes = kVersionReplyMaxSize;
    return limits;
}

} // namespace

QtVersionCheck::QtVersionCheck(VersionCheckRequest request)
    : request_(std::move(request)), fetch_(limitsUntil(request_.deadline)) {
    // The fetch stops a longer reply as it arrives; here it is told apart
    // from a failed one.
    QObject::connect(&fetch_, &QtNetFetch::progress, [this](qint64 received, qint64) {
        if (static_cast<std::uint64_t>(received) > kVersionReplyMaxSize) {
            replyTooLong_ = true;
        }
    });
}

void QtVersionCheck::start() {
    replyFile_.emplace();
    if (replyFile_->path().empty()) {
        return; // no place for the reply: as a server that cannot be reached
    }
    fetch_.start(serverUrl(request_.serverAddress, kVersionPath), replyFile_->path());
}

void QtVersionCheck::waitForReply() {
    QEventLoop loop;
    QObject::connect(&fetch_, &QtNetFetch::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Each wait ends on finished or on the timer, which is re-armed every round with the time
    // left; with an endless deadline no timer runs and only finished ends the wait.
    while (fetch_.running() && !request_.deadline.hasExpired()) {
        if (!request_.deadline.isForever()) {
            deadline.start(static_cast<int>(request_.deadline.remainingTime()));
        }
        loop.exec();
    }
}

std::optional<NewVersionOffer> QtVersionCheck::finish(Platform& platform) {
    waitForReply();
    if (fetch_.running()) {
        gaveUp_ = true;
        fetch_.cancel();
    }
    if (!replyFile_ || replyFile_->path().empty()) {
        replyFile_.reset();
        return std::nullopt;
    }
    const bool downloaded = downloadSucceeded(fetch_.result(), platform);
    std::string reply;
    std::error_code readError;
    if (downloaded) {
        readError = readWholeFile(replyFile_->path(), reply, kVersionReplyMaxSize);
    }
    const auto path = replyFile_->path();
    // The path is copied first because resetting removes the file, and the read-error message
    // still names it.
    replyFile_.reset(); // nothing of the check stays behind
    // Checked before the download result, because a reply stopped for its size may also count as a
    // failed download and must still get its own warning.
    if (replyTooLong_ || readError == fileTooLarge()) {
        platform.message(versionReplyTooLongMessage(), {}, Icon::Exclamation);
        return std::nullopt;
    }
    if (!downloaded) {
        return std::nullopt;
    }
    if (readError) {
        platform.message(
            errorMessage(classicErrorOf(readError, path), "NewVersion of Modulo corpo"));
        return std::nullopt;
    }
    return NewVersion(request_.localVersion, reply, platform);
}

} // namespace dvx
