/*
 * Edits the reduced-system condition with an on/off switch, a single-choice column of level labels
 * and a checkbox for the optimised search. All three write into the state as soon as they are
 * clicked, so there is no done override. A level maps to the grid position level -
 * kFirstReductionLevel, and the click handler adds kFirstReductionLevel back before calling
 * lbRidotto_Click.
 */
#include "frmRidotto.h"

#include "CellGrid.h"
#include "ConditionCommon.h"
#include "ConditionDialog.h"
#include "Model.h"
#include "OnOffPair.h"
#include "QtText.h"
#include "ReductionChoice.h"
#include "ToggleLabels.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace dvx {

frmRidotto::frmRidotto(SystemState& system, Platform& /*platform*/, QWidget* parent)
    : QDialog(parent), system_(system) {
    setObjectName("frmRidotto");
    auto& condizioni = system_.condizioni;

    auto* frame = makeEditingFrame(QStringLiteral("frameCondizione"), this);
    frame3_ = new OnOffPair(QStringLiteral("Condizione Ridotto    "),
                            QStringLiteral("optCondizione"), frame);
    frame3_->onChoose = [this](int i) { optCondizione_Click(i); };
    // The levels are a choice of one, so a sweep would only flicker.
    labels_ = new CellGrid(QStringLiteral("lbRidotto"), kMaxReductionLevel, 1, false, frame);
    labels_->onClick = [this](int position) { lbRidotto_Click(position + kFirstReductionLevel); };
    labels_->setAccessibleName(QStringLiteral("Livello di riduzione"));
    for (int level = kFirstReductionLevel; level <= kMaxReductionLevel; ++level) {
        auto* label = labels_->cell(level - kFirstReductionLevel);
        // Each label gets its own object name carrying its level, on top of the grid's name.
        label->setObjectName(QStringLiteral("lbRidotto_%1").arg(level));
        label->setText(QStringLiteral("RIDOTTO N-%1").arg(level));
        label->setMinimumSize(200, 34);
        // Every level starts unselected. The stored level, if there is one, is marked further
        // down.
        labels_->setLook(level - kFirstReductionLevel, toggleLook(false));
    }

    chkOttimizzata_ = new QCheckBox(QStringLiteral("Riduzione ottimizzata"), frame);
    chkOttimizzata_->setObjectName(QStringLiteral("chkOttimizzata"));
    chkOttimizzata_->setToolTip(
        QStringLiteral("Cerca un sistema con meno colonne e la stessa garanzia; richiede "
                       "tempo: pochi secondi per centinaia di colonne, fino a circa dieci "
                       "secondi per migliaia"));
    // ridottoOttimizzato is stored as a number, so any non-zero value shows as checked. This runs
    // before the connect, so setting it does not write back into the state.
    chkOttimizzata_->setChecked(condizioni.ridottoOttimizzato != 0);
    connect(chkOttimizzata_, &QCheckBox::toggled, this,
            [this](bool checked) { chkOttimizzata_Click(checked); });

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(frame3_);
    frameLayout->addWidget(labels_);
    frameLayout->addWidget(chkOttimizzata_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->addWidget(frame);

    optCondizione_Click(optionOfSwitch(condizioni.ridottoOn));
    // 0 means no level is stored. No label is then marked and chooseReductionLevel is not called.
    // Otherwise the replay both marks the label and stores the level again.
    if (const int level = chosenReductionLabel(condizioni); level != 0) {
        lbRidotto_Click(level);
    }
    // Disabled after the replay. The replay calls the handlers directly and does not depend on the
    // widgets being enabled.
    frame->setEnabled(conditionsEditable(system_));
    finishSetUp(*this, QStringLiteral("Sistema Ridotto"));
}

void frmRidotto::optCondizione_Click(int index) {
    system_.condizioni.ridottoOn = switchOfOption(index);
    frame3_->showChosen(index);
}

void frmRidotto::lbRidotto_Click(int level) {
    // Sweeps every level and marks only the one clicked, which keeps the choice to a single label.
    for (int other = kFirstReductionLevel; other <= kMaxReductionLevel; ++other) {
        labels_->setLook(other - kFirstReductionLevel, toggleLook(other == level));
    }
    chooseReductionLevel(system_.condizioni, level);
}

void frmRidotto::chkOttimizzata_Click(bool checked) {
    // Converted with toVBool rather than stored as a bool. The constructor reads it back as
    // non-zero for checked.
    system_.condizioni.ridottoOttimizzato = toVBool(checked);
}

} // namespace dvx
