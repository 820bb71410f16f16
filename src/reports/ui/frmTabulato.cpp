/*
 * Builds the listing window: colour or black-and-white pictures, a copy count on an inverted
 * scroll bar, and buttons to print, save a PDF or edit settings. The constructor builds, connects
 * and lays out the controls before loadPictures, which needs the checkbox and the picture labels
 * to exist. inputs() gathers the system, header, file name, pictures and separators for
 * listingCopies; printing adds the printer's area, while the PDF path leaves the area as
 * ListingInputs sets it. setControlsEnabled sets busy_, and reject and closeEvent refuse to close
 * while it is set.
 */
#include "frmTabulato.h"

#include "AppState.h"
#include "FileCommands.h"
#include "ListingPrinting.h"
#include "PictureFile.h"
#include "Platform.h"
#include "PrintMessages.h"
#include "Printer.h"
#include "PrinterChoice.h"
#include "PrinterNotices.h"
#include "QtFormSetup.h"
#include "QtText.h"
#include "ReportWindows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace dvx {

namespace {

QLabel* pictureBox(const char* name, QSize size, QWidget* parent) {
    auto* box = new QLabel(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedSize(size);
    box->setAlignment(Qt::AlignCenter);
    box->setFrameShape(QFrame::StyledPanel);
    // Scaled contents stretch each picture to the fixed box size, whatever its proportions.
    box->setScaledContents(true);
    return box;
}

} // namespace

frmTabulato::frmTabulato(AppState& app, Platform& platform, Printer& printer, QWidget* parent)
    : QDialog(parent), app_(app), platform_(platform), printer_(printer) {
    setObjectName(QStringLiteral("frmTabulato"));
    setWindowTitle(QStringLiteral("Stampa Tabulato"));
    buildControls();
    connectControls();
    layOut();
    loadPictures();
    cmdStampa_->setFocus();
    centreOnScreen(*this);
}

void frmTabulato::buildControls() {
    chkColor_ = new QCheckBox(QStringLiteral("A colori"), this);
    chkColor_->setObjectName(QStringLiteral("chkColor"));
    // Checked from the start, so the constructor's loadPictures shows the colour pictures.
    chkColor_->setChecked(true);
    VsCopie_ = new QScrollBar(Qt::Vertical, this);
    VsCopie_->setObjectName(QStringLiteral("VsCopie"));
    // Up is more, as a spin button would have it.
    VsCopie_->setInvertedAppearance(true);
    VsCopie_->setInvertedControls(true);
    VsCopie_->setRange(kListingCopiesMin, kListingCopiesMax);
    VsCopie_->setValue(1);
    VsCopie_->setFixedHeight(48);
    VsCopie_->setFocusPolicy(Qt::StrongFocus);
    VsCopie_->setAccessibleName(QStringLiteral("Copie"));
    // Starts as "1" to match the scroll bar's initial value, since valueChanged fires only on
    // later changes.
    labCopie_ = new QLabel(QStringLiteral("1"), this);
    labCopie_->setObjectName(QStringLiteral("labCopie"));
    labCopie_->setMinimumWidth(28);
    labCopie_->setAlignment(Qt::AlignCenter);
    logo_ = pictureBox("logo", QSize(220, 80), this);
    vietato_ = pictureBox("vietato", QSize(80, 80), this);
    cmdStampa_ = new QPushButton(QStringLiteral("&Stampa"), this);
    cmdStampa_->setObjectName(QStringLiteral("cmdStampa"));
    cmdPdf_ = new QPushButton(QStringLiteral("Salva &PDF"), this);
    cmdPdf_->setObjectName(QStringLiteral("cmdPdf"));
    cmdImpostazioni_ = new QPushButton(QStringLiteral("&Impostazioni"), this);
    cmdImpostazioni_->setObjectName(QStringLiteral("cmdImpostazioni"));
}

void frmTabulato::connectControls() {
    connect(VsCopie_, &QScrollBar::valueChanged, this,
            [this](int value) { labCopie_->setText(QString::number(value)); });
    // Reloading on toggle keeps the shown pictures the same as the ones that will be printed.
    connect(chkColor_, &QCheckBox::toggled, this, [this] { loadPictures(); });
    connect(cmdStampa_, &QPushButton::clicked, this, &frmTabulato::cmdStampa_Click);
    connect(cmdPdf_, &QPushButton::clicked, this, &frmTabulato::cmdPdf_Click);
    connect(cmdImpostazioni_, &QPushButton::clicked, this, &frmTabulato::cmdImpostazioni_Click);
}

void frmTabulato::layOut() {
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(logo_);
    pictures->addWidget(vietato_);
    pictures->addStretch(1);
    auto* copies = new QHBoxLayout;
    copies->addWidget(new QLabel(QStringLiteral("Copie"), this));
    copies->addWidget(VsCopie_);
    copies->addWidget(labCopie_);
    copies->addStretch(1);
    copies->addWidget(chkColor_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdStampa_);
    buttons->addWidget(cmdPdf_);
    buttons->addStretch(1);
    buttons->addWidget(cmdImpostazioni_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    layout->addLayout(pictures);
    layout->addLayout(copies);
    layout->addLayout(buttons);
}

int frmTabulato::copies() const {
    return VsCopie_->value();
}

void frmTabulato::loadPictures() {
    const auto images = listingImages(app_.programFolder, chkColor_->isChecked());
    logo_->setPixmap(QPixmap::fromImage(readPicture(images.logo)));
    vietato_->setPixmap(QPixmap::fromImage(readPicture(images.vietato)));
}

// The images are picked anew from the checkbox, not taken from the labels.
ListingInputs frmTabulato::inputs() const {
    ListingInputs in;
    in.system = &app_.system;
    in.header = app_.settings.intestazione;
    in.systemName = fileNamePanel(app_.system.fileName);
    in.images = listingImages(app_.programFolder, chkColor_->isChecked());
    in.separators = localeSeparators();
    return in;
}

// busy_ is the inverse of enabled, so everything is disabled exactly while a job runs.
void frmTabulato::setControlsEnabled(bool enabled) {
    busy_ = !enabled;
    for (QWidget* control : std::initializer_list<QWidget*>{chkColor_, VsCopie_, cmdStampa_,
                                                            cmdPdf_, cmdImpostazioni_}) {
        control->setEnabled(enabled);
    }
}

void frmTabulato::cmdStampa_Click() {
    // The printer is asked first: nothing is previewed for a printer that
    // is missing or refuses, and the pages are laid out for its area.
    const auto installed = printer_.installedPrinters();
    if (installed.empty()) {
        platform_.message(kNoPrinterInstalled, kPrinterWarningTitle, Icon::Critical);
        return;
    }
    // The name is chosen among the installed printers from the stored setting, and its status
    // supplies both the notice and the printable area.
    const auto printerName = listingPrinterName(installed, app_.settings.stampanteTabulato);
    const auto target = printer_.status(printerName);
    // A declined or blocking notice ends here, before any pictures are loaded or pages built.
    if (!confirmPrinterNotice(platform_, printerStateNotice(target), windowTitle().toStdString())) {
        return;
    }
    loadPictures();
    auto in = inputs();
    // Only the print path sets the area, so bands and rules fit this printer's margins.
    in.area = target.area;
    const auto documents = listingCopies(in, copies());
    // Only the first copy is previewed; cancelling the preview sends nothing.
    if (documents.empty() || !printer_.preview(documents.front(), printerName)) {
        return;
    }
    setControlsEnabled(false);
    // Each copy is its own job; the first failure stops the rest, while copies already sent stay
    // sent.
    for (const auto& document : documents) {
        const auto outcome = printer_.print(document, printerName, {});
        if (!outcome.ok()) {
            const auto refused = refusedJobText(*outcome.failure);
            if (refused) {
                platform_.message(*refused, windowTitle().toStdString(), Icon::Critical);
            } else {
                platform_.message(printFailureText(*outcome.failure, "Stampa Tabulato"));
            }
            break;
        }
    }
    // Reached after success or failure alike, so the window never stays locked.
    setControlsEnabled(true);
}

void frmTabulato::cmdPdf_Click() {
    auto suggested = fileNamePanel(app_.system.fileName);
    // With no '.', rfind returns npos and substr keeps the whole name: "rete" becomes "rete.pdf",
    // and "a.b.c" becomes "a.b.pdf".
    suggested = suggested.substr(0, suggested.rfind('.')) + ".pdf";
    const auto path = platform_.saveFileName(app_.programFolder, "PDF|*.pdf", suggested);
    // A cancelled file dialog returns nothing and nothing is written.
    if (!path) {
        return;
    }
    loadPictures();
    setControlsEnabled(false);
    // All copies are joined into one document, so the PDF is a single file holding every copy.
    const auto outcome =
        printer_.savePdf(joinDocuments(listingCopies(inputs(), copies())), *path, {});
    // Controls come back before any failure message, so the window is usable once it is dismissed.
    setControlsEnabled(true);
    if (!outcome.ok()) {
        platform_.message(printFailureText(*outcome.failure, "Stampa Tabulato"));
    }
}

void frmTabulato::cmdImpostazioni_Click() {
    editSettingsFile(app_, platform_, printer_, this);
}

void frmTabulato::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open while jobs are still being sent.
    if (busy_) {
        event->ignore();
        return;
    }
    logo_->clear();
    QDialog::closeEvent(event);
}

void frmTabulato::reject() {
    // Escape does nothing while busy, matching closeEvent.
    if (!busy_) {
        QDialog::reject();
    }
}

} // namespace dvx
