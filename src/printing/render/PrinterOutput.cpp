#include "PrinterOutput.h"

#include "CupsQueue.h"
#include "PlanPainter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

namespace dvx {

namespace {

// Qt's CUPS engine takes job options under this private key (see its
// qcups_p.h); through it the job carries CUPS's own print-quality.
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

constexpr int kNormalDotsPerInch = 600;
constexpr int kDraftDotsPerInch = 300;

PrintFailure printerError(const std::string& printer = {}) {
    return {kErrPrinter, "Printer error", printer, {}};
}

// A queue that refuses jobs: the printer error with the printer's reason.
PrintFailure refusedBy(const std::string& printer, const std::string& reason) {
    return {kErrPrinter, "Printer error", printer, reason};
}

QPrinterInfo printerInfoOf(std::string_view printerName) {
    return printerName.empty()
               ? QPrinterInfo::defaultPrinter()
               : QPrinterInfo::printerInfo(QString::fromUtf8(
                     printerName.data(), static_cast<qsizetype>(printerName.size())));
}

double dotsPerMillimetre(const QPrinter& printer) {
    return printer.resolution() / 25.4;
}

} // namespace

std::vector<std::string> installedPrinterNames() {
    std::vector<std::string> names;
    for (const auto& name : QPrinterInfo::availablePrinterNames()) {
        names.push_back(name.toStdString());
    }
    return names;
}

bool preparePrinter(QPrinter& printer, const PrintDocument& document,
                    std::string_view printerName) {
    const auto info = printerInfoOf(printerName);
    if (info.isNull()) {
        return false;
    }
    printer.setPrinterName(info.printerName());
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setDocName(QString::fromStdString(document.title));
    printer.setCreator(QStringLiteral("Decaventrix"));
    // Positions count from the printable area's corner: the printer's own
    // least margins, not Qt's default ones.
    printer.setFullPage(false);
    auto layout = printer.pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    layout.setMargins(layout.minimumMargins());
    printer.setPageLayout(layout);
    printer.setColorMode(QPrinter::GrayScale);
    const bool normal = document.quality == PrintQuality::Normal;
    printer.setResolution(normal ? kNormalDotsPerInch : kDraftDotsPerInch);
    // CUPS's print-quality: 4 normal, 3 draft.
    printer.printEngine()->setProperty(
        kCupsOptionsKey, QStringList{QStringLiteral("print-quality"),
                                     normal ? QStringLiteral("4") : QStringLiteral("3")});
    return true;
}

PrintOutcome printDocument(const PrintDocument& document, std::string_view printerName,
                           const PageGate& beforePage) {
    PrintOutcome outcome;
    QPrinter printer(QPrinter::HighResolution);
    if (!preparePrinter(printer, document, printerName)) {
        outcome.failure = printerError(std::string(printerName));
        return outcome;
    }
    // Qt sends the job without telling whether the queue took it: ask the
    // print system before drawing, and again once the job is sent.
    const auto queue = printer.printerName().toStdString();
    if (const auto refusal = cupsQueueRefusal(queue)) {
        outcome.failure = refusedBy(queue, *refusal);
        return outcome;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        outcome.failure = printerError(queue);
        return outcome;
    }
    outcome = paintDocument(painter, printer, document, dotsPerMillimetre(printer), beforePage);
    if (!painter.end() && outcome.ok()) {
        outcome.failure = printerError(queue);
    }
    if (outcome.ok()) {
        if (const auto refusal = cupsLastRequestRefusal()) {
            outcome.failure = refusedBy(queue, cupsQueueRefusal(queue).value_or(*refusal));
        }
    }
    if (outcome.failure && outcome.failure->printer.empty()) {
        outcome.failure->printer = queue;
    }
    return outcome;
}

PrinterStatus printerStatus(std::string_view printerName) {
    PrinterStatus status;
    status.name = std::string(printerName);
    QPrinter printer(QPrinter::HighResolution);
    if (!preparePrinter(printer, PrintDocument{}, printerName)) {
        return status;
    }
    status.installed = true;
    status.name = printer.printerName().toStdString();
    const auto layout = printer.pageLayout();
    const auto paint = layout.paintRect(QPageLayout::Millimeter);
    status.area = {paint.left(), paint.top(), paint.width(), paint.height()};
    if (const auto state = cupsQueueState(status.name)) {
        status.acceptingJobs = state->acceptingJobs;
        status.stopped = state->stopped;
        status.reason = state->reason;
    }
    return status;
}

void paintOnPrinter(QPrinter& printer, const PrintDocument& document) {
    QPainter painter(&printer);
    // A preview shows what it could draw: a page that would not start has
    // no one to be reported to.
    static_cast<void>(paintDocument(painter, printer, document, dotsPerMillimetre(printer), {}));
}

} // namespace dvx
