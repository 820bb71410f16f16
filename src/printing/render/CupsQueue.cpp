#include "CupsQueue.h"

#include <QLibrary>

namespace dvx {

namespace {

// The few CUPS calls used, as the CUPS 2 library exports them.
struct Ipp;
struct IppAttribute;
using IppNewRequest = Ipp* (*)(int operation);
using IppAddString = IppAttribute* (*)(Ipp*, int group, int valueTag, const char* name,
                                       const char* language, const char* value);
using CupsDoRequest = Ipp* (*)(void* http, Ipp* request, const char* resource);
using IppFindAttribute = IppAttribute* (*)(Ipp*, const char* name, int valueTag);
using IppGetBoolean = int (*)(IppAttribute*, int element);
using IppGetString = const char* (*)(IppAttribute*, int element, const char** language);
using IppDelete = void (*)(Ipp*);
using CupsLastError = int (*)();
using CupsLastErrorString = const char* (*)();

constexpr int kGetPrinterAttributes = 0x000B;
constexpr int kOperationGroup = 0x01;
constexpr int kUriTag = 0x45;
constexpr int kAnyTag = 0x00;
constexpr int kFirstErrorStatus = 0x0400; // client errors, then server errors

class CupsLibrary {
public:
    CupsLibrary() : library_(QStringLiteral("cups"), 2) {}

    template <typename Function> Function resolve(const char* name) {
        return reinterpret_cast<Function>(library_.resolve(name));
    }

private:
    QLibrary library_;
};

std::string text(const char* value) {
    return value == nullptr ? std::string() : std::string(value);
}

} // namespace

std::optional<std::string> cupsQueueRefusal(std::string_view queue) {
    CupsLibrary cups;
    const auto newRequest = cups.resolve<IppNewRequest>("ippNewRequest");
    const auto addString = cups.resolve<IppAddString>("ippAddString");
    const auto doRequest = cups.resolve<CupsDoRequest>("cupsDoRequest");
    const auto find = cups.resolve<IppFindAttribute>("ippFindAttribute");
    const auto getBoolean = cups.resolve<IppGetBoolean>("ippGetBoolean");
    const auto getString = cups.resolve<IppGetString>("ippGetString");
    const auto deleteIpp = cups.resolve<IppDelete>("ippDelete");
    if (!newRequest || !addString || !doRequest || !find || !getBoolean || !getString ||
        !deleteIpp) {
        return std::nullopt;
    }
    // Qt names an instance "queue/instance"; the scheduler knows the queue.
    const auto name = std::string(queue.substr(0, queue.find('/')));
    const auto uri = "ipp://localhost/printers/" + name;
    auto* request = newRequest(kGetPrinterAttributes);
    addString(request, kOperationGroup, kUriTag, "printer-uri", nullptr, uri.c_str());
    auto* response = doRequest(nullptr, request, "/");
    if (response == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> refusal;
    auto* accepting = find(response, "printer-is-accepting-jobs", kAnyTag);
    if (accepting != nullptr && getBoolean(accepting, 0) == 0) {
        auto reason = text(getString(find(response, "printer-state-message", kAnyTag), 0, nullptr));
        if (reason.empty()) {
            reason = text(getString(find(response, "printer-state-reasons", kAnyTag), 0, nullptr));
        }
        refusal = reason.empty() ? name + " is not accepting jobs" : reason;
    }
    deleteIpp(response);
    return refusal;
}

std::optional<std::string> cupsLastRequestRefusal() {
    CupsLibrary cups;
    const auto lastError = cups.resolve<CupsLastError>("cupsLastError");
    const auto lastErrorString = cups.resolve<CupsLastErrorString>("cupsLastErrorString");
    if (!lastError || !lastErrorString || lastError() < kFirstErrorStatus) {
        return std::nullopt;
    }
    return text(lastErrorString());
}

} // namespace dvx
