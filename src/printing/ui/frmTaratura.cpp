/*
 * Edits the slip calibration: the printer, the print quality, the position of the first box and
 * the distances between boxes, beside a live drawing of the A4 test slip. The constructor builds
 * the frames in focus order. It then reads the stored calibration into calibration_, fills the
 * printer list and pushes every value through its scroll bar, so that the bars, the text boxes and
 * the drawing agree. Each scroll bar and its text box write one Calibration field through a member
 * pointer, and typed text always passes through the bar. Saving copies the window's values to
 * app_.calibration only when SalvaTaratura succeeds, and guided values that were applied but not
 * saved make Escape and the close box ask first.
 */
#include "frmTaratura.h"

#include "AppState.h"
#include "GuidedCalibration.h"
#include "GuidedCalibrationDialog.h"
#include "OptionLook.h"
#include "PlanPainter.h"
#include "Platform.h"
#include "PrintMessages.h"
#include "Printer.h"
#include "PrinterChoice.h"
#include "PrinterNotices.h"
#include "QtFormSetup.h"
#include "QtText.h"
#include "SlipPlan.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace dvx {

namespace {

// The part of the page a slip takes, drawn with the grid of the current
// values: every box marked, and the system's stake in the locale's numbers,
// as the test slip prints it.
class SlipGridDrawing final : public QWidget {
public:
    // The drawing keeps references, not copies, so each repaint shows the dialog's current
    // calibration_ and the system's price per column. Both referenced objects must outlive the
    // widget.
    SlipGridDrawing(const Calibration& calibration, const float& pricePerColumn, QWidget* parent)
        : QWidget(parent), calibration_(calibration), pricePerColumn_(pricePerColumn) {
        setObjectName(QStringLiteral("picGriglia"));
        setMinimumSize(210, 300);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setToolTip(QStringLiteral("La scheda con i valori attuali (pagina A4)"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        // An A4 page, fitted into the widget with a small border.
        constexpr int kBorder = 6;
        // The smaller of the two fits keeps the 210:297 page shape. For example, a 222×400 widget
        // gives min(210/210, 388/297) = 1 dot per mm. The translate below then centres the 210×297
        // page with 6 dots at each side and 51.5 at the top and bottom.
        const double dotsPerMm =
            std::min((width() - 2 * kBorder) / 210.0, (height() - 2 * kBorder) / 297.0);
        const QRectF paper(0, 0, 210 * dotsPerMm, 297 * dotsPerMm);
        painter.translate((width() - paper.width()) / 2, (height() - paper.height()) / 2);
        painter.fillRect(paper, Qt::white);
        painter.setPen(Qt::gray);
        painter.drawRect(paper);
        // Grid marks that fall past the page edge are clipped instead of spilling onto the
        // widget's background.
        painter.setClipRect(paper);
        paintPage(painter, testSlipPage(calibration_, "", pricePerColumn_, localeSeparators()),
                  dotsPerMm);
    }

private:
    // Referenced, not owned: set once by the constructor and read on every paint.
    const Calibration& calibration_;
    const float& pricePerColumn_;
};

QGroupBox* frame(const char* name, const QString& caption, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QString decimalSeparator() {
    return QLocale().decimalPoint();
}

} // namespace

frmTaratura::frmTaratura(AppState& app, Platform& platform, Printer& printer, QWidget* parent)
    : QDialog(parent), app_(app), platform_(platform), printer_(printer) {
    setObjectName(QStringLiteral("frmTaratura"));
    setWindowTitle(QStringLiteral("Taratura Scheda"));
    // Built in the order of the keyboard's focus chain.
    auto* frameStampante = buildPrinterFrame();
    auto* frameQualita = buildQualityFrame();
    auto* frameNumero5 = frame("Frame3", QStringLiteral("Numero 5"), this);
    auto* frameDistanza = frame("Frame4", QStringLiteral("Distanza tra Numeri"), this);
    buildValueControls(*frameNumero5, *frameDistanza);
    buildButtons();
    // The drawing is created before any value is shown, because every scrollChanged call repaints
    // it through picGriglia_.
    picGriglia_ = new SlipGridDrawing(calibration_, app_.system.pricePerColumn, this);
    layOut({frameStampante, frameQualita, frameNumero5, frameDistanza});

    // The calibration is read before the printer list is filled, so choosePrinter can look for the
    // saved printer name. The positions and the quality then show the values just read.
    LeggiTaratura();
    loadPrinters();
    showPositions(calibration_);
    // Going through optColor_Click both checks the matching radio button and stores the quality as
    // that option maps back to it.
    optColor_Click(qualityOption(calibration_.quality));
    resize(760, 560);
    centreOnScreen(*this);
}

QGroupBox* frmTaratura::buildPrinterFrame() {
    auto* frameStampante = frame("Frame1", QStringLiteral("Stampante"), this);
    cmbStampante_ = new QComboBox(frameStampante);
    cmbStampante_->setObjectName(QStringLiteral("cmbStampante"));
    cmbStampante_->setMinimumContentsLength(24);
    (new QVBoxLayout(frameStampante))->addWidget(cmbStampante_);
    connect(cmbStampante_, &QComboBox::currentTextChanged, this,
            [this](const QString& name) { printer_name_ = name.toStdString(); });
    return frameStampante;
}

QGroupBox* frmTaratura::buildQualityFrame() {
    auto* frameQualita = frame("Frame2", QStringLiteral("Qualita' di stampa"), this);
    auto* qualityLayout = new QHBoxLayout(frameQualita);
    const QString captions[] = {QStringLiteral("&Normale"), QStringLiteral("&Bassa")};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(captions[i], frameQualita);
        option->setObjectName(QStringLiteral("optColor%1").arg(i));
        // i is captured by value: 0 is the Normale option and 1 the Bassa option, in caption
        // order.
        connect(option, &QRadioButton::clicked, this, [this, i] { optColor_Click(i); });
        qualityLayout->addWidget(option);
        optColor_[static_cast<std::size_t>(i)] = option;
    }
    return frameQualita;
}

void frmTaratura::buildValueControls(QGroupBox& frameNumero5, QGroupBox& frameDistanza) {
    struct ValueRow {
        const char* bar;
        const char* text;
        QGroupBox* box;
        int gridRow;
        const char* caption;
        int maximum;
        float Calibration::*value;
    };
    // Each row binds one scroll bar and one text box to one Calibration field. The order of the
    // rows is the order of values_ and of the focus chain.
    const ValueRow rows[] = {
        {"VsTop", "labTop", &frameNumero5, 0, "Y :", kPositionScrollMax, &Calibration::top},
        {"vsLeft", "labLeft", &frameNumero5, 1, "X :", kPositionScrollMax, &Calibration::left},
        {"VsX", "labX", &frameDistanza, 0, "X :", kDistanceScrollMax, &Calibration::xDist},
        {"VsY", "labY", &frameDistanza, 1, "Y :", kDistanceScrollMax, &Calibration::yDist},
    };
    auto* numero5Layout = new QGridLayout(&frameNumero5);
    auto* distanzaLayout = new QGridLayout(&frameDistanza);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& row = rows[i];
        auto& control = values_[i];
        control.value = row.value;
        control.bar = new QScrollBar(Qt::Horizontal, row.box);
        control.bar->setObjectName(QString::fromLatin1(row.bar));
        control.bar->setRange(0, row.maximum);
        control.bar->setSingleStep(1);
        control.bar->setPageStep(100); // a millimetre
        control.bar->setMinimumWidth(220);
        control.bar->setFocusPolicy(Qt::StrongFocus);
        control.text = new QLineEdit(row.box);
        control.text->setObjectName(QString::fromLatin1(row.text));
        control.text->setFixedWidth(70);
        control.text->setAlignment(Qt::AlignRight);
        control.text->setToolTip(QStringLiteral("Millimetri"));
        auto* grid = row.box == &frameNumero5 ? numero5Layout : distanzaLayout;
        grid->addWidget(new QLabel(QString::fromLatin1(row.caption), row.box), row.gridRow, 0);
        grid->addWidget(control.bar, row.gridRow, 1);
        grid->addWidget(control.text, row.gridRow, 2);
        connect(control.bar, &QScrollBar::valueChanged, this,
                [this, &control](int value) { scrollChanged(control, value); });
        connect(control.text, &QLineEdit::editingFinished, this,
                [this, &control] { typed(control); });
    }
}

void frmTaratura::buildButtons() {
    cmdTest_ = new QPushButton(QStringLiteral("Test Taratura"), this);
    cmdTest_->setObjectName(QStringLiteral("cmdTest"));
    cmdSalva_ = new QPushButton(QStringLiteral("Salva Taratura"), this);
    cmdSalva_->setObjectName(QStringLiteral("cmdSalva"));
    cmdGuidata_ = new QPushButton(QStringLiteral("Taratura &guidata..."), this);
    cmdGuidata_->setObjectName(QStringLiteral("cmdGuidata"));
    // Enter in a value box applies the value; it must not print or save.
    cmdTest_->setAutoDefault(false);
    cmdSalva_->setAutoDefault(false);
    cmdGuidata_->setAutoDefault(false);
    connect(cmdTest_, &QPushButton::clicked, this, &frmTaratura::cmdTest_Click);
    connect(cmdSalva_, &QPushButton::clicked, this, &frmTaratura::cmdSalva_Click);
    connect(cmdGuidata_, &QPushButton::clicked, this, &frmTaratura::cmdGuidata_Click);
}

void frmTaratura::layOut(const std::array<QGroupBox*, 4>& frames) {
    auto* controls = new QVBoxLayout;
    for (auto* frame : frames) {
        controls->addWidget(frame);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdTest_);
    buttons->addStretch(1);
    buttons->addWidget(cmdSalva_);
    controls->addLayout(buttons);
    controls->addWidget(cmdGuidata_, 0, Qt::AlignLeft);
    controls->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(14);
    layout->addLayout(controls);
    layout->addWidget(picGriglia_, 1);
}

void frmTaratura::LeggiTaratura() {
    // When the file is refused, its reason is shown with kCalibrationKeptText and the calibration
    // returned is used all the same. Either way, app_.calibration ends up equal to what the window
    // holds.
    auto reading = readFittingCalibration(app_.programFolder, app_.calibration);
    if (reading.refusal) {
        platform_.message(*reading.refusal + "\r" + std::string(kCalibrationKeptText),
                          kTaraturaTitle, Icon::Exclamation);
    }
    calibration_ = std::move(reading.calibration);
    app_.calibration = calibration_;
}

void frmTaratura::loadPrinters() {
    const auto installed = printer_.installedPrinters();
    for (const auto& name : installed) {
        cmbStampante_->addItem(qs(name));
    }
    // Any warning from choosePrinter is shown before its chosen index is applied to the combo.
    const auto choice = choosePrinter(installed, calibration_.printer);
    if (choice.warning) {
        platform_.message(*choice.warning, kPrinterWarningTitle, Icon::Critical, Buttons::Ok);
    }
    cmbStampante_->setCurrentIndex(choice.index);
    printer_name_ = cmbStampante_->currentText().toStdString();
}

void frmTaratura::showPositions(Calibration values) {
    // Through the scroll bars, so the window holds the hundredths they show.
    for (auto& control : values_) {
        // values is a copy, so this also works when called with calibration_ itself: scrollChanged
        // overwrites calibration_ field by field while the loop still reads from the copy.
        // setValue keeps the result within the bar's range.
        control.bar->setValue(scrollValueOf(values.*control.value, control.bar->maximum()));
        // Called directly because valueChanged fires only when the bar's value actually changes.
        // Without this call, a bar that already held the value would leave its text box and
        // calibration_ stale.
        scrollChanged(control, control.bar->value());
    }
}

void frmTaratura::scrollChanged(ValueControl& control, int value) {
    // calibration_ takes the value the bar holds, not the number that was typed, so it always
    // keeps a value the bar can show.
    calibration_.*control.value = millimetresOf(value);
    control.text->setText(qs(millimetreText(value, decimalSeparator().toStdString())));
    picGriglia_->update();
}

void frmTaratura::typed(ValueControl& control) {
    // A typed value moves the scroll bar; either separator is fine.
    auto text = control.text->text().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double millimetres = text.toDouble(&ok);
    // Unreadable text keeps the bar's current value, and scrollChanged then rewrites the box with
    // it, undoing the typing.
    const int value = ok ? scrollValueOf(static_cast<float>(millimetres), control.bar->maximum())
                         : control.bar->value();
    control.bar->setValue(value);
    scrollChanged(control, control.bar->value());
}

void frmTaratura::optColor_Click(int index) {
    calibration_.quality = qualityOfOption(index);
    showQuality();
}

void frmTaratura::showQuality() {
    showChosenOption(optColor_, qualityOption(calibration_.quality));
}

void frmTaratura::cmdSalva_Click() {
    // The printer is taken from the combo at save time, so calibration_.printer only changes here.
    calibration_.printer = cmbStampante_->currentText().toStdString();
    if (SalvaTaratura(app_.programFolder, calibration_, platform_)) {
        app_.calibration = calibration_;
        // The flag is cleared only when the save succeeds, which guidedValuesSettled relies on.
        guidedUnsaved_ = false;
    }
}

void frmTaratura::cmdTest_Click() {
    // A stopped or refusing printer is said with its reason before the
    // preview; a missing one keeps the classic "Stampante non installata".
    const auto target = printer_.status(printer_name_);
    if (target.installed &&
        !confirmPrinterNotice(platform_, printerStateNotice(target), windowTitle().toStdString())) {
        return;
    }
    const auto document = testSlipDocument(calibration_, app_.settings.intestazione,
                                           app_.system.pricePerColumn, localeSeparators());
    // When preview returns false, nothing is printed.
    if (!printer_.preview(document, printer_name_)) {
        return;
    }
    const auto outcome = printer_.print(document, printer_name_, {});
    if (!outcome.ok()) {
        // A refused job is reported with its own text; any other failure gets the general
        // test-print failure text.
        const auto refused = refusedJobText(*outcome.failure);
        platform_.message(refused ? *refused : testPrintFailureText(*outcome.failure),
                          kTestPrintFailureTitle, Icon::Critical, Buttons::Ok);
    }
}

void frmTaratura::cmdGuidata_Click() {
    // The test slip the measurements come from prints with the values the
    // window holds now, and these stay as they are while the dialog is open.
    GuidedCalibrationDialog guided(
        calibration_, [this] { cmdTest_Click(); }, this);
    // An accepted dialog that returns no calibration changes nothing.
    if (guided.exec() == QDialog::Accepted && guided.calibration()) {
        showPositions(*guided.calibration());
        guidedUnsaved_ = true;
    }
}

bool frmTaratura::guidedValuesSettled() {
    if (!guidedUnsaved_) {
        return true;
    }
    // Yes saves first, No closes and drops the guided values, and any other answer (Cancel
    // included) keeps the window open.
    switch (platform_.message(kUnsavedGuidedValuesQuestion, kTaraturaTitle, Icon::Question,
                              Buttons::YesNoCancel)) {
    case Answer::Yes:
        cmdSalva_Click();
        return !guidedUnsaved_; // a failed save keeps the window open
    case Answer::No:
        return true;
    default:
        return false;
    }
}

void frmTaratura::reject() {
    if (guidedValuesSettled()) {
        // The dialog closes only once the guided values are settled.
        QDialog::reject();
    }
}

} // namespace dvx
