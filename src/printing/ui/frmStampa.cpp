/*
 * Runs the slip print window: the user picks a range of slips and the coupon option, then prints,
 * writes a PDF or opens calibration. send takes a run through its checks: range, calibration
 * inside the slip, all-zero calibration, printer presence and status, and texts off the printable
 * area. Then comes a preview or a file choice, and the pages are painted in a worker while a
 * progress window shows each slip. The calibration, and the printer taken from it, is read when
 * the window opens and again after the calibration window closes. busy_ keeps the window open for
 * the whole run.
 */
#include "frmStampa.h"

#include "AppState.h"
#include "FileCommands.h"
#include "InputFile.h"
#include "Platform.h"
#include "PrintMessages.h"
#include "Printer.h"
#include "PrinterChoice.h"
#include "PrinterNotices.h"
#include "QtFormSetup.h"
#include "QtPlatform.h"
#include "QtProgressWorker.h"
#include "QtText.h"
#include "SlipRange.h"
#include "frmPrnInCorso.h"
#include "frmTaratura.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace dvx {

namespace {

QLineEdit* makeRangeField(const char* name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    // Six optional digits, blanks shown as "_".
    field->setInputMask(QStringLiteral("999999;_"));
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(90);
    return field;
}

// Keeps the calibration's printer only when it is in the installed list; otherwise it returns the
// empty name, which stands for the system default.
std::string installedOrDefault(const std::vector<std::string>& installed, const std::string& name) {
    const bool found = std::find(installed.begin(), installed.end(), name) != installed.end();
    return found ? name : std::string();
}

} // namespace

frmStampa::frmStampa(AppState& app, Platform& platform, Printer& printer, QWidget* parent)
    : QDialog(parent), app_(app), platform_(platform), printer_(printer) {
    setObjectName(QStringLiteral("frmStampa"));
    setWindowTitle(QStringLiteral("Stampa Schedine"));
    // openStampa creates the window with new and keeps no pointer, so closing the window is what
    // frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    layOut();
    connectControls();

    readCalibration();
    const int slips = slipCount(app_.system);
    labSchede_->setText(QString::number(slips));
    // The range defaults to the whole system, from the first slip to the last.
    meDa_->setText(QStringLiteral("1"));
    meA_->setText(QString::number(slips));
    // Tab goes Da, A, coupon, print; Enter in eventFilter skips the coupon box.
    setTabOrder(meDa_, meA_);
    setTabOrder(meA_, chkProspetto_);
    setTabOrder(chkProspetto_, cmdStampa_);
    meDa_->setFocus();
    centreOnScreen(*this);
}

void frmStampa::buildControls() {
    labSchede_ = new QLabel(this);
    labSchede_->setObjectName(QStringLiteral("labSchede"));
    auto font = labSchede_->font();
    font.setBold(true);
    labSchede_->setFont(font);
    meDa_ = makeRangeField("meDa", this);
    meA_ = makeRangeField("meA", this);
    chkProspetto_ = new QCheckBox(QStringLiteral("Cedola Pronostico"), this);
    chkProspetto_->setObjectName(QStringLiteral("chkProspetto"));
    cmdStampa_ = new QPushButton(QStringLiteral("&Stampa"), this);
    cmdStampa_->setObjectName(QStringLiteral("cmdStampa"));
    cmdPdf_ = new QPushButton(QStringLiteral("Salva &PDF"), this);
    cmdPdf_->setObjectName(QStringLiteral("cmdPdf"));
    cmdTaratura_ = new QPushButton(QStringLiteral("&Taratura"), this);
    cmdTaratura_->setObjectName(QStringLiteral("cmdTaratura"));
}

