/*
 * Puts a Printer interface over Qt's printing. The printer list, printer status, printing and PDF
 * writing are passed straight to free functions, while preview builds its own modal window. The
 * preview copies the document with its page count capped. It prepares a high-resolution QPrinter
 * for the named printer, or falls back to an A4 PDF page, and a QPrintPreviewWidget repaints the
 * capped copy whenever it asks. The return value says whether the user pressed the print button,
 * so the caller decides whether to go on and print in full.
 */
#include "QtPrinter.h"

#include "PdfExport.h"
#include "PrinterOutput.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace dvx {

namespace {

// Builds the window title. The page note is added only when the cap cut pages: 1200 pages with a
// cap of 50 gives the title plus " (prime 50 pagine di 1200)".
QString previewCaption(const PrintDocument& document, int shown) {
    QString caption =
        QStringLiteral("Anteprima di stampa - ") + QString::fromStdString(document.title);
    if (shown < document.pageCount) {
        caption += QStringLiteral(" (prime %1 pagine di %2)").arg(shown).arg(document.pageCount);
    }
    return caption;
}

} // namespace

std::vector<std::string> QtPrinter::installedPrinters() {
    return installedPrinterNames();
}

PrinterStatus QtPrinter::status(std::string_view printerName) {
    return printerStatus(printerName);
}

bool QtPrinter::preview(const PrintDocument& document, std::string_view printerName) {
    // Only the copy is capped; the caller's document keeps all its pages for the real print.
    PrintDocument shown = document;
    shown.pageCount = std::min(document.pageCount, kPreviewPageLimit);

    QPrinter printer(QPrinter::HighResolution);
    if (!preparePrinter(printer, shown, printerName)) {
        // No printer: the preview shows the page as a PDF would have it.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        printer.setFullPage(true);
    }
    QDialog dialog(parent_ ? parent_ : QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(previewCaption(document, shown.pageCount));
    auto* layout = new QVBoxLayout(&dialog);
    auto* view = new QPrintPreviewWidget(&printer, &dialog);
    view->setObjectName(QStringLiteral("preview"));
    QObject::connect(view, &QPrintPreviewWidget::paintRequested, &dialog,
                     [&shown](QPrinter* target) { paintOnPrinter(*target, shown); });
    view->setZoomMode(QPrintPreviewWidget::FitInView);
    // The pages are pictures: a screen reader reads the preview's caption.
    view->setAccessibleName(dialog.windowTitle());
    // The widget's inner scroll areas and their viewports get the same name, so whichever one
    // takes the focus is announced with the caption.
    for (auto* area : view->findChildren<QAbstractScrollArea*>()) {
        area->setAccessibleName(dialog.windowTitle());
        area->viewport()->setAccessibleName(dialog.windowTitle());
    }
    layout->addWidget(view, 1);
    auto* buttons = new QDialogButtonBox(&dialog);
    auto* go = buttons->addButton(QStringLiteral("&Stampa"), QDialogButtonBox::AcceptRole);
    go->setObjectName(QStringLiteral("cmdConferma"));
    auto* cancel = buttons->addButton(QStringLiteral("&Annulla"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdAnnulla"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // A page's shape, as tall as the screen leaves room for.
    const QScreen* screen = dialog.screen();
    const QSize room =
        screen != nullptr ? screen->availableGeometry().size() * 9 / 10 : QSize(720, 900);
    const int height = std::min(900, room.height());
    dialog.resize(std::min(height * 4 / 5, room.width()), height);
    go->setDefault(true);
    return dialog.exec() == QDialog::Accepted;
}

PrintOutcome QtPrinter::print(const PrintDocument& document, std::string_view printerName,
                              const PageGate& beforePage) {
    return printDocument(document, printerName, beforePage);
}

PrintOutcome QtPrinter::savePdf(const PrintDocument& document, std::string_view path,
                                const PageGate& beforePage) {
    return writePdf(document, std::string(path), beforePage);
}

} // namespace dvx
