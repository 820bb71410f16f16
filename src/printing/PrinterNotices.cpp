/*
 * Turns a printer's state, the calibration's printer and a slip's text positions into the verdicts
 * and words the print windows show, and says a notice through the platform's message box.
 * printerStateNotice decides Go, Ask or Refuse for any printer. slipPrinterNotice wraps it for
 * slips and reuses its text, and confirmPrinterNotice turns the verdict into true or false. The
 * other functions build standalone texts: a refused job's reason, the first slip text off the
 * printable area, and the PDF save filter.
 */
#include "PrinterNotices.h"

#include "Format.h"
#include "Platform.h"

namespace dvx {

namespace {

// Ends each question the functions below ask, so a Yes/No box closes on what Yes means.
constexpr std::string_view kPrintAnyway = "Stampare lo stesso?";

std::string quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

std::string withReason(std::string_view reason) {
    // An empty reason adds nothing, so the sentence ends "non accetta stampe."; a reason r becomes
    // ": r" before the full stop.
    return reason.empty() ? std::string() : ": " + std::string(reason);
}

} // namespace

bool confirmPrinterNotice(Platform& platform, const PrinterNotice& notice, std::string_view title) {
    switch (notice.verdict) {
    case PrinterVerdict::Go:
        return true;
    case PrinterVerdict::Refuse:
        platform.message(notice.text, title, Icon::Critical);
        return false;
    case PrinterVerdict::Ask:
        return platform.message(notice.text, title, Icon::Question, Buttons::YesNo) == Answer::Yes;
    }
    // Reached only for a verdict outside the three cases, and then nothing prints.
    return false;
}

PrinterNotice printerStateNotice(const PrinterStatus& target) {
    // The checks run in order and the first match decides: missing, then refusing jobs, then
    // stopped. An empty name here means no name was given and no default was found.
    if (!target.installed) {
        if (target.name.empty()) {
            return {PrinterVerdict::Refuse, "Nessuna stampante predefinita: scegliere una "
                                            "stampante prima di stampare."};
        }
        return {PrinterVerdict::Refuse,
                "La stampante " + quoted(target.name) + " non è più installata."};
    }
    if (!target.acceptingJobs) {
        return {PrinterVerdict::Refuse, "La stampante " + quoted(target.name) +
                                            " non accetta stampe" + withReason(target.reason) +
                                            "."};
    }
    // A stopped queue still takes jobs, so the user may choose to let them wait in the queue.
    if (target.stopped) {
        return {PrinterVerdict::Ask, "La stampante " + quoted(target.name) + " è ferma" +
                                         withReason(target.reason) +
                                         ".\nLe stampe resteranno in coda finché non riparte.\n" +
                                         std::string(kPrintAnyway)};
    }
    // Go with empty text: nothing to say.
    return {};
}

PrinterNotice slipPrinterNotice(std::string_view calibrated, const PrinterStatus& target) {
    // Only a named calibration printer other than the target changes the notice; with no
    // calibration printer, or the same one, the plain state notice applies.
    if (!calibrated.empty() && target.name != calibrated) {
        // The target is missing too, so nothing can receive the slips.
        if (!target.installed) {
            return {PrinterVerdict::Refuse,
                    "La stampante " + quoted(calibrated) +
                        " della taratura non è installata e non c'è una stampante predefinita."};
        }
        const auto state = printerStateNotice(target);
        if (state.verdict == PrinterVerdict::Refuse) {
            return state;
        }
        // When the target is stopped, its own Ask text already ends in the question, so it
        // replaces the bare question and the question is asked once.
        return {PrinterVerdict::Ask,
                "La stampante " + quoted(calibrated) +
                    " della taratura non è installata: le schede andranno alla stampante " +
                    quoted(target.name) + ", con la taratura fatta per " + quoted(calibrated) +
                    ".\n" + (state.text.empty() ? std::string(kPrintAnyway) : state.text)};
    }
    return printerStateNotice(target);
}

std::optional<std::string> refusedJobText(const PrintFailure& failure) {
    if (failure.refusal.empty()) {
        return std::nullopt;
    }
    return "La stampante " + quoted(failure.printer) +
           " ha rifiutato la stampa: " + failure.refusal + ".";
}

std::optional<std::string> slipTextOutsideArea(const Page& slip, double width, double height,
                                               const Separators& separators) {
    for (const auto& item : slip.items) {
        const auto* text = std::get_if<TextItem>(&item);
        // Skips non-text items, continuations (they start where the previous text ended, not at
        // their own x and y) and texts of only spaces, which print nothing visible.
        if (text == nullptr || text->continuesPrevious ||
            text->text.find_first_not_of(' ') == std::string::npos) {
            continue;
        }
        // Only the text's corner is tested, against [0, width) by [0, height): with width 200, x
        // 200 is outside and x 199.9 inside, even if the text runs past the edge.
        if (text->x >= 0.0 && text->y >= 0.0 && text->x < width && text->y < height) {
            continue;
        }
        return "Con questa taratura la scritta " + quoted(text->text) +
               " della scheda cade fuori dall'area stampabile (X " +
               formatPicture(text->x, "#0.0", separators) + " mm, Y " +
               formatPicture(text->y, "#0.0", separators) +
               " mm dal suo angolo) e non sarà stampata.\n" + std::string(kPrintAnyway);
    }
    return std::nullopt;
}

std::string slipPdfFilter(std::string_view printer) {
    // An empty name means positions from the sheet's corner, as renderPdf places them on a
    // margin-free page.
    const std::string where = printer.empty() ? "posizioni dall'angolo del foglio"
                                              : "posizioni per la stampante " + quoted(printer);
    return "PDF, " + where + ", da stampare al 100 %|*.pdf";
}

} // namespace dvx
