#pragma once
// The print system as the program sees it: the installed printers, a preview
// the user confirms, and documents sent to a printer or written as PDF.

#include "PagePlan.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dvx {

inline constexpr int kErrPrinter = 482;

struct PrintFailure {
    PrintFailure() = default;
    PrintFailure(int n, std::string what, std::string printerName = {}, std::string reason = {})
        : number(n), description(std::move(what)), printer(std::move(printerName)),
          refusal(std::move(reason)) {}

    int number = 0; // 482 when the printer cannot be used
    std::string description;
    std::string printer; // the printer that failed, when it is one
    std::string refusal; // the print system's reason, when it gave one
};

// Where a printer can put ink, in millimetres from the sheet's top-left
// corner; a PDF's is the whole A4 sheet.
struct PrintableArea {
    double left = 0.0;
    double top = 0.0;
    double width = 210.0;
    double height = 297.0;
};

// What the print system says of a printer just before a job goes to it.
struct PrinterStatus {
    std::string name; // the printer's own name: the default's when asked for none
    bool installed = false;
    bool acceptingJobs = true;
    bool stopped = false; // paused or halted: jobs wait in its queue
    std::string reason;   // why, in the print system's words; may be empty
    PrintableArea area;
};

// How a print run ended: sent (all pages or up to an interruption) or failed.
struct [[nodiscard]] PrintOutcome {
    int pagesSent = 0;
    bool interrupted = false;
    std::optional<PrintFailure> failure;

    bool ok() const { return !failure; }
};

// Asked before each page with its 0-based index; false ends the document there
// (the pages already drawn are still sent).
using PageGate = std::function<bool(int pageIndex)>;

class Printer {
public:
    virtual ~Printer() = default;

    // Device names in the print system's order.
    virtual std::vector<std::string> installedPrinters() = 0;
    // The named printer (the default one for an empty name) as it is now.
    virtual PrinterStatus status(std::string_view printerName) = 0;
    // Shows the pages; true when the user chose to go on.
    virtual bool preview(const PrintDocument& document, std::string_view printerName) = 0;
    // One job on the named printer; an empty name is the system's default.
    [[nodiscard]] virtual PrintOutcome print(const PrintDocument& document,
                                             std::string_view printerName,
                                             const PageGate& beforePage) = 0;
    // A4 portrait, the whole page printable.
    [[nodiscard]] virtual PrintOutcome savePdf(const PrintDocument& document, std::string_view path,
                                               const PageGate& beforePage) = 0;
};

} // namespace dvx