void frmStampa::layOut() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->addWidget(new QLabel(QStringLiteral("Totale schedine"), this), 0, 0);
    grid->addWidget(labSchede_, 0, 1, 1, 3);
    // Each field is named by the label before it.
    auto* daLabel = new QLabel(QStringLiteral("Da"), this);
    daLabel->setBuddy(meDa_);
    auto* aLabel = new QLabel(QStringLiteral("a"), this);
    aLabel->setBuddy(meA_);
    grid->addWidget(daLabel, 1, 0);
    auto* range = new QHBoxLayout;
    range->addWidget(meDa_);
    range->addWidget(aLabel);
    range->addWidget(meA_);
    range->addStretch(1);
    grid->addLayout(range, 1, 1, 1, 3);
    grid->addWidget(chkProspetto_, 2, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdStampa_);
    buttons->addWidget(cmdPdf_);
    buttons->addStretch(1);
    buttons->addWidget(cmdTaratura_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(14);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void frmStampa::connectControls() {
    // Enter belongs to the fields (Da to A to the print button), never to a
    // default button that would start a run.
    for (auto* button : {cmdStampa_, cmdPdf_, cmdTaratura_}) {
        button->setAutoDefault(false);
    }
    connect(cmdStampa_, &QPushButton::clicked, this, &frmStampa::cmdStampa_Click);
    connect(cmdPdf_, &QPushButton::clicked, this, &frmStampa::cmdPdf_Click);
    connect(cmdTaratura_, &QPushButton::clicked, this, &frmStampa::cmdTaratura_Click);
    meDa_->installEventFilter(this);
    meA_->installEventFilter(this);
}

void frmStampa::readCalibration() {
    std::error_code error;
    // The result is stored whatever the error. Only errors that isRefusedInput picks out are
    // shown, and the window carries on.
    app_.calibration = LeggiTaratura(app_.programFolder, error);
    if (isRefusedInput(error)) {
        platform_.message(refusedInputMessage(calibrationPath(app_.programFolder), error), {},
                          Icon::Exclamation);
    }
    // The printer list is asked for on each read, so a printer installed since the window opened
    // is found after calibration.
    printer_name_ = installedOrDefault(printer_.installedPrinters(), app_.calibration.printer);
}

std::optional<SlipRun> frmStampa::checkedRun() {
    const int da = slipFieldValue(meDa_->text().toStdString());
    const int a = slipFieldValue(meA_->text().toStdString());
    // The bounds are 1 to the system's slip count. On an error, the field the error names gets the
    // focus so the user can correct it.
    if (const auto error = checkSlipRange(da, a, 1, slipCount(app_.system))) {
        platform_.beep();
        platform_.message(error->text, error->title, Icon::Exclamation, Buttons::Ok);
        (error->focus == RangeField::Da ? meDa_ : meA_)->setFocus();
        return std::nullopt;
    }
    return SlipRun{chkProspetto_->isChecked(), da, a};
}

SlipPrintInputs frmStampa::inputs() const {
    SlipPrintInputs in;
    in.system = &app_.system;
    in.calibration = app_.calibration;
    in.header = app_.settings.intestazione;
    in.systemName = fileNamePanel(app_.system.fileName);
    in.separators = localeSeparators();
    return in;
}

void frmStampa::cmdStampa_Click() {
    send(false);
}

void frmStampa::cmdPdf_Click() {
    send(true);
}

void frmStampa::send(bool toPdf) {
    // A window of its own: its messages appear over it.
    ScopedDialogParent dialogParent(platform_, this);
    const auto run = checkedRun();
    if (!run) {
        return;
    }
    // A calibration that puts marks outside the slip is refused outright, with no choice to go on.
    if (const auto refusal = calibrationOutsideSlip(app_.calibration)) {
        platform_.message(*refusal, windowTitle().toStdString(), Icon::Exclamation);
        return;
    }
    // An all-zero calibration goes ahead only after a Yes; allZero also turns off the area check
    // further down.
    const bool allZero = calibrationIsAllZero(app_.calibration);
    if (allZero && platform_.message(kZeroCalibrationQuestion, windowTitle().toStdString(),
                                     Icon::Question, Buttons::YesNo) != Answer::Yes) {
        return;
    }
    // Direct: the printer's state is said before any preview. PDF: placed
    // for the calibration's printer when it is installed, so that printed
    // at 100 % on it the marks land where direct printing puts them.
    PrinterStatus target;
    if (!toPdf) {
        const auto installed = printer_.installedPrinters();
        // With no installed printer, a direct run stops here; a PDF run needs no printer.
        if (installed.empty()) {
            platform_.message(kNoPrinterInstalled, kPrinterWarningTitle, Icon::Critical);
            return;
        }
        printer_name_ = installedOrDefault(installed, app_.calibration.printer);
        target = printer_.status(printer_name_);
        // A false from confirmPrinterNotice ends the run before any page is built.
        if (!confirmPrinterNotice(platform_, slipPrinterNotice(app_.calibration.printer, target),
                                  windowTitle().toStdString())) {
            return;
        }
    } else if (!app_.calibration.printer.empty()) {
        // For a PDF, only a calibration printer that has a name is looked up; with no name, target
        // stays default-constructed.
        target = printer_.status(app_.calibration.printer);
    }
    // A printer that is not installed gives a default-constructed area, so both the area check and
    // the PDF shift use its default values.
    const auto area = target.installed ? target.area : PrintableArea{};
    auto document = slipDocument(inputs(), *run);
    // An all-zero calibration was just said to miss the boxes: its texts
    // off the area are no news.
    const int firstSlip = run->coupon ? 1 : 0;
    if (!allZero && firstSlip < document.pageCount) {
        const auto outside = slipTextOutsideArea(document.page(firstSlip), area.width, area.height,
                                                 localeSeparators());
        if (outside && !confirmPrinterNotice(platform_, {PrinterVerdict::Ask, *outside},
                                             windowTitle().toStdString())) {
            return;
        }
    }
    std::string pdfPath;
    if (toPdf) {
        // The pages are shifted by the area's left and top before the file is chosen; a cancelled
        // choice simply drops the shifted copy.
        document = shiftedDocument(std::move(document), area.left, area.top);
        auto suggested = fileNamePanel(app_.system.fileName);
        // Swaps the last extension for .pdf: "schema.txt" gives "schema.pdf". A name with no dot
        // is kept whole and gains ".pdf".
        suggested = suggested.substr(0, suggested.rfind('.')) + ".pdf";
        const auto chosen = platform_.saveFileName(
            app_.programFolder, slipPdfFilter(target.installed ? target.name : ""), suggested);
        if (!chosen) {
            return;
        }
        pdfPath = *chosen;
    } else if (!printer_.preview(document, printer_name_)) {
        return;
    }

    setControlsEnabled(false);
    // A local window for this run only, shown non-modal; this window's own controls are disabled
    // instead.
    frmPrnInCorso progress(platform_, this);
    progress.setModal(false);
    QtProgressWorker worker(platform_, {});
    // Gives the progress window the worker's channel, so the interrupt question pauses this run.
    progress.holdWhileAsking(worker.channel());
    progress.show();
    // The pages are painted in a worker (a printer or a PDF takes painting
    // from any thread); before each one the window thread shows its slip and
    // says whether the run goes on, the event loop running in between.
    PrintOutcome outcome;
    std::exception_ptr failure;
    worker.runAndWait([&](ProgressChannel& channel, Platform&) {
        const PageGate gate = [&](int page) {
            bool goOn = false;
            const bool asked = channel.askOnWindowThread([&] {
                // A negative slip number from slipNumberOfPage is shown as 0.
                progress.showSlip(std::max(slipNumberOfPage(*run, page), 0));
                goOn = !progress.aborted();
            });
            // The page is painted only if the window thread answered and the user has not
            // interrupted; either one failing stops the run.
            return asked && goOn;
        };
        try {
            outcome = toPdf ? printer_.savePdf(document, pdfPath, gate)
                            : printer_.print(document, printer_name_, gate);
        } catch (...) {
            // An exception is carried out of the worker and rethrown on this thread once the
            // worker has finished and the controls are back.
            failure = std::current_exception();
        }
    });
    progress.hide();
    if (failure) {
        setControlsEnabled(true);
        std::rethrow_exception(failure);
    }
    setControlsEnabled(true);
    if (!outcome.ok()) {
        // A job the print system refused gets its own message. For other failures, the message
        // names the coupon when a coupon run sent no page at all.
        if (const auto refused = refusedJobText(*outcome.failure)) {
            platform_.message(*refused, windowTitle().toStdString(), Icon::Critical);
            return;
        }
        const bool onCoupon = run->coupon && outcome.pagesSent == 0;
        platform_.message(slipRunFailureText(*outcome.failure, onCoupon));
    }
}

void frmStampa::setControlsEnabled(bool enabled) {
    // The progress window stays usable: only this window's own controls go.
    busy_ = !enabled;
    for (QWidget* control : std::initializer_list<QWidget*>{meDa_, meA_, chkProspetto_, cmdStampa_,
                                                            cmdPdf_, cmdTaratura_}) {
        control->setEnabled(enabled);
    }
}

void frmStampa::cmdTaratura_Click() {
    {
        frmTaratura taratura(app_, platform_, printer_, this);
        // Modal over this window. The inner scope destroys frmTaratura before the calibration is
        // read again, so this window picks up what it saved.
        taratura.exec();
    }
    readCalibration();
}

bool frmStampa::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Enter hands the focus on, whatever the field holds: a masked field
        // with blanks would not report it as a finished entry.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (watched == meDa_ ? static_cast<QWidget*>(meA_) : cmdStampa_)->setFocus();
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the cursor.
        auto* field = static_cast<QLineEdit*>(watched);
        // The whole entry is selected, so typing replaces it.
        QTimer::singleShot(0, field, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

void frmStampa::closeEvent(QCloseEvent* event) {
    if (busy_) {
        // The run in progress still reads this window; it ends it itself.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmStampa::reject() {
    // Escape closes without a close event: the run's own check comes here.
    if (!busy_) {
        QDialog::reject();
    }
}

} // namespace dvx
