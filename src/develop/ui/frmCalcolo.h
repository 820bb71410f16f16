#pragma once
// The progress dialog of a development or reduction, with its cancel button.

#include "QtProgressWorker.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace dvx {

class Platform;

class frmCalcolo final : public QDialog {
    Q_OBJECT
public:
    explicit frmCalcolo(Platform& platform, QWidget* parent = nullptr);
    ~frmCalcolo() override;

    // Shows the dialog and starts job in a worker; the dialog closes when
    // the job ends.
    void start(WorkerJob job);
    // start, then returns once the job has ended and the dialog has closed.
    // The event loop runs meanwhile. When the program quits first, the job
    // is stopped and waited for.
    void run(WorkerJob job);

    // The work's count, as the cancel question shows it.
    std::int32_t colonneElaborate() const { return worker_->processed(); }
    // Whether the user confirmed a cancel.
    bool cancelRequested() const { return worker_->channel().cancelRequested(); }

    // Closes the dialog once the work is over (the close box no longer asks).
    void finish();

    // Asks whether to stop the work, holding it meanwhile, and stops it on
    // Yes.
    void cmdSvilAnnulla_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    Platform& platform_;
    bool finished_ = false;
    QProgressBar* pb_;
    QLabel* labAllarm_;
    QPushButton* cmdSvilAnnulla_;
    QtProgressWorker* worker_;
};

} // namespace dvx
