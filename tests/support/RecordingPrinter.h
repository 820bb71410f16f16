#pragma once
// A Printer that records the jobs it is given and the previews it shows,
// runs the page gate as the real one does, and fails when told to.

#include "Printer.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace dvx::test {

class RecordingPrinter final : public Printer {
public:
    struct Job {
        std::string target; // the printer's name, or the PDF's path
        bool pdf = false;
        PrintDocument document;
        std::vector<int> pagesDrawn;
        bool interrupted = false;
    };

    std::vector<std::string> printers;
    // What status() says of an installed printer: its state and area.
    PrinterStatus state;
    bool previewAnswer = true;
    std::optional<PrintFailure> failure; // every job fails with it...
    int failAtPage = 0;                  // ...once it reaches this page

    std::vector<Job> jobs;
    std::vector<std::string> previews; // titles of the documents previewed
    // Called before each page is drawn, after the gate: lets a test act in
    // the middle of a run, as a user would. It runs on the window thread,
    // wherever the run is, since it acts on windows.
    std::function<void(int pageIndex)> onPage;

    std::vector<std::string> installedPrinters() override { return printers; }
    // The default printer is the first one listed.
    PrinterStatus status(std::string_view printerName) override {
        PrinterStatus s = state;
        s.name =
            printerName.empty() && !printers.empty() ? printers.front() : std::string(printerName);
        s.installed = std::find(printers.begin(), printers.end(), s.name) != printers.end();
        return s;
    }
    bool preview(const PrintDocument& document, std::string_view) override {
        previews.push_back(document.title);
        return previewAnswer;
    }
    PrintOutcome print(const PrintDocument& document, std::string_view printerName,
                       const PageGate& beforePage) override {
        return run(document, std::string(printerName), false, beforePage);
    }
    PrintOutcome savePdf(const PrintDocument& document, std::string_view path,
                         const PageGate& beforePage) override {
        return run(document, std::string(path), true, beforePage);
    }

private:
    void actOnPage(int page) {
        auto* app = QCoreApplication::instance();
        if (app == nullptr || QThread::currentThread() == app->thread()) {
            onPage(page);
            return;
        }
        QMetaObject::invokeMethod(
            app, [this, page] { onPage(page); }, Qt::BlockingQueuedConnection);
    }

    PrintOutcome run(const PrintDocument& document, std::string target, bool pdf,
                     const PageGate& beforePage) {
        Job job{std::move(target), pdf, document, {}, false};
        PrintOutcome outcome;
        for (int i = 0; i < document.pageCount; ++i) {
            if (beforePage && !beforePage(i)) {
                job.interrupted = outcome.interrupted = true;
                break;
            }
            if (failure && i >= failAtPage) {
                outcome.failure = failure;
                break;
            }
            if (onPage) {
                actOnPage(i);
            }
            job.pagesDrawn.push_back(i);
            ++outcome.pagesSent;
        }
        jobs.push_back(std::move(job));
        return outcome;
    }
};

} // namespace dvx::test
