/*
 * Asks for eight distances measured on a printed test slip and turns them into new calibration
 * values. Every change in the grid of spin boxes calls recompute. recompute reads all eight and
 * hands them, with the values the slip was printed with, to guidedCalibration. It then either
 * shows why nothing can be computed, or stores the result, shows its summary and enables Apply.
 * calibration() holds a value only from the last complete, accepted set of measures, so the caller
 * reads it after the dialog is accepted.
 */
#include "GuidedCalibrationDialog.h"

#include "QtFormSetup.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dvx {

namespace {

QString explanationText() {
    return QStringLiteral(
        "Per mettere i segni nelle caselle:\n"
        "1. Mettete una schedina nella stampante e stampate la scheda di prova con i valori "
        "attuali: ogni casella riceve un quadratino nero.\n"
        "2. Tenete la schedina con il quadratino del numero 5 in alto a sinistra. Con un righello "
        "misurate in millimetri, dal bordo sinistro e dal bordo superiore della schedina, il "
        "centro "
        "di due quadratini e il centro della casella in cui ciascuno doveva cadere: quello del "
        "numero 5 e l'ultimo in basso a destra (la casella dell'importo da 1 \u20AC).\n"
        "3. Scrivete le otto misure: i nuovi valori compaiono qui sotto. \u00ABApplica\u00BB li "
        "porta nella finestra di taratura; per tenerli premete poi \u00ABSalva Taratura\u00BB.");
}

QString incompleteText() {
    return QStringLiteral("Scrivere le otto misure.");
}

// The longest distance from a slip's edge anyone will measure.
constexpr double kLongestMeasure = 300.0;

struct Measurement {
    const char* name;
    const char* accessibleName;
};

// Row-major order of the grid, index r*4+c: row 1, column 2 is index 6, farBoxX. measurements()
// reads the same indices as four x,y pairs.
constexpr std::array<Measurement, 8> kFields = {{
    {"firstMarkX", "Numero 5, quadratino, da sinistra"},
    {"firstMarkY", "Numero 5, quadratino, dall'alto"},
    {"firstBoxX", "Numero 5, casella, da sinistra"},
    {"firstBoxY", "Numero 5, casella, dall'alto"},
    {"farMarkX", "In basso a destra, quadratino, da sinistra"},
    {"farMarkY", "In basso a destra, quadratino, dall'alto"},
    {"farBoxX", "In basso a destra, casella, da sinistra"},
    {"farBoxY", "In basso a destra, casella, dall'alto"},
}};

// A field left at its 0 minimum counts as missing in recompute, so Apply stays off until every
// field holds a positive value.
QDoubleSpinBox* measureField(const Measurement& measurement, QWidget* parent) {
    auto* field = new QDoubleSpinBox(parent);
    field->setObjectName(QString::fromLatin1(measurement.name));
    field->setAccessibleName(QString::fromUtf8(measurement.accessibleName));
    field->setRange(0.0, kLongestMeasure);
    field->setDecimals(2);
    field->setSingleStep(0.5);
    field->setSuffix(QStringLiteral(" mm"));
    // Blank until typed: a measure of 0 from the edge is no measure.
    field->setSpecialValueText(QStringLiteral(" "));
    field->setAlignment(Qt::AlignRight);
    return field;
}

} // namespace

GuidedCalibrationDialog::GuidedCalibrationDialog(const Calibration& printedWith,
                                                 std::function<void()> printTestSlip,
                                                 QWidget* parent)
    : QDialog(parent), printedWith_(printedWith) {
    setObjectName(QStringLiteral("GuidedCalibrationDialog"));
    setWindowTitle(QStringLiteral("Taratura guidata"));

    auto* explanation = new QLabel(explanationText(), this);
    explanation->setObjectName(QStringLiteral("explanation"));
    explanation->setWordWrap(true);

    // Built in the order of the keyboard's focus chain.
    auto* print = buildPrintButton(std::move(printTestSlip));
    auto* grid = buildMeasureGrid();
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("result"));
    result_->setWordWrap(true);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    result_->setMinimumHeight(result_->fontMetrics().lineSpacing() * 3);
    auto* buttons = buildButtons();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(12);
    layout->addWidget(explanation);
    layout->addWidget(print, 0, Qt::AlignLeft);
    layout->addLayout(grid);
    layout->addWidget(result_);
    layout->addWidget(buttons);

    // Runs once before any edit, so the label asks for the eight measures and Apply starts
    // disabled. It uses fields_, result_ and apply_, so it has to come after all three are built.
    recompute();
    resize(620, sizeHint().height());
    centreOnScreen(*this);
}

