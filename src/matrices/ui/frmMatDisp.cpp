/*
 * Builds the read-only catalogue window. It reads the matrices index, keeps the records that
 * listedRecords picks, and prices each one with the current system's price per column and the
 * locale's separators. Each record becomes one line, and buildMatricesList turns the lines into a
 * heading label and a list. The window is then fitted to whole lines and centred.
 */
#include "frmMatDisp.h"

#include "AppState.h"
#include "Format.h"
#include "MatricesIndex.h"
#include "MatricesList.h"
#include "QtFormSetup.h"
#include "QtText.h"
#include "WholeLines.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace dvx {

frmMatDisp::frmMatDisp(const AppState& app, QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // A missing or unreadable index lists nothing, like an empty one.
    const auto all = readMatricesIndex(matricesIndexPath(app.programFolder))
                         .value_or(std::vector<MatrixRecord>{});
    const auto listed = listedRecords(all);
    const Separators sep = localeSeparators();
    std::vector<std::string> lines;
    for (const auto& record : listed) {
        lines.push_back(matDispListLine(record, app.system.pricePerColumn, sep));
    }
    // The caption counts the listed records, not every record read from the index.
    setWindowTitle(qtText(matDispCaption(static_cast<int>(listed.size()))));
    const auto list = buildMatricesList(*this, kMatDispHeading, lines);
    lblista_ = list.lblista;
    listbox_ = list.listbox;
    // With a fixed vertical policy on the heading and stretch 1 on the list, all extra height goes
    // to the list.
    lblista_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblista_);
    layout->addWidget(listbox_, 1);
    listbox_->setFocus();
    openWithWholeLines(*this, *listbox_);
    centreOnScreen(*this);
}

} // namespace dvx
