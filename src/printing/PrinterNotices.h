#pragma once
// What the print windows tell the user about the printer a job goes to,
// before any preview and after a job the print system refused: which
// printer, in what state, and why, in the print system's own words.

#include "Format.h"
#include "PagePlan.h"
#include "Printer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dvx {

enum class PrinterVerdict {
    Go,     // nothing to say
    Ask,    // say it and ask whether to print all the same (Yes goes on)
    Refuse, // say it; nothing is printed
};

struct PrinterNotice {
    PrinterVerdict verdict = PrinterVerdict::Go;
    std::string text;
};

// With no printer at all: titled "Importante", critical icon, as the
// calibration window says it.
inline constexpr std::string_view kNoPrinterInstalled = "Attenzione nessuna stampante installata";

class Platform;

// Says the notice over a window of that title (a refusal with the critical
// icon, a question with Yes and No); true when the print goes on.
bool confirmPrinterNotice(Platform& platform, const PrinterNotice& notice, std::string_view title);

// The printer as the print system has it now: gone, refusing jobs or
// stopped (its jobs would wait in the queue).
PrinterNotice printerStateNotice(const PrinterStatus& target);

// Slips: besides the printer's state, the calibration's printer (calibrated,
// possibly empty) missing while target, another printer, would get the slips
// placed for it.
PrinterNotice slipPrinterNotice(std::string_view calibrated, const PrinterStatus& target);

// A job the print system refused with a reason: that reason and the
// printer's name; nothing when no reason is known.
std::optional<std::string> refusedJobText(const PrintFailure& failure);

// The first text of a slip page whose corner lies outside an area of width
// by height millimetres (the printable area the page is placed in) said as
// a question; nothing when every text is inside.
std::optional<std::string> slipTextOutsideArea(const Page& slip, double width, double height,
                                               const Separators& separators = {});

// The save dialog's file type for a PDF of slips: placed for the named
// printer (its printable area's corner), or from the sheet's corner when
// no printer is named; either way to be printed at 100 %.
std::string slipPdfFilter(std::string_view printer);

} // namespace dvx
