/*
 * Queries the CUPS scheduler through the CUPS 2 library loaded at run time, resolving each entry
 * point by name on every call instead of linking to it. cupsQueueState sends one
 * Get-Printer-Attributes request for the queue and reads whether it accepts jobs, whether it is
 * stopped, and a reason. cupsQueueRefusal narrows that to a refusal, and cupsLastRequestRefusal
 * reads the library's last error status for the calling thread. A missing library or symbol, or no
 * answer, yields nothing rather than a refusal.
 */
#include "CupsQueue.h"

#include <QLibrary>

namespace dvx {

namespace {

// The few CUPS calls used, as the CUPS 2 library exports them.
struct Ipp;
// Opaque: only pointers to these pass between the resolved functions.
struct IppAttribute;
using IppNewRequest = Ipp* (*)(int operation);
using IppAddString = IppAttribute* (*)(Ipp*, int group, int valueTag, const char* name,
                                       const char* language, const char* value);
using CupsDoRequest = Ipp* (*)(void* http, Ipp* request, const char* resource);
using IppFindAttribute = IppAttribute* (*)(Ipp*, const char* name, int valueTag);
using IppGetBoolean = int (*)(IppAttribute*, int element);
using IppGetInteger = int (*)(IppAttribute*, int element);
using IppGetCount = int (*)(IppAttribute*);
using IppGetString = const char* (*)(IppAttribute*, int element, const char** language);
using IppDelete = void (*)(Ipp*);
using CupsLastError = int (*)();
using CupsLastErrorString = const char* (*)();

constexpr int kGetPrinterAttributes = 0x000B;
constexpr int kOperationGroup = 0x01;
constexpr int kUriTag = 0x45;
constexpr int kAnyTag = 0x00;
constexpr int kFirstErrorStatus = 0x0400; // client errors, then server errors
constexpr int kPrinterStopped = 5;        // printer-state: 3 idle, 4 processing, 5 stopped

class CupsLibrary {
public:
    // Loads the library by base name and major version 2; resolve gives null for any symbol when
    // the library did not load or lacks it.
    CupsLibrary() : library_(QStringLiteral("cups"), 2) {}

    template <typename Function> Function resolve(const char* name) {
        return reinterpret_cast<Function>(library_.resolve(name));
    }

private:
    QLibrary library_;
};

// A null string becomes empty, so a missing attribute reads as no reason.
std::string text(const char* value) {
    return value == nullptr ? std::string() : std::string(value);
}

} // namespace

std::optional<CupsQueueState> cupsQueueState(std::string_view queue) {
    CupsLibrary cups;
    const auto newRequest = cups.resolve<IppNewRequest>("ippNewRequest");
    const auto addString = cups.resolve<IppAddString>("ippAddString");
    const auto doRequest = cups.resolve<CupsDoRequest>("cupsDoRequest");
    const auto find = cups.resolve<IppFindAttribute>("ippFindAttribute");
    const auto getBoolean = cups.resolve<IppGetBoolean>("ippGetBoolean");
    const auto getInteger = cups.resolve<IppGetInteger>("ippGetInteger");
    const auto getCount = cups.resolve<IppGetCount>("ippGetCount");
    const auto getString = cups.resolve<IppGetString>("ippGetString");
    const auto deleteIpp = cups.resolve<IppDelete>("ippDelete");
    // Any missing symbol leaves the state unknown, never refused.
    if (!newRequest || !addString || !doRequest || !find || !getBoolean || !getInteger ||
        !getCount || !getString || !deleteIpp) {
        return std::nullopt;
    }
    // Qt names an instance "queue/instance"; the scheduler knows the queue.
    const auto name = std::string(queue.substr(0, queue.find('/')));
    const auto uri = "ipp://localhost/printers/" + name;
    auto* request = newRequest(kGetPrinterAttributes);
    addString(request, kOperationGroup, kUriTag, "printer-uri", nullptr, uri.c_str());
    // A null connection uses the library's default connection to the scheduler; a null response
    // means no answer, so the state stays unknown.
    auto* response = doRequest(nullptr, request, "/");
    if (response == nullptr) {
        return std::nullopt;
    }
    CupsQueueState state;
    // Attributes the scheduler leaves out keep the struct's defaults: accepting and not stopped.
    if (auto* accepting = find(response, "printer-is-accepting-jobs", kAnyTag)) {
        state.acceptingJobs = getBoolean(accepting, 0) != 0;
    }
    if (auto* printerState = find(response, "printer-state", kAnyTag)) {
        state.stopped = getInteger(printerState, 0) == kPrinterStopped;
    }
    // The state message wins; the state reasons are joined only when it is empty.
    state.reason = text(getString(find(response, "printer-state-message", kAnyTag), 0, nullptr));
    if (state.reason.empty()) {
        if (auto* reasons = find(response, "printer-state-reasons", kAnyTag)) {
            // Skips empty and "none" entries and joins the rest with ", ", so the keywords a,
            // none, b give "a, b".
            for (int i = 0; i < getCount(reasons); ++i) {
                const auto keyword = text(getString(reasons, i, nullptr));
                if (keyword.empty() || keyword == "none") {
                    continue;
                }
                state.reason += (state.reason.empty() ? "" : ", ") + keyword;
            }
        }
    }
    // Freed only after every string has been copied into state, since getString's results point
    // into the response.
    deleteIpp(response);
    return state;
}

std::optional<std::string> cupsQueueRefusal(std::string_view queue) {
    const auto state = cupsQueueState(queue);
    // An unknown state counts as taking jobs; a refusal with no reason still returns a value, the
    // empty string.
    if (!state || state->acceptingJobs) {
        return std::nullopt;
    }
    return state->reason;
}

std::optional<std::string> cupsLastRequestRefusal() {
    CupsLibrary cups;
    const auto lastError = cups.resolve<CupsLastError>("cupsLastError");
    const auto lastErrorString = cups.resolve<CupsLastErrorString>("cupsLastErrorString");
    // Statuses below kFirstErrorStatus are not errors, so the last request was taken.
    if (!lastError || !lastErrorString || lastError() < kFirstErrorStatus) {
        return std::nullopt;
    }
    return text(lastErrorString());
}

} // namespace dvx
