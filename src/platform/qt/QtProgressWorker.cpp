#include "QtProgressWorker.h"

#include "QtText.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace dvx {

QtProgressWorker::QtProgressWorker(Platform& platform, const ProgressView& view, QObject* parent)
    : QObject(parent), view_(view), channel_(std::make_unique<ProgressChannel>()),
      workerPlatform_(std::make_unique<WindowThreadPlatform>(platform, *channel_)) {
    timer_.setInterval(kPollMs);
    connect(&timer_, &QTimer::timeout, this, &QtProgressWorker::poll);
    // Called on the worker: a queued call by name, all of it inside Qt.
    channel_->setWake([this] { QMetaObject::invokeMethod(this, "poll", Qt::QueuedConnection); });
}

QtProgressWorker::~QtProgressWorker() {
    if (running()) {
        channel_->stop();
        thread_.join();
    }
}

void QtProgressWorker::start(WorkerJob job) {
    if (running() || started_) {
        return;
    }
    started_ = true;
    thread_ = std::thread([this, job = std::move(job)] {
        job(*channel_, *workerPlatform_);
        done_.store(true);
    });
    timer_.start();
}

void QtProgressWorker::waitForTheEnd() {
    if (running()) {
        QEventLoop untilTheEnd;
        connect(this, &QtProgressWorker::finished, &untilTheEnd, &QEventLoop::quit);
        untilTheEnd.exec();
    }
    stopAndWait();
}

void QtProgressWorker::runAndWait(WorkerJob job) {
    start(std::move(job));
    waitForTheEnd();
}

void QtProgressWorker::stopAndWait() {
    if (!running()) {
        return;
    }
    channel_->stop();
    join();
}

void QtProgressWorker::poll() {
    if (!running()) {
        return;
    }
    channel_->serveQuestion();
    // The question's own event loop may have seen the end already.
    if (!running()) {
        return;
    }
    show(channel_->takeUpdate());
    if (done_.load()) {
        join();
    }
}

void QtProgressWorker::show(const ProgressChannel::Update& update) {
    // Once the user has confirmed a cancel, the dialog stays as it was then.
    if (channel_->cancelRequested()) {
        return;
    }
    processed_ = update.processed;
    if (update.caption && view_.window) {
        view_.window->setWindowTitle(qtText(*update.caption));
    }
    if (update.alarm && view_.alarm) {
        view_.alarm->setText(qtText(*update.alarm));
    }
    if (update.percent >= 0 && update.percent != shownPercent_) {
        shownPercent_ = update.percent;
        if (view_.bar) {
            view_.bar->setValue(update.percent);
        }
    }
}

void QtProgressWorker::join() {
    timer_.stop();
    thread_.join();
    // What the job reported last, now that it cannot report more.
    show(channel_->takeUpdate());
    processed_ = channel_->processed;
    emit finished();
}

} // namespace dvx
