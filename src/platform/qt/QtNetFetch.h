#pragma once
// The one download over HTTP or HTTPS of both programs. It runs while the
// event loop goes on: the desktop program stays responsive meanwhile (the
// archive window shows the bytes received and can cancel it; the start-up
// goes on while the version check waits), and the command line waits for it
// in an event loop of its own (QtNetDownloader). It ends, at the latest,
// when its time limits pass.
//
// The body is asked for unencoded, so that the bytes counted are the bytes
// announced; it goes straight into a temporary file beside the local file as
// it arrives (never whole in memory), is refused once it passes the size
// limit, and replaces the local file only when it came whole: a status of
// 2xx and, when the server announced a length, exactly that many bytes.

#include "Downloader.h"
#include "FileReplace.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;

namespace dvx {

class QtNetFetch final : public QObject {
    Q_OBJECT
public:
    explicit QtNetFetch(DownloadLimits limits = {}, QObject* parent = nullptr);
    ~QtNetFetch() override;

    // Starts downloading url into localFile, asking for a fresh copy and
    // following redirects. Ignored while a download runs. finished() always
    // comes from the event loop, never from inside start().
    void start(const std::string& url, const std::string& localFile);
    // Stops the running download; finished() follows with Cancelled and the
    // local file is as it was.
    void cancel();

    bool running() const { return running_; }
    // The outcome of the last download that ended.
    const DownloadResult& result() const { return result_; }

signals:
    // total is -1 when the server did not say.
    void progress(qint64 received, qint64 total);
    void finished();

private:
    // Why the transfer ended early, when we ended it.
    enum class Stop { None, Cancelled, Stalled, TooSlow, TooLarge, LocalError };

    void take();
    void stopWith(Stop why);
    // Ends the download at once, for a time limit.
    void giveUp(Stop why);
    void onReplyFinished();
    DownloadResult outcome(QNetworkReply& reply);
    void end(DownloadResult result);

    DownloadLimits limits_;
    QNetworkAccessManager* manager_;
    QPointer<QNetworkReply> reply_;
    QTimer deadline_;
    QTimer stall_;
    std::optional<ReplacingWriter> writer_;
    std::size_t received_ = 0;
    Stop stop_ = Stop::None;
    bool running_ = false;
    DownloadResult result_;
};

} // namespace dvx
