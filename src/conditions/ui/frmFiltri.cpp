/*
 * Edits the filter columns one entry at a time through a FilterEditor built over the state's
 * filters and selection. The widgets only display what the editor reports. Each click goes to the
 * editor first and then redraws just the labels it touched, while browsing and clearing redraw the
 * whole entry through showEntry. Grid cell i stands for the number i + 1, and presence cell p
 * stands for the count p. The grey look of out-of-play numbers is set once, in showNumbersInPlay,
 * and showGridLabel never touches those cells afterwards.
 */
#include "frmFiltri.h"

#include "CellGrid.h"
#include "ConditionCommon.h"
#include "ConditionDialog.h"
#include "FontScale.h"
#include "Model.h"
#include "OnOffPair.h"
#include "QtText.h"
#include "ToggleLabels.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace dvx {

namespace {

// A red disc with a white cross: clears the entry shown. Drawn at twice the
// size too, so a scaled screen shows it sharp.
QIcon clearIcon() {
    QIcon icon;
    for (const int side : {32, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Everything is drawn in 32-unit coordinates. A scale of 1 or 2 makes the 64-pixel pixmap
        // the same picture at double resolution.
        painter.scale(side / 32.0, side / 32.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 30, 30));
        // The 28-unit disc is inset by 2 on every side. Both strokes of the cross run from 10 to
        // 22 on each axis, so it is centred on 16, as the disc is.
        painter.drawEllipse(2, 2, 28, 28);
        painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(10, 10, 22, 22);
        painter.drawLine(22, 10, 10, 22);
        painter.end();
        // Both sizes go into one icon, which hands out whichever pixmap best suits the size asked
        // for.
        icon.addPixmap(pixmap);
    }
    return icon;
}

QLabel* makeLabel(QAnyStringView name, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* makeButton(QAnyStringView name, QAnyStringView caption, QAnyStringView tip,
                        QWidget* parent) {
    auto* button = new QPushButton(caption.toString(), parent);
    button->setObjectName(name);
    button->setToolTip(tip.toString());
    if (button->text().isEmpty()) {
        // A button that shows only an icon is read by its tip.
        button->setAccessibleName(tip.toString());
    }
    // With autoDefault off, a focused button does not become the dialog's default, so Enter does
    // not press a browse or clear button by accident.
    button->setAutoDefault(false);
    return button;
}

} // namespace

frmFiltri::frmFiltri(SystemState& system, Platform& /*platform*/, QWidget* parent)
    : QDialog(parent), editor_(system.filtri, system.selected) {
    setObjectName("frmFiltri");
    // Built in the order of the keyboard's focus chain.
    auto* navigation = buildNavigationFrame();
    auto* frame = makeEditingFrame(QStringLiteral("frameCondizione"), this);
    auto* gridFrame = buildGridFrame(*frame);
    auto* framePresenze = buildPresenceFrame(*frame);
    frame3_ = new OnOffPair(QStringLiteral("Condizione"), QStringLiteral("optCond"), frame);
    frame3_->onChoose = [this](int i) { optCond_Click(i); };

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(gridFrame);
    frameLayout->addWidget(framePresenze);
    frameLayout->addWidget(frame3_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->addWidget(navigation);
    layout->addWidget(frame);

    // Must run before showEntry. showEntry skips out-of-play cells, so the look set here stays for
    // the life of the dialog.
    showNumbersInPlay();
    showEntry();
    // Disabling the frame leaves the browse buttons and Page Up/Page Down working, so a locked
    // system can still be viewed entry by entry.
    frame->setEnabled(conditionsEditable(system));
    finishSetUp(*this, QStringLiteral(" Colonne Filtro"));
}

QWidget* frmFiltri::buildNavigationFrame() {
    auto* frame1 = new QGroupBox(QStringLiteral("Colonna filtro n."), this);
    frame1->setObjectName("Frame1");
    auto* cmdLR = makeButton("cmdLR", "<--", "Colonna precedente (PgSu)", frame1);
    auto* cmdRR = makeButton("cmdRR", "-->", "Colonna successiva (PgGiù)", frame1);
    lbFiltroNum_ = makeLabel("lbFiltroNum", QStringLiteral("01"), frame1);
    // The total is the fixed kMaxFilters, not the number of entries switched on.
    auto* lbTotFiltri = makeLabel("lbTotFiltri", qtText(twoDigits(kMaxFilters)), frame1);
    for (auto* number : {lbFiltroNum_, lbTotFiltri}) {
        number->setMinimumWidth(40);
        number->setStyleSheet(boldLabelSheet(14));
    }
    auto* navigation = new QHBoxLayout(frame1);
    navigation->addWidget(cmdLR);
    navigation->addStretch();
    navigation->addWidget(lbFiltroNum_);
    navigation->addWidget(makeLabel("Label1", QStringLiteral("/"), frame1));
    navigation->addWidget(lbTotFiltri);
    navigation->addStretch();
    navigation->addWidget(cmdRR);
    connect(cmdLR, &QPushButton::clicked, this, [this] { cmdLR_Click(); });
    connect(cmdRR, &QPushButton::clicked, this, [this] { cmdRR_Click(); });
    return frame1;
}

QWidget* frmFiltri::buildGridFrame(QWidget& frame) {
    auto* cmdCancella = makeButton("cmdCancella", "", "Cancella", &frame);
    cmdCancella->setIcon(clearIcon());
    cmdCancella->setIconSize(QSize(28, 28));
    connect(cmdCancella, &QPushButton::clicked, this, [this] { cmdCancella_Click(); });

    auto* gridFrame = new QFrame(&frame);
    gridFrame->setObjectName("Frame");
    grid_ = makeToggleLabels(
        QStringLiteral("labGriglia"), kNumbers, 10, 0, [this](int i) { labGriglia_Click(i); },
        gridFrame);
    grid_->setCellWord(QStringLiteral("Numero"));
    grid_->setAccessibleName(QStringLiteral("Colonna Filtro"));
    l1_ = makeLabel("l1", QStringLiteral("00"), gridFrame);
    l1_->setMinimumWidth(40);
    l1_->setStyleSheet(boldLabelSheet(14));
    auto* gridLayout = new QHBoxLayout(gridFrame);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    // The clear button sits at the top on the left, the grid takes all spare width with stretch 1,
    // and the count of chosen numbers sits on the right.
    gridLayout->addWidget(cmdCancella, 0, Qt::AlignTop);
    gridLayout->addWidget(grid_, 1);
    gridLayout->addWidget(l1_);
    return gridFrame;
}

QWidget* frmFiltri::buildPresenceFrame(QWidget& frame) {
    auto* framePresenze = new QGroupBox(QStringLiteral("Presenze"), &frame);
    framePresenze->setObjectName("framePresenze");
    presences_ = makeToggleLabels(
        QStringLiteral("lbPresenze"), kPresenceLabels, kPresenceLabels, 0,
        [this](int p) { lbPresenze_Click(p); }, framePresenze);
    presences_->setCellWord(QStringLiteral("Presenze"));
    for (int p = 0; p < kPresenceLabels; ++p) {
        // The caption is the presence count itself, starting from 0.
        presences_->cell(p)->setText(QString::number(p));
    }
    (new QVBoxLayout(framePresenze))->addWidget(presences_);
    return framePresenze;
}

void frmFiltri::showNumbersInPlay() {
    const auto& inPlay = editor_.inPlay();
    for (int i = 0; i < kNumbers; ++i) {
        auto* label = grid_->cell(i);
        label->setText(qtText(twoDigits(i + 1)));
        // Out-of-play numbers are set in italics as well, so they do not rely on colour alone.
        if (!inPlay[static_cast<std::size_t>(i)]) {
            auto font = label->font();
            font.setItalic(true);
            label->setFont(font);
            grid_->setLook(i, outOfPlayLook());
        }
    }
}

void frmFiltri::showGridLabel(int index) {
    // Labels of numbers out of play keep their grey look and are never selected.
    if (!editor_.inPlay()[static_cast<std::size_t>(index)]) {
        return;
    }
    // setTagged and the look both come from the same flag, so the label's tagged state and its
    // appearance cannot disagree.
    const bool selected = editor_.view().grid[static_cast<std::size_t>(index)];
    setTagged(grid_->cell(index), selected);
    grid_->setLook(index, selected ? CellLook{kBlue, kWhite, false, true} : toggleLook(false));
}

void frmFiltri::showPresenceLabel(int presences) {
    // Presence labels have no out-of-play case, so every count is always redrawn from the editor's
    // view.
    const bool selected = editor_.view().presences[static_cast<std::size_t>(presences)];
    setTagged(presences_->cell(presences), selected);
    presences_->setLook(presences,
                        selected ? CellLook{kRed, kYellow, false, true} : toggleLook(false));
}

void frmFiltri::showEntry() {
    lbFiltroNum_->setText(qtText(twoDigits(editor_.shown())));
    for (int i = 0; i < kNumbers; ++i) {
        showGridLabel(i);
    }
    for (int p = 0; p < kPresenceLabels; ++p) {
        showPresenceLabel(p);
    }
    // Shown through showChosen only, not through optCond_Click, so browsing never writes the
    // switch back into the editor.
    frame3_->showChosen(editor_.view().on ? kOptionOn : kOptionOff);
    // The count comes from the editor's gridCount, not from counting tagged labels.
    l1_->setText(QString::number(editor_.view().gridCount));
}

void frmFiltri::cmdLR_Click() {
    // Redraws only when previous returns true. Otherwise the screen is left exactly as it was.
    if (editor_.previous()) {
        showEntry();
    }
}

void frmFiltri::cmdRR_Click() {
    if (editor_.next()) {
        showEntry();
    }
}

void frmFiltri::cmdCancella_Click() {
    // The whole entry is redrawn after clearing rather than cell by cell, since every part of the
    // view is read again.
    editor_.clearShown();
    showEntry();
}

void frmFiltri::optCond_Click(int index) {
    editor_.setOn(index == kOptionOn);
    frame3_->showChosen(index);
}

void frmFiltri::labGriglia_Click(int index) {
    // toggleNumber can refuse a toggle. Only an accepted one redraws that label and the count.
    if (editor_.toggleNumber(index)) {
        showGridLabel(index);
        l1_->setText(QString::number(editor_.view().gridCount));
    }
}

void frmFiltri::lbPresenze_Click(int presences) {
    // togglePresence reports no refusal, so the label is always redrawn from the editor's view.
    editor_.togglePresence(presences);
    showPresenceLabel(presences);
}

void frmFiltri::keyPressEvent(QKeyEvent* event) {
    // Page Up and Page Down browse the entries from wherever the focus is.
    switch (event->key()) {
    case Qt::Key_PageUp:
        cmdLR_Click();
        return;
    case Qt::Key_PageDown:
        cmdRR_Click();
        return;
    // Every other key goes to QDialog, so Escape and Enter keep their usual dialog meaning.
    default:
        QDialog::keyPressEvent(event);
    }
}

void frmFiltri::done(int result) {
    // Runs on accept and on reject alike, and before QDialog::done, so the state is updated by the
    // time exec returns.
    editor_.close();
    QDialog::done(result);
}

} // namespace dvx
