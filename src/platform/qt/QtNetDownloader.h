#pragma once
// The program's download (QtNetFetch) for a caller that waits for it: the
// command line and the tests. It blocks the caller until the reply is
// complete, has failed or has taken too long.

#include "Downloader.h"

#include <memory>

class QCoreApplication;

namespace dvx {

// Works inside a running Qt program and without one (the command line,
// tests): when no application object exists, the downloader creates a
// QCoreApplication for its own lifetime.
class QtNetDownloader final : public Downloader {
public:
    explicit QtNetDownloader(DownloadLimits limits = {});
    ~QtNetDownloader() override;
    QtNetDownloader(const QtNetDownloader&) = delete;
    QtNetDownloader& operator=(const QtNetDownloader&) = delete;

    DownloadResult download(const std::string& url, const std::string& localFile) override;

private:
    DownloadLimits limits_;
    int argc_ = 1;
    char* argv_[2];
    std::unique_ptr<QCoreApplication> ownApplication_;
};

} // namespace dvx
