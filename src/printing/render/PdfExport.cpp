/*
 * Draws a print document into an in-memory PDF writer at 1200 dots per inch, on an A4 sheet with
 * no margins, then hands the bytes back or writes them over a file. renderPdf draws through
 * paintDocument; writePdf calls it and replaces the file only when drawing succeeded.
 */
#include "PdfExport.h"

#include "PlanPainter.h"

#include "ErrorCodes.h"
#include "FileReplace.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace dvx {

namespace {

constexpr int kPdfDotsPerInch = 1200;

} // namespace

PrintOutcome renderPdf(const PrintDocument& document, std::string& bytes,
                       const PageGate& beforePage) {
    bytes.clear();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PrintOutcome outcome;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfDotsPerInch);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        writer.setTitle(QString::fromStdString(document.title));
        writer.setCreator(QStringLiteral("Decaventrix"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            // A painter that cannot begin is reported as the classic file-access error, and bytes
            // stay empty.
            const auto classic = classicError(kErrPathFileAccess);
            outcome.failure = PrintFailure{classic.number, classic.description};
            return outcome;
        }
        // 1200 / 25.4, about 47.24 dots per millimetre, turns plan millimetres into PDF dots.
        outcome = paintDocument(painter, writer, document, kPdfDotsPerInch / 25.4, beforePage);
        painter.end();
    }
    if (outcome.ok()) {
        const auto& drawn = buffer.data();
        bytes.assign(drawn.constData(), static_cast<std::size_t>(drawn.size()));
    }
    return outcome;
}

PrintOutcome writePdf(const PrintDocument& document, const std::string& path,
                      const PageGate& beforePage) {
    std::string bytes;
    auto outcome = renderPdf(document, bytes, beforePage);
    if (!outcome.ok()) {
        return outcome;
    }
    // Reached only after a full render, so a drawing failure never touches the existing file.
    if (const auto error = replaceFile(path, bytes)) {
        const auto classic = classicErrorOf(error, path);
        outcome.failure = PrintFailure{classic.number, classic.description};
    }
    return outcome;
}

} // namespace dvx
