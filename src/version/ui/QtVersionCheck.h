#pragma once
// The start-up version check, run while the splash shows: the request goes
// out at once and the rest of the start-up goes on meanwhile; finish() then
// waits for the reply until the check's deadline, never longer. The reply
// lands in a private file of this process, removed as soon as it is read.

#include "DownloadFile.h"
#include "NewVersion.h"
#include "QtNetFetch.h"

#include <QDeadlineTimer>

#include <optional>
#include <string>

namespace dvx {

class Platform;

struct VersionCheckRequest {
    std::string serverAddress; // the vendor's web server
    std::string localVersion;  // "1.2.3"
    // When the check gives up, however far it got; main counts it from the
    // program's start.
    QDeadlineTimer deadline{kVersionCheckLimit};
};

class QtVersionCheck final {
public:
    explicit QtVersionCheck(VersionCheckRequest request);

    // Sends the request; returns at once.
    void start();
    // Lets the event loop run until the reply is in or the deadline has
    // passed, then compares: the offer when the server has a newer version.
    // An unreachable, failing or silent server gives nullopt without a
    // message; a reply too long to be a version says so.
    std::optional<NewVersionOffer> finish(Platform& platform);

    // True when finish() stopped waiting at the deadline.
    bool gaveUp() const { return gaveUp_; }

private:
    void waitForReply();

    VersionCheckRequest request_;
    QtNetFetch fetch_;
    std::optional<TemporaryDownload> replyFile_;
    bool replyTooLong_ = false;
    bool gaveUp_ = false;
};

} // namespace dvx
