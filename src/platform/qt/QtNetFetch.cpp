#include "QtNetFetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <vector>

namespace dvx {

namespace {

// The body is read as it arrives, so only this much waits in memory.
constexpr qint64 kReadBufferSize = 1 << 20;

DownloadResult failed(std::string detail) {
    DownloadResult result;
    result.status = DownloadResult::Status::Failed;
    result.detail = std::move(detail);
    return result;
}

DownloadResult localError(std::error_code ec) {
    DownloadResult result;
    result.status = DownloadResult::Status::LocalError;
    result.localError = ec;
    result.detail = ec.message();
    return result;
}

// A timer interval in milliseconds, kept within what a timer can wait.
int intervalOf(std::chrono::milliseconds limit) {
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(limit.count(), 1, INT_MAX));
}

std::string secondsText(std::chrono::milliseconds limit) {
    return std::to_string((limit.count() + 999) / 1000) + " s";
}

QNetworkRequest freshRequest(const QUrl& address, const DownloadLimits& limits) {
    QNetworkRequest request(address);
    // Always a fresh copy: no cache on our side, none on the way.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    // The body is counted against its announced length as it travels.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits.maxRedirects);
    return request;
}

// Keeps a manager whose network thread may never stop reachable, and never
// deletes it: deleting would wait for that thread, and a leak report at the
// end of a run would be about a choice, not a fault.
// The list itself is never destroyed either, so the managers stay
// reachable after static destructors have run.
void letGo(QNetworkAccessManager* manager) {
    static auto* abandoned = new std::vector<QNetworkAccessManager*>;
    abandoned->push_back(manager);
}

} // namespace

QtNetFetch::QtNetFetch(DownloadLimits limits, QObject* parent)
    : QObject(parent), limits_(limits), manager_(new QNetworkAccessManager(this)) {
    deadline_.setSingleShot(true);
    stall_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { giveUp(Stop::TooSlow); });
    connect(&stall_, &QTimer::timeout, this, [this] { giveUp(Stop::Stalled); });
}

QtNetFetch::~QtNetFetch() {
    if (reply_ != nullptr) {
        reply_->disconnect(this);
        reply_->abort();
        delete reply_.data();
    }
}

void QtNetFetch::start(const std::string& url, const std::string& localFile) {
    if (running()) {
        return;
    }
    running_ = true;
    stop_ = Stop::None;
    received_ = 0;
    writer_.reset();
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid() ||
        (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))) {
        // Reported from the event loop, as every other outcome is.
        QTimer::singleShot(0, this,
                           [this, url] { end(failed("not an http or https address: " + url)); });
        return;
    }
    writer_.emplace(localFile);
    if (const auto ec = writer_->error()) {
        writer_.reset();
        QTimer::singleShot(0, this, [this, ec] { end(localError(ec)); });
        return;
    }

    reply_ = manager_->get(freshRequest(address, limits_));
    reply_->setReadBufferSize(kReadBufferSize);
    connect(reply_, &QNetworkReply::readyRead, this, &QtNetFetch::take);
    // Queued: an abort from inside a slot of ours must not end the download
    // while that slot still runs.
    connect(reply_, &QNetworkReply::finished, this, &QtNetFetch::onReplyFinished,
            Qt::QueuedConnection);
    deadline_.start(intervalOf(limits_.total));
    stall_.start(intervalOf(limits_.stall));
}

void QtNetFetch::cancel() {
    stopWith(Stop::Cancelled);
}

void QtNetFetch::stopWith(Stop why) {
    if (reply_ != nullptr && stop_ == Stop::None) {
        stop_ = why;
        deadline_.stop();
        stall_.stop();
        reply_->abort();
    }
}

void QtNetFetch::giveUp(Stop why) {
    if (reply_ == nullptr || stop_ != Stop::None) {
        return;
    }
    // The limit is the end of the download, not the start of its ending.
    // While a server floods it (endless headers) the toolkit's network
    // thread never hears the abort, and deleting its manager waits seconds
    // for that thread: the manager and its reply are let go instead, to end
    // with the flood or the program, and a fresh manager serves us on.
    stop_ = why;
    deadline_.stop();
    stall_.stop();
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->disconnect(this);
    manager_->setParent(nullptr);
    letGo(manager_);
    manager_ = new QNetworkAccessManager(this);
    reply->abort();
    end(outcome(*reply));
}

void QtNetFetch::take() {
    if (reply_ == nullptr) {
        return;
    }
    const QVariant announced = reply_->header(QNetworkRequest::ContentLengthHeader);
    const qint64 total = announced.isValid() ? announced.toLongLong() : -1;
    bool more = false;
    while (stop_ == Stop::None && reply_ != nullptr && reply_->bytesAvailable() > 0) {
        const QByteArray piece = reply_->read(kReadBufferSize);
        received_ += static_cast<std::size_t>(piece.size());
        more = true;
        if (received_ > limits_.maxBytes) {
            stopWith(Stop::TooLarge);
            break;
        }
        writer_->append(
            std::string_view(piece.constData(), static_cast<std::size_t>(piece.size())));
        if (writer_->error()) {
            stopWith(Stop::LocalError);
        }
    }
    if (stop_ == Stop::None) {
        stall_.start(intervalOf(limits_.stall));
    }
    if (more) {
        // Also past the limit, so that a caller can tell a reply too long
        // from one that failed.
        emit progress(static_cast<qint64>(received_), total);
    }
}

void QtNetFetch::onReplyFinished() {
    QNetworkReply* reply = reply_;
    if (reply == nullptr) {
        return;
    }
    take();
    reply_ = nullptr;
    deadline_.stop();
    stall_.stop();
    reply->deleteLater();
    end(outcome(*reply));
}

DownloadResult QtNetFetch::outcome(QNetworkReply& reply) {
    switch (stop_) {
    case Stop::Cancelled: {
        DownloadResult result;
        result.status = DownloadResult::Status::Cancelled;
        result.detail = "cancelled";
        return result;
    }
    case Stop::Stalled:
        return failed("the server sent nothing for " + secondsText(limits_.stall));
    case Stop::TooSlow:
        return failed("no complete reply within " + secondsText(limits_.total));
    case Stop::TooLarge:
        return failed("the reply is larger than " + std::to_string(limits_.maxBytes) + " bytes");
    case Stop::LocalError:
        return localError(writer_->error());
    case Stop::None:
        break;
    }
    if (reply.error() != QNetworkReply::NoError) {
        return failed(reply.errorString().toStdString());
    }
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) {
        return failed("the server answered with status " + std::to_string(status));
    }
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity") {
        return failed("the server sent an encoded body (" + encoding.toStdString() + ")");
    }
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toULongLong() != static_cast<qulonglong>(received_)) {
        return failed("the reply ended after " + std::to_string(received_) + " of " +
                      std::to_string(announced.toULongLong()) + " bytes");
    }
    if (const auto ec = writer_->commit()) {
        return localError(ec);
    }
    DownloadResult result;
    result.status = DownloadResult::Status::Done;
    // Only a length we counted ourselves marks the end: the toolkit reports a
    // chunked reply whose connection dropped between two chunks as finished
    // without error (now and then, as the socket's signals happen to come),
    // so its end cannot be told from a cut.
    result.endMarked = announced.isValid();
    return result;
}

void QtNetFetch::end(DownloadResult result) {
    // A download that did not succeed leaves nothing half-written behind.
    writer_.reset();
    result_ = std::move(result);
    running_ = false;
    emit finished();
}

} // namespace dvx
