/*
 * Builds the settings dialog, a combo box of installed printers and a line edit for the header,
 * filled from the settings it is given. choosePrinter picks the combo index from the stored
 * printer name, and any warning it returns is shown while the dialog is still being built.
 * "&Salva" passes the edited values to the save callback and closes the dialog only when that
 * succeeds, recording them in saved_; "&Uscita" rejects. editSettings runs the dialog modally and
 * returns what was saved.
 */
#include "frmImpostazioni.h"

#include "Platform.h"
#include "Printer.h"
#include "PrinterChoice.h"
#include "QtFormSetup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace dvx {

frmImpostazioni::frmImpostazioni(const Settings& settings, Platform& platform, Printer& printer,
                                 SaveSettings save, QWidget* parent)
    : QDialog(parent), save_(std::move(save)) {
    setObjectName(QStringLiteral("frmImpostazioni"));
    setWindowTitle(QStringLiteral("Impostazioni"));

    cmbStampante_ = new QComboBox(this);
    cmbStampante_->setObjectName(QStringLiteral("cmbStampante"));
    cmbStampante_->setMinimumContentsLength(28);
    mskIntestazione_ = new QLineEdit(this);
    mskIntestazione_->setObjectName(QStringLiteral("mskIntestazione"));
    mskIntestazione_->setMinimumWidth(320);
    auto* cmdSalva = new QPushButton(QStringLiteral("&Salva"), this);
    cmdSalva->setObjectName(QStringLiteral("cmdSalva"));
    auto* cmdUscita = new QPushButton(QStringLiteral("&Uscita"), this);
    cmdUscita->setObjectName(QStringLiteral("cmdUscita"));
    // With Uscita not auto-default, Enter triggers Salva even while Uscita has focus.
    cmdSalva->setDefault(true);
    cmdUscita->setAutoDefault(false);
    connect(cmdSalva, &QPushButton::clicked, this, &frmImpostazioni::cmdSalva_Click);
    connect(cmdUscita, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Stampante Tabulato"), cmbStampante_);
    form->addRow(QStringLiteral("Intestazione stampa"), mskIntestazione_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSalva);
    buttons->addWidget(cmdUscita);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addLayout(form);
    layout->addLayout(buttons);

    mskIntestazione_->setText(QString::fromStdString(settings.intestazione));
    const auto installed = printer.installedPrinters();
    for (const auto& name : installed) {
        cmbStampante_->addItem(QString::fromStdString(name));
    }
    // choice.index points into installed, which matches the combo because the items were added in
    // that same order.
    const auto choice = choosePrinter(installed, settings.stampanteTabulato);
    // The warning appears before exec, so the user sees it ahead of the dialog.
    if (choice.warning) {
        platform.message(*choice.warning, kPrinterWarningTitle, Icon::Critical, Buttons::Ok);
    }
    cmbStampante_->setCurrentIndex(choice.index);
    mskIntestazione_->setFocus();
    centreOnScreen(*this);
}

// The braces fill Settings' members in declaration order, so swapping them would swap header and
// printer.
Settings frmImpostazioni::edited() const {
    return {mskIntestazione_->text().toStdString(), cmbStampante_->currentText().toStdString()};
}

void frmImpostazioni::cmdSalva_Click() {
    // A failed save has shown its message; the dialog stays so nothing typed is lost.
    auto settings = edited();
    // saved_ is set before accept, so editSettings can read it once exec returns.
    if (save_(settings)) {
        saved_ = std::move(settings);
        accept();
    }
}

// Returns nothing when the dialog was left by Uscita, Escape or the close box without a successful
// save.
std::optional<Settings> editSettings(const Settings& current, Platform& platform, Printer& printer,
                                     const SaveSettings& save, QWidget* parent) {
    frmImpostazioni dialog(current, platform, printer, save, parent);
    dialog.exec();
    return dialog.saved();
}

} // namespace dvx
