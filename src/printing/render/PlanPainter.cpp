/*
 * Draws millimetre page plans onto any paint device by multiplying positions by a
 * dots-per-millimetre factor. paintDocument walks the pages, asking the gate first and starting a
 * new device page between them. paintPage draws one page's items in order: texts, black filled
 * rectangles and pictures read from disk. paintText records where each text ended, so a continuing
 * text follows it on the same line.
 */
#include "PlanPainter.h"
#include "PictureFile.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>

namespace dvx {

namespace {

struct PaintContext {
    QPainter& painter;
    double dotsPerMm;
    // Starts at the origin on each page, so a continuation with no text before it on that page
    // starts at the printable corner.
    QPointF lineEnd; // where the last text ended, on its line top
};

QFont fontFor(const TextItem& text, const QPainter& painter, double dotsPerMm) {
    QFont font(QString::fromStdString(text.font));
    // The device's own dpi turns points into dots; scale so that a point is
    // always 1/72 inch of the plan's millimetres whatever the device says.
    const double deviceDpi = painter.device()->logicalDpiY();
    // Example: 12 points drawn at 600 dpi (dotsPerMm about 23.62) on a device reporting 1200 dpi
    // gives 6 points, which that device renders as 100 dots, the same as 12 points at 600 dpi.
    font.setPointSizeF(text.sizePoints * dotsPerMm * 25.4 / deviceDpi);
    font.setBold(text.bold);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

void paintText(PaintContext& context, const TextItem& text) {
    auto& painter = context.painter;
    const QFont font = fontFor(text, painter, context.dotsPerMm);
    const QFontMetricsF metrics(font, painter.device());
    const QString string = QString::fromStdString(text.text);
    // A continuation ignores its own x and y and starts where the previous text ended.
    const QPointF origin = text.continuesPrevious
                               ? context.lineEnd
                               : QPointF(text.x * context.dotsPerMm, text.y * context.dotsPerMm);
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.translate(origin);
    // Negated because Qt's positive rotation turns clockwise on a y-down device, so plan degrees
    // turn counterclockwise.
    painter.rotate(-text.rotationDegrees);
    // Drawing at the ascent puts the text's top, not its baseline, at the origin.
    painter.drawText(QPointF(0.0, metrics.ascent()), string);
    painter.restore();
    // Only horizontal advance is tracked, so after rotated text the next continuation starts at
    // the same origin.
    if (text.rotationDegrees == 0) {
        context.lineEnd = origin + QPointF(metrics.horizontalAdvance(string), 0.0);
    } else {
        context.lineEnd = origin;
    }
}

QRectF deviceRect(double x, double y, double width, double height, double dotsPerMm) {
    return {x * dotsPerMm, y * dotsPerMm, width * dotsPerMm, height * dotsPerMm};
}

} // namespace

void paintPage(QPainter& painter, const Page& page, double dotsPerMillimetre) {
    painter.save();
    // Marks must come out solid black with sharp edges, never grey.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    PaintContext context{painter, dotsPerMillimetre, {}};
    for (const auto& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item)) {
            paintText(context, *text);
        } else if (const auto* rect = std::get_if<RectItem>(&item)) {
            painter.fillRect(
                deviceRect(rect->x, rect->y, rect->width, rect->height, dotsPerMillimetre),
                Qt::black);
        } else if (const auto* image = std::get_if<ImageItem>(&item)) {
            const QImage picture = readPicture(image->path);
            // A missing or unreadable picture is skipped without failing the page.
            if (!picture.isNull()) {
                painter.drawImage(
                    deviceRect(image->x, image->y, image->width, image->height, dotsPerMillimetre),
                    picture);
            }
        }
    }
    painter.restore();
}

PrintOutcome paintDocument(QPainter& painter, QPagedPaintDevice& device,
                           const PrintDocument& document, double dotsPerMillimetre,
                           const PageGate& beforePage) {
    PrintOutcome outcome;
    for (int i = 0; i < document.pageCount; ++i) {
        // The gate sees the zero-based index before that page is drawn; refusing at index 2 of 3
        // leaves pagesSent at 2 with interrupted set.
        if (beforePage && !beforePage(i)) {
            outcome.interrupted = true;
            break;
        }
        // The first page exists once the painter has begun, so a new page is started only between
        // pages.
        if (i > 0 && !device.newPage()) {
            outcome.failure = PrintFailure{kErrPrinter, "Printer error"};
            break;
        }
        paintPage(painter, document.page(i), dotsPerMillimetre);
        ++outcome.pagesSent;
    }
    return outcome;
}

} // namespace dvx
