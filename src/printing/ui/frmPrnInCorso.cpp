/*
 * Shows which slip a print run has reached and lets the user interrupt it. The run reads aborted()
 * between slips. The window never closes on the user's request: closing, Escape and the button all
 * lead to the same confirmation, and the run stays paused while the question is open.
 */
#include "frmPrnInCorso.h"

#include "Platform.h"
#include "PrintMessages.h"
#include "QtFormSetup.h"
#include "QtPlatform.h"
#include "QtProgressChannel.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dvx {

frmPrnInCorso::frmPrnInCorso(Platform& platform, QWidget* parent)
    : QDialog(parent), platform_(platform) {
    setObjectName(QStringLiteral("frmPrnInCorso"));
    setWindowTitle(QString::fromUtf8(kProgressCaption.data(),
                                     static_cast<qsizetype>(kProgressCaption.size())));
    labScheda_ = new QLabel(QString::fromStdString(slipCounterText(0)), this);
    labScheda_->setObjectName(QStringLiteral("labScheda"));
    labScheda_->setAlignment(Qt::AlignCenter);
    auto font = labScheda_->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    labScheda_->setFont(font);
    cmdInterrompi_ = new QPushButton(QStringLiteral("&Interrompi"), this);
    cmdInterrompi_->setObjectName(QStringLiteral("cmdInterrompi"));
    connect(cmdInterrompi_, &QPushButton::clicked, this, &frmPrnInCorso::cmdInterrompi_Click);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(14);
    layout->addWidget(labScheda_);
    layout->addWidget(cmdInterrompi_, 0, Qt::AlignCenter);
    setMinimumWidth(280);
    centreOnScreen(*this);
}

void frmPrnInCorso::showSlip(int slip) {
    labScheda_->setText(QString::fromStdString(slipCounterText(slip)));
}

void frmPrnInCorso::cmdInterrompi_Click() {
    ScopedDialogParent dialogParent(platform_, this);
    if (run_ != nullptr) {
        // The pause comes before the beep and the question, and the resume comes after the answer,
        // whatever it is.
        run_->pause();
    }
    platform_.beep();
    const auto answer =
        platform_.message(kInterruptQuestion, kProgressCaption, Icon::Question, Buttons::YesNo);
    if (run_ != nullptr) {
        // The interruption reaches the run through aborted().
        run_->resume(false);
    }
    // Only a Yes interrupts. The button is then disabled, and later close or Escape requests are
    // ignored without asking again.
    if (answer == Answer::Yes) {
        aborted_ = true;
        cmdInterrompi_->setEnabled(false);
    }
}

void frmPrnInCorso::closeEvent(QCloseEvent* event) {
    // Closing the window is asking to interrupt; the run closes it itself.
    event->ignore();
    if (!aborted_) {
        cmdInterrompi_Click();
    }
}

// Escape would otherwise close the dialog. Here it asks, like the button, or does nothing once the
// run is interrupted.
void frmPrnInCorso::reject() {
    if (!aborted_) {
        cmdInterrompi_Click();
    }
}

} // namespace dvx
