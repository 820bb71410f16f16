/*
 * Shows the developed columns of a SystemState as panels of kPanelRows label lines, one panel at a
 * time, beside a vertical scroll bar whose value is the panel number counted from 1. The
 * constructor builds the rows, the bar and the info line, then calls scroll_Change once so the
 * first panel is filled before any scrolling. Each change of the bar asks ColumnOps for the
 * panel's first row and its text lines and writes them into the labels and the panel counter; the
 * mouse wheel over the window is handed to the bar.
 */
#include "frmVisualizza.h"

#include "ColumnOps.h"
#include "QtFormSetup.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace dvx {

frmVisualizza::frmVisualizza(const SystemState& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName("frmVisualizza");
    setWindowTitle(QStringLiteral(" Visualizza"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* rows = buildRows();
    buildScrollBar();
    auto* info = buildInfoLine();
    auto* top = new QHBoxLayout;
    top->addWidget(rows, 1);
    top->addWidget(scroll_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(info);

    connect(scroll_, &QScrollBar::valueChanged, this, &frmVisualizza::scroll_Change);
    // The bar's value was set before the connect, so valueChanged never fires for panel 1; the
    // first fill is done by hand.
    scroll_Change(scroll_->value());
    scroll_->setFocus();
    ensurePolished();
    // The built size becomes the minimum, so the rows cannot be squeezed below the width set for
    // their text.
    setMinimumSize(sizeHint());
    adjustSize();
    centreOnScreen(*this);
}

QWidget* frmVisualizza::buildRows() {
    auto font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A quarter larger than the system fixed font: for example 8 pt becomes 10 pt.
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setBold(true);

    auto* rows = new QWidget(this);
    rows->setObjectName("rows");
    rows->setStyleSheet(
        QStringLiteral("#rows { background: white; border: 1px solid rgb(160,160,160); }"));
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(8, 6, 8, 6);
    rowsLayout->setSpacing(2);
    for (std::size_t r = 0; r < labVisualizza_.size(); ++r) {
        auto* label = new QLabel(rows);
        label->setObjectName(QStringLiteral("labVisualizza_%1").arg(r));
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: rgb(0,128,0);"));
        // Room for 44 characters of the same fixed font, so the label width does not change from
        // one panel to the next.
        label->setMinimumWidth(QFontMetrics(font).horizontalAdvance(QString(44, u'X')));
        rowsLayout->addWidget(label, 1);
        labVisualizza_[r] = label;
    }
    return rows;
}

void frmVisualizza::buildScrollBar() {
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName("scroll");
    // Panel numbers start at 1; a system without columns still shows panel 1.
    scroll_->setMinimum(1);
    // One panel per kPanelRows columns, rounded up; with ten rows per panel, 25 columns give 3
    // panels, and 0 columns still give 1.
    scroll_->setMaximum(std::max(1, viewPanelCount(state_.sistema.columnCount)));
    // A page click moves exactly one panel.
    scroll_->setPageStep(1);
    scroll_->setValue(1);
    // The scroll bar is the window's only control: the keys turn the panels.
    scroll_->setFocusPolicy(Qt::StrongFocus);
    scroll_->setAccessibleName(QStringLiteral("Pannello"));
}

QHBoxLayout* frmVisualizza::buildInfoLine() {
    auto* label1 = new QLabel(QStringLiteral("* Pannello n."), this);
    label1->setObjectName("Label1");
    labNscheda_ = new QLabel(this);
    labNscheda_->setObjectName("labNscheda");
    labNscheda_->setMinimumWidth(60);
    auto bold = labNscheda_->font();
    bold.setBold(true);
    labNscheda_->setFont(bold);
    auto* lbInfo = new QLabel(QStringLiteral("* 1 Pannello = 10 Colonne"), this);
    lbInfo->setObjectName("lbInfo");
    auto* info = new QHBoxLayout;
    info->addWidget(label1);
    info->addWidget(labNscheda_);
    info->addStretch(1);
    info->addWidget(lbInfo);
    return info;
}

void frmVisualizza::wheelEvent(QWheelEvent* event) {
    // The wheel event is passed on whole, so the bar steps the panels as if the wheel had been
    // over it.
    QCoreApplication::sendEvent(scroll_, event);
}

void frmVisualizza::scroll_Change(int value) {
    // firstRow_ is worked out from the same scroll value the lines are built from, so it always
    // matches the panel on screen.
    firstRow_ = viewFirstRow(value);
    const auto lines = viewPanel(state_.colonne, value);
    for (std::size_t r = 0; r < labVisualizza_.size(); ++r) {
        labVisualizza_[r]->setText(QString::fromStdString(lines[r]));
    }
    labNscheda_->setText(QString::number(value));
}

} // namespace dvx
