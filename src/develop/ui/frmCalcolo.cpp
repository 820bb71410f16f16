/*
 * Builds the progress window of a development or reduction and drives a QtProgressWorker that runs
 * the job. The worker writes into the bar and the red alarm label it is given, and its finished
 * signal calls finish, which marks the work over and closes the window. Until then the close box,
 * Escape and the Annulla button all lead to cmdSvilAnnulla_Click, which pauses the worker's
 * channel, asks the user, and resumes the channel with the answer as the stop request.
 */
#include "frmCalcolo.h"

#include "Format.h"
#include "Platform.h"
#include "QtFormSetup.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace dvx {

frmCalcolo::frmCalcolo(Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform) {
    setObjectName("frmCalcolo");
    setWindowTitle(QStringLiteral("Elaborazione in corso..."));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    pb_ = new QProgressBar(this);
    pb_->setObjectName("pb");
    pb_->setRange(0, 100);
    pb_->setValue(0);
    pb_->setTextVisible(false);
    pb_->setMinimumWidth(360);

    // The scale under the bar: 0% at the left, 50% in the middle, 100% at the right.
    auto* scale = new QWidget(this);
    scale->setObjectName("Label1");
    auto* scaleRow = new QHBoxLayout(scale);
    scaleRow->setContentsMargins(0, 0, 0, 0);
    const QString marks[] = {QStringLiteral("0%"), QStringLiteral("50%"), QStringLiteral("100%")};
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3; ++i) {
        auto* mark = new QLabel(marks[i], scale);
        mark->setAlignment(aligns[i]);
        scaleRow->addWidget(mark, 1);
    }

    labAllarm_ = new QLabel(this);
    labAllarm_->setObjectName("labAllarm");
    labAllarm_->setStyleSheet(QStringLiteral("color: rgb(192,0,0); font-weight: bold;"));
    labAllarm_->setWordWrap(true);

    cmdSvilAnnulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdSvilAnnulla_->setObjectName("cmdSvilAnnulla");
    // Not auto-default, so the button does not become the default just by taking focus, and Enter
    // does not start the cancel question on its own.
    cmdSvilAnnulla_->setAutoDefault(false);
    connect(cmdSvilAnnulla_, &QPushButton::clicked, this, &frmCalcolo::cmdSvilAnnulla_Click);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 14);
    layout->setSpacing(8);
    layout->addWidget(pb_);
    layout->addWidget(scale);
    layout->addWidget(labAllarm_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSvilAnnulla_);
    layout->addLayout(buttons);

    // The worker gets the bar and alarm label to report into; connecting finished to finish is
    // what lets the close box accept once the job is over.
    worker_ = new QtProgressWorker(platform_, ProgressView{this, pb_, labAllarm_}, this);
    connect(worker_, &QtProgressWorker::finished, this, &frmCalcolo::finish);
    adjustSize();
    centreOnScreen(*this);
}

frmCalcolo::~frmCalcolo() = default;

void frmCalcolo::start(WorkerJob job) {
    show();
    worker_->start(std::move(job));
}

void frmCalcolo::run(WorkerJob job) {
    start(std::move(job));
    // Returns only after the worker's wait, so the caller can read what the job left behind as
    // soon as run returns.
    worker_->waitForTheEnd();
}

void frmCalcolo::finish() {
    // Set before close so that closeEvent accepts instead of asking the cancel question again.
    finished_ = true;
    close();
}

void frmCalcolo::cmdSvilAnnulla_Click() {
    // Asked with the phase and count the user sees; the work waits while
    // the user answers.
    worker_->channel().pause();
    platform_.beep();
    const auto text =
        "Colonne elaborate " + signedText(colonneElaborate()) + "\r" + "Uscire dallo sviluppo?";
    const auto title = windowTitle().toStdString();
    const bool stop = platform_.message(text, title, Icon::Question, Buttons::YesNo) == Answer::Yes;
    worker_->channel().resume(stop);
}

void frmCalcolo::closeEvent(QCloseEvent* event) {
    if (finished_) {
        event->accept();
        return;
    }
    // The work stops only through the cancel question.
    event->ignore();
    cmdSvilAnnulla_Click();
}

void frmCalcolo::reject() {
    if (finished_) {
        QDialog::reject();
        return;
    }
    // Escape and any other reject ask the same question instead of closing.
    cmdSvilAnnulla_Click();
}

} // namespace dvx
