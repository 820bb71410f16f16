/*
 * Edits the consecutive-runs condition with a row of toggle labels, one for each run length from 1
 * to kLongestRunLimit, an on/off pair, and a Max read-out of the longest run among the numbers in
 * play. The constructor replays the stored mask as clicks so the matching labels start tagged. The
 * switch is written into the state on every click, but the labels are read back into the mask only
 * in done.
 */
#include "frmConsecutivi.h"

#include "CellGrid.h"
#include "ConditionCommon.h"
#include "ConditionDialog.h"
#include "ConsecutiveRuns.h"
#include "FontScale.h"
#include "Model.h"
#include "OnOffPair.h"
#include "QtText.h"
#include "SystemOps.h"
#include "ToggleLabels.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dvx {

frmConsecutivi::frmConsecutivi(SystemState& system, Platform& /*platform*/, QWidget* parent)
    : QDialog(parent), system_(system) {
    setObjectName("frmConsecutivi");

    auto* frame = makeEditingFrame(QStringLiteral("frameCondizione"), this);
    auto* framePresenze = new QGroupBox(QStringLiteral("Consecutivi"), frame);
    framePresenze->setObjectName("framePresenze");
    labels_ = makeToggleLabels(
        QStringLiteral("lbPresenze"), kLongestRunLimit, kLongestRunLimit, 1,
        [this](int r) { lbPresenze_Click(r); }, framePresenze);
    labels_->setCellWord(QStringLiteral("Consecutivi"));
    for (int r = 1; r <= kLongestRunLimit; ++r) {
        runLabel(r)->setText(QString::number(r));
    }
    (new QVBoxLayout(framePresenze))->addWidget(labels_);
    frame3_ = new OnOffPair(QStringLiteral("Condizione"), QStringLiteral("optCond"), frame);
    frame3_->onChoose = [this](int i) { optCond_Click(i); };

    auto* label1 = new QLabel(QStringLiteral("Max"), this);
    label1->setObjectName("Label1");
    auto* l1 = new QLabel(QStringLiteral("00"), this);
    l1->setObjectName("l1");
    l1->setStyleSheet(boldLabelSheet(14));
    auto* maxRow = new QHBoxLayout;
    maxRow->addStretch();
    maxRow->addWidget(label1);
    maxRow->addWidget(l1);

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(framePresenze);
    frameLayout->addWidget(frame3_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->addWidget(frame);
    layout->addLayout(maxRow);

    // Rebuilt first, because the Max read-out below is computed from the numbers in play.
    rebuildNumbersInPlay(system);
    l1->setText(qtText(twoDigits(longestRunInPlay(system.sistema))));
    // runLabelsOf is indexed by run length, so this loop never reads slot 0. Each selected length
    // is replayed through the click handler so its label takes the tagged state.
    const auto selected = runLabelsOf(system.consecutivi.runsMask);
    for (int r = 1; r <= kLongestRunLimit; ++r) {
        if (selected[static_cast<std::size_t>(r)]) {
            lbPresenze_Click(r);
        }
    }
    // Goes through the same path as a click, which writes the stored switch back unchanged and
    // shows the chosen option.
    optCond_Click(optionOfSwitch(system.consecutivi.on));
    // When conditions are not editable, the whole frame, switch included, is disabled. done still
    // writes the labels back into the mask.
    frame->setEnabled(conditionsEditable(system));
    finishSetUp(*this, QStringLiteral("Numeri Consecutivi"));
}

// Run length r lives in cell r - 1. This is the only place that offset is applied.
QLabel* frmConsecutivi::runLabel(int run) const {
    return labels_->cell(run - 1);
}

void frmConsecutivi::optCond_Click(int index) {
    system_.consecutivi.on = switchOfOption(index);
    frame3_->showChosen(index);
}

void frmConsecutivi::lbPresenze_Click(int run) {
    toggleLabel(*labels_, run - 1);
}

void frmConsecutivi::done(int result) {
    // Value-initialised, so slot 0, which the loop below skips, stays false.
    RunLabels labels{};
    for (int r = 1; r <= kLongestRunLimit; ++r) {
        labels[static_cast<std::size_t>(r)] = isTagged(runLabel(r));
    }
    // Stored whether the dialog was accepted or rejected, so cancelling does not undo label
    // changes. Switch changes were already written as they were clicked.
    system_.consecutivi.runsMask = runsMaskOf(labels);
    QDialog::done(result);
}

} // namespace dvx
