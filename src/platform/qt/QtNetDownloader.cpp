/*
 * download runs a QtNetFetch to its end. While the fetch is running it spins a local event loop
 * that quits on finished, then returns the fetch's result.
 */
#include "QtNetDownloader.h"

#include "QtNetFetch.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace dvx {

namespace {

char kProgramName[] = "decaventrix";

} // namespace

QtNetDownloader::QtNetDownloader(DownloadLimits limits)
    : limits_(limits), argv_{kProgramName, nullptr} {
    // A QCoreApplication is created only when the program has none, with a fixed program name as
    // its argv.
    if (QCoreApplication::instance() == nullptr) {
        ownApplication_ = std::make_unique<QCoreApplication>(argc_, argv_);
    }
}

QtNetDownloader::~QtNetDownloader() = default;

DownloadResult QtNetDownloader::download(const std::string& url, const std::string& localFile) {
    QtNetFetch fetch(limits_);
    QEventLoop loop;
    QObject::connect(&fetch, &QtNetFetch::finished, &loop, &QEventLoop::quit);
    fetch.start(url, localFile);
    // A fetch that already ended inside start() skips the loop.
    if (fetch.running()) {
        // Whoever waits here has nothing for the user to click meanwhile.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return fetch.result();
}

} // namespace dvx
