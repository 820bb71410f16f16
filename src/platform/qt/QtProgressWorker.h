#pragma once
// Long work in a worker thread, its progress shown on the window thread.
// The job runs over its own copy of the inputs; a timer on the window
// thread shows what it reports, runs the questions it asks the user and
// notices its end, so the event loop keeps running all along. The job's
// result is applied by whoever handles finished(), on the window thread.

#include "QtProgress.h"
#include "QtProgressChannel.h"
#include "QtProgressPlatform.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <thread>

namespace dvx {

class Platform;

// The work: it reports to progress and asks the user through platform,
// both safe from the worker thread.
using WorkerJob = std::function<void(ProgressChannel& progress, Platform& platform)>;

class QtProgressWorker final : public QObject {
    Q_OBJECT
public:
    // view is where the progress shows (any part may be missing); platform
    // answers the job's questions on the window thread.
    QtProgressWorker(Platform& platform, const ProgressView& view, QObject* parent = nullptr);
    // A job still running is stopped and waited for.
    ~QtProgressWorker() override;
    QtProgressWorker(const QtProgressWorker&) = delete;
    QtProgressWorker& operator=(const QtProgressWorker&) = delete;

    // Starts job; a worker runs one job in its life.
    void start(WorkerJob job);
    bool running() const { return thread_.joinable(); }

    // Returns once the running job has ended, the event loop running
    // meanwhile. When the program quits first (which ends every event loop),
    // the job is stopped and waited for.
    void waitForTheEnd();
    // start, then waitForTheEnd.
    void runAndWait(WorkerJob job);

    // Stops a running job at its next report and waits for it; finished()
    // follows as for a job that ended by itself.
    void stopAndWait();

    ProgressChannel& channel() { return *channel_; }
    // The job's count of processed units, as last reported.
    std::int32_t processed() const { return processed_; }

    // How often the window thread looks at the work.
    static constexpr int kPollMs = 20;

signals:
    // The job has returned and its thread is gone.
    void finished();

private slots:
    void poll();

private:
    void show(const ProgressChannel::Update& update);
    void join();

    ProgressView view_;
    QTimer timer_;
    std::unique_ptr<ProgressChannel> channel_;
    std::unique_ptr<WindowThreadPlatform> workerPlatform_;
    std::thread thread_;
    std::atomic<bool> done_{false};
    bool started_ = false;
    std::int32_t processed_ = 0;
    int shownPercent_ = -1;
};

} // namespace dvx