QPushButton* GuidedCalibrationDialog::buildPrintButton(std::function<void()> printTestSlip) {
    auto* print = new QPushButton(QStringLiteral("Stampa &scheda di prova"), this);
    print->setObjectName(QStringLiteral("printTestSlip"));
    // Not an auto-default button, so Enter in a measure field never prints a slip. An empty
    // callback makes the click do nothing.
    print->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, [printTestSlip = std::move(printTestSlip)] {
        if (printTestSlip) {
            printTestSlip();
        }
    });
    return print;
}

QGridLayout* GuidedCalibrationDialog::buildMeasureGrid() {
    auto* grid = new QGridLayout;
    const QString headers[] = {
        QStringLiteral("Quadratino\nda sinistra"), QStringLiteral("Quadratino\ndall'alto"),
        QStringLiteral("Casella\nda sinistra"), QStringLiteral("Casella\ndall'alto")};
    for (int c = 0; c < 4; ++c) {
        auto* header = new QLabel(headers[c], this);
        header->setAlignment(Qt::AlignCenter);
        grid->addWidget(header, 0, c + 1);
    }
    const QString rows[] = {QStringLiteral("Numero 5"), QStringLiteral("In basso a destra")};
    for (int r = 0; r < 2; ++r) {
        grid->addWidget(new QLabel(rows[r], this), r + 1, 0);
        for (int c = 0; c < 4; ++c) {
            // The first row takes indices 0 to 3 and the second 4 to 7, matching kFields and
            // measurements().
            const auto i = static_cast<std::size_t>(r * 4 + c);
            fields_[i] = measureField(kFields[i], this);
            grid->addWidget(fields_[i], r + 1, c + 1);
            // Any change recomputes, so the result line follows each edit.
            connect(fields_[i], &QDoubleSpinBox::valueChanged, this,
                    &GuidedCalibrationDialog::recompute);
        }
    }
    return grid;
}

QDialogButtonBox* GuidedCalibrationDialog::buildButtons() {
    auto* buttons = new QDialogButtonBox(this);
    apply_ = buttons->addButton(QStringLiteral("&Applica"), QDialogButtonBox::AcceptRole);
    apply_->setObjectName(QStringLiteral("apply"));
    auto* cancel = buttons->addButton(QStringLiteral("A&nnulla"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    // Apply only closes the dialog as accepted; the computed values stay in calibration_ for the
    // caller to read.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

MarkMeasurements GuidedCalibrationDialog::measurements() const {
    const auto v = [this](std::size_t i) { return fields_[i]->value(); };
    // The pairs are first mark, first box, far mark, far box, each as x from the left edge, then y
    // from the top.
    return {{v(0), v(1)}, {v(2), v(3)}, {v(4), v(5)}, {v(6), v(7)}};
}

void GuidedCalibrationDialog::recompute() {
    // Cleared first, so every branch except a success leaves calibration() empty.
    calibration_.reset();
    const bool complete = std::all_of(fields_.begin(), fields_.end(), [](const auto* field) {
        // A value above the 0 minimum counts as typed; a single field at 0 is enough to skip the
        // computation.
        return field->value() > field->minimum();
    });
    if (!complete) {
        result_->setText(incompleteText());
    } else if (const auto outcome = guidedCalibration(printedWith_, measurements());
               outcome.refusal) {
        // The refusal text from guidedCalibration is shown as it comes, and Apply stays off.
        result_->setText(QString::fromStdString(*outcome.refusal));
    } else {
        calibration_ = outcome.calibration;
        // The summary uses the locale's decimal separator, so its numbers are written the way the
        // user's locale writes them.
        const auto separator = QLocale().decimalPoint().toStdString();
        result_->setText(QStringLiteral("Nuovi valori:\n") +
                         QString::fromStdString(guidedCalibrationSummary(
                             printedWith_, outcome.calibration, separator)));
    }
    // Apply is usable exactly when a calibration was computed from the current eight values.
    apply_->setEnabled(calibration_.has_value());
}

} // namespace dvx
