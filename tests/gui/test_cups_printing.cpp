// Printing through a real print system: a CUPS scheduler of the test's own
// with two PDF queues, one printing the whole sheet and one with the margins
// of an office printer. The calibration window lists the queue and prints
// its test slip, the slip window prints two slips, both through the preview
// and Qt's CUPS backend; the PDFs the queues write carry every mark where
// the plans put it, and a PDF of slips printed with lp lands where direct
// printing does. The listing stays inside the printable area. A printer that
// is stopped, refuses jobs or is gone is said with its name and reason.
// Skipped, saying why, where the scheduler cannot run (not root).

#include "AppState.h"
#include "ListingPlan.h"
#include "ModalAnswers.h"
#include "PdfInk.h"
#include "PrintWindowTools.h"
#include "PrinterOutput.h"
#include "PrivateCups.h"
#include "QtPlatform.h"
#include "QtPrinter.h"
#include "RecordingPlatform.h"
#include "ScratchFolder.h"
#include "SlipPlan.h"
#include "frmStampa.h"
#include "frmTabulato.h"
#include "frmTaratura.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace dvx;

namespace {

// CUPS turns the job into PostScript and back; the marks keep their places.
constexpr double kTolerance = 0.2;
// Direct printing and a PDF printed with lp agree within this.
constexpr double kRoutesAgree = 0.3;

// The margin queue's A4 printable area, in points from the bottom-left
// corner, and the same in millimetres from the top-left corner.
constexpr const char* kOfficeMargins = "18 36 577 806";
constexpr double kMarginLeft = 18 * kMillimetresPerPoint;
constexpr double kMarginTop = 36 * kMillimetresPerPoint;
constexpr double kMarginRight = 577 * kMillimetresPerPoint;
constexpr double kMarginBottom = (842 - 36) * kMillimetresPerPoint;

// Confirms the print preview once it is open.
void confirmPreviewSoon(bool& confirmed) {
    QTimer::singleShot(0, [&confirmed] {
        for (auto* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("PrintPreview") && w->isVisible()) {
                w->findChild<QPushButton*>(QStringLiteral("cmdConferma"))->click();
                confirmed = true;
                return;
            }
        }
    });
}

Calibration calibration() {
    Calibration c;
    c.left = 20.0f;
    c.top = 60.0f;
    c.xDist = 5.08f;
    c.yDist = 6.35f;
    c.quality = kQualityNormale;
    return c;
}

// One column, Numerone 20, price 1.0: twelve marks.
void oneSlip(AppState& app) {
    app.system.fileName = "prova.dvx";
    app.system.sistema.columnCount = 1;
    const std::uint8_t first[] = {1, 3, 5, 7, 9, 11, 13, 15, 17, 19};
    std::copy(std::begin(first), std::end(first), app.system.colonne.row(1));
    app.system.numerone = 20;
    app.system.pricePerColumn = 1.0f;
}

// A program folder with one slip to print and a calibration made for the
// named printer.
struct SlipForPrinter {
    explicit SlipForPrinter(const std::string& printer) {
        app->programFolder = folder.folder();
        oneSlip(*app);
        stored.printer = printer;
        folder.write("print.cfg", calibrationBytes(stored, ""));
    }
    test::ScratchFolder folder;
    std::unique_ptr<AppState> app = std::make_unique<AppState>();
    Calibration stored = calibration();
};

// Every mark of one page has a mark of the other within tolerance on each
// edge, and both have as many. Empty when they agree, else what differs.
std::string sameMarks(const test::InkPage& a, const test::InkPage& b, double tolerance) {
    const auto first = test::solidSquares(test::findBlobs(a), 2.0);
    const auto second = test::solidSquares(test::findBlobs(b), 2.0);
    std::string problems;
    if (first.empty() || first.size() != second.size()) {
        problems =
            std::to_string(first.size()) + " marks against " + std::to_string(second.size()) + "; ";
    }
    for (const auto& m : first) {
        const bool matched = std::any_of(second.begin(), second.end(), [&](const auto& n) {
            return std::abs(m.left - n.left) <= tolerance && std::abs(m.top - n.top) <= tolerance &&
                   std::abs(m.right - n.right) <= tolerance &&
                   std::abs(m.bottom - n.bottom) <= tolerance;
        });
        if (!matched) {
            problems +=
                "no match for " + std::to_string(m.left) + "," + std::to_string(m.top) + "; ";
        }
    }
    return problems;
}

// The box of all dark pixels, in millimetres; nothing on a blank page.
std::optional<test::Blob> inkBox(const test::InkPage& ink) {
    std::optional<test::Blob> box;
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            if (!ink.dark(x, y)) {
                continue;
            }
            const test::Blob pixel{x / ink.dotsPerMm, y / ink.dotsPerMm, (x + 1) / ink.dotsPerMm,
                                   (y + 1) / ink.dotsPerMm, 1.0};
            if (!box) {
                box = pixel;
            } else {
                box->left = std::min(box->left, pixel.left);
                box->top = std::min(box->top, pixel.top);
                box->right = std::max(box->right, pixel.right);
                box->bottom = std::max(box->bottom, pixel.bottom);
            }
        }
    }
    return box;
}

} // namespace

class TestCupsPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void thePrintSystemListsTheQueue();
    void eachQueueSaysItsStateAndArea_data();
    void eachQueueSaysItsStateAndArea();
    void testSlipAndTwoSlipsComeOutOfTheQueue();
    void aPdfForTheCalibratedPrinterLandsWhereDirectPrintingDoes();
    void theListingStaysInsideTheMarginQueuesArea();
    void aMissingPrinterIsThePrinterError();
    void aStoppedPrinterIsSaidWithItsReasonBeforeAnyPreview();
    void aQueueRefusingJobsGivesItsReason();
    void aQueueGoneWhileTheSlipWindowIsOpenIsSaidByName();
    void aQueueRefusingWhileTheJobIsDrawnGivesItsReason();
    void cleanupTestCase();

private:
    test::PrivateCups cups_;
    std::string margins_ = "DvxMargins" + std::to_string(::getpid());
};

void TestCupsPrinting::initTestCase() {
    if (!test::popplerAvailable()) {
        QSKIP("poppler-utils is not installed");
    }
    const auto why = cups_.start();
    if (!why.empty()) {
        QSKIP(("no private CUPS scheduler: " + why).c_str());
    }
    const auto ppd = cups_.ppdWithImageableArea(kOfficeMargins);
    QVERIFY2(!ppd.empty(), "the PDF queue's PPD has no A4 imageable area to change");
    const auto added = cups_.addPdfQueue(margins_, ppd);
    QVERIFY2(added.empty(), added.c_str());
}

void TestCupsPrinting::thePrintSystemListsTheQueue() {
    const auto names = installedPrinterNames();
    QVERIFY(std::find(names.begin(), names.end(), cups_.queue()) != names.end());
}

enum class QueueChange { None, Stopped, Refusing, Gone };
Q_DECLARE_METATYPE(QueueChange)

void TestCupsPrinting::eachQueueSaysItsStateAndArea_data() {
    QTest::addColumn<bool>("marginQueue");
    QTest::addColumn<QueueChange>("change");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("accepting");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("reason");
    QTest::newRow("whole sheet") << false << QueueChange::None << true << true << false << "";
    QTest::newRow("office margins") << true << QueueChange::None << true << true << false << "";
    QTest::newRow("stopped") << false << QueueChange::Stopped << true << true << true
                             << "coperchio aperto";
    QTest::newRow("refusing") << false << QueueChange::Refusing << true << false << false
                              << "Carta esaurita";
    QTest::newRow("gone") << false << QueueChange::Gone << false << true << false << "";
}

void TestCupsPrinting::eachQueueSaysItsStateAndArea() {
    QFETCH(bool, marginQueue);
    QFETCH(QueueChange, change);
    QFETCH(bool, installed);
    QFETCH(bool, accepting);
    QFETCH(bool, stopped);
    QFETCH(QString, reason);
    const auto queue = marginQueue ? margins_ : cups_.queue();
    std::string changed;
    if (change == QueueChange::Stopped) {
        changed = cups_.stopPrinter(queue, reason.toStdString());
    } else if (change == QueueChange::Refusing) {
        changed = cups_.refuseJobs(reason.toStdString());
    }
    const auto status = printerStatus(change == QueueChange::Gone ? "Nessuna" + queue : queue);
    const auto restored = change == QueueChange::Stopped    ? cups_.stopPrinter(queue, "")
                          : change == QueueChange::Refusing ? cups_.refuseJobs("")
                                                            : std::string();
    QVERIFY2(changed.empty(), changed.c_str());
    QVERIFY2(restored.empty(), restored.c_str());
    QCOMPARE(status.installed, installed);
    QCOMPARE(status.acceptingJobs, accepting);
    QCOMPARE(status.stopped, stopped);
    QCOMPARE(QString::fromStdString(status.reason), reason);
    if (installed) {
        const double left = marginQueue ? kMarginLeft : 0.0;
        const double top = marginQueue ? kMarginTop : 0.0;
        const double width = marginQueue ? kMarginRight - kMarginLeft : 210.0;
        const double height = marginQueue ? kMarginBottom - kMarginTop : 297.0;
        QVERIFY(std::abs(status.area.left - left) < 0.05);
        QVERIFY(std::abs(status.area.top - top) < 0.05);
        QVERIFY(std::abs(status.area.width - width) < 0.1);
        QVERIFY(std::abs(status.area.height - height) < 0.1);
    }
}

void TestCupsPrinting::testSlipAndTwoSlipsComeOutOfTheQueue() {
    test::ScratchFolder folder;
    auto app = std::make_unique<AppState>();
    app->programFolder = folder.folder();
    app->system.fileName = "prova.dvx";
    app->system.sistema.columnCount = 2;
    const std::uint8_t first[] = {1, 3, 5, 7, 9, 11, 13, 15, 17, 19};
    const std::uint8_t second[] = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20};
    std::copy(std::begin(first), std::end(first), app->system.colonne.row(1));
    std::copy(std::begin(second), std::end(second), app->system.colonne.row(2));
    app->system.numerone = 20;
    app->system.pricePerColumn = 1.0f;
    auto stored = calibration();
    stored.printer = cups_.queue();
    folder.write("print.cfg", calibrationBytes(stored, ""));
    test::RecordingPlatform platform;
    QtPrinter printer;

    bool confirmed = false;
    {
        frmTaratura taratura(*app, platform, printer);
        auto* combo = taratura.findChild<QComboBox*>(QStringLiteral("cmbStampante"));
        QVERIFY(combo->findText(QString::fromStdString(cups_.queue())) >= 0);
        QCOMPARE(combo->currentText().toStdString(), cups_.queue());
        confirmPreviewSoon(confirmed);
        taratura.findChild<QPushButton*>(QStringLiteral("cmdTest"))->click();
        QVERIFY(confirmed);
    }
    {
        frmStampa stampa(*app, platform, printer);
        QCOMPARE(stampa.currentPrinter(), cups_.queue());
        confirmed = false;
        confirmPreviewSoon(confirmed);
        stampa.findChild<QPushButton*>(QStringLiteral("cmdStampa"))->click();
        QVERIFY(confirmed);
    }
    QVERIFY2(platform.messages.empty(),
             platform.messages.empty() ? "" : platform.lastMessage().text.c_str());

    const auto pdfs = cups_.waitForPdfs(2);
    QVERIFY2(pdfs.size() == 2, cups_.log().c_str());
    QCOMPARE(test::pdfPageCount(pdfs[0]), 1);
    QCOMPARE(test::pdfPageCount(pdfs[1]), 2);
    const auto testInk = test::renderPage(pdfs[0], 1);
    QVERIFY(testInk);
    const auto testSlip = testSlipDocument(stored, "", 1.0f);
    const auto testSlipProblems = test::compareMarks(testSlip.page(0), *testInk, kTolerance);
    QVERIFY2(testSlipProblems.empty(), testSlipProblems.c_str());
    SlipPrintInputs inputs;
    inputs.system = &app->system;
    inputs.calibration = stored;
    const auto slips = slipDocument(inputs, {false, 1, 2});
    for (int p = 0; p < 2; ++p) {
        const auto ink = test::renderPage(pdfs[1], p + 1);
        QVERIFY(ink);
        const auto problems = test::compareMarks(slips.page(p), *ink, kTolerance);
        QVERIFY2(problems.empty(), problems.c_str());
    }
}

// One calibration, one meaning: with the margin queue named in print.cfg,
// the slip printed directly and the slip saved as PDF then printed with lp
// at 100 % carry the same marks, both from the printable area's corner.
void TestCupsPrinting::aPdfForTheCalibratedPrinterLandsWhereDirectPrintingDoes() {
    SlipForPrinter slip(margins_);
    auto& [folder, app, stored] = slip;
    test::RecordingPlatform platform;
    platform.fileNames.push_back(folder.file("schede.pdf"));
    QtPrinter printer;
    {
        frmStampa stampa(*app, platform, printer);
        bool confirmed = false;
        confirmPreviewSoon(confirmed);
        stampa.findChild<QPushButton*>(QStringLiteral("cmdStampa"))->click();
        QVERIFY(confirmed);
        stampa.findChild<QPushButton*>(QStringLiteral("cmdPdf"))->click();
    }
    QVERIFY2(platform.messages.empty(),
             platform.messages.empty() ? "" : platform.lastMessage().text.c_str());
    QCOMPARE(platform.fileRequests.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(platform.fileRequests.front())
                .contains(QString::fromStdString("stampante \"" + margins_ + "\"")));
    const auto direct = cups_.waitForPdfs(margins_, 1);
    QVERIFY2(direct.size() == 1, cups_.log().c_str());
    const auto sent = cups_.lp(margins_, folder.file("schede.pdf"), {"print-scaling=none"});
    QVERIFY2(sent.empty(), sent.c_str());
    const auto both = cups_.waitForPdfs(margins_, 2);
    QVERIFY2(both.size() == 2, cups_.log().c_str());

    const auto directInk = test::renderPage(both[0], 1);
    const auto viaPdfInk = test::renderPage(both[1], 1);
    QVERIFY(directInk && viaPdfInk);
    const auto differ = sameMarks(*directInk, *viaPdfInk, kRoutesAgree);
    QVERIFY2(differ.empty(), differ.c_str());
    SlipPrintInputs inputs;
    inputs.system = &app->system;
    inputs.calibration = stored;
    const auto onSheet =
        shiftedDocument(slipDocument(inputs, {false, 1, 1}), kMarginLeft, kMarginTop);
    const auto misplaced = test::compareMarks(onSheet.page(0), *directInk, kTolerance);
    QVERIFY2(misplaced.empty(), misplaced.c_str());
}

// A listing of several pages on the margin queue: every column of every
// band printed, all ink inside the printable area (rules included).
void TestCupsPrinting::theListingStaysInsideTheMarginQueuesArea() {
    test::PrintFixture f;
    f.shipImages();
    constexpr int kColumns = 19 * 12;
    f.columns(kColumns);
    f.app->settings.stampanteTabulato = margins_;
    QtPrinter printer;
    const auto before = cups_.waitForPdfs(margins_, 0).size();
    {
        frmTabulato tabulato(*f.app, f.platform, printer);
        bool confirmed = false;
        confirmPreviewSoon(confirmed);
        tabulato.findChild<QPushButton*>(QStringLiteral("cmdStampa"))->click();
        QVERIFY(confirmed);
    }
    QVERIFY2(f.platform.messages.empty(),
             f.platform.messages.empty() ? "" : f.platform.lastMessage().text.c_str());
    const auto pdfs = cups_.waitForPdfs(margins_, before + 1);
    QVERIFY2(pdfs.size() == before + 1, cups_.log().c_str());
    const auto& listing = pdfs.back();
    const int pages = test::pdfPageCount(listing);
    QVERIFY(pages >= 3);
    // CUPS turns the text into pictures of glyphs: the column bars "|" are
    // told by their shape, thin and as tall as a line.
    long bars = 0;
    for (int p = 1; p <= pages; ++p) {
        const auto ink = test::renderPage(listing, p, 150);
        QVERIFY(ink);
        const auto box = inkBox(*ink);
        QVERIFY(box);
        const auto where = QStringLiteral("page %1: ink from (%2, %3) to (%4, %5) mm")
                               .arg(p)
                               .arg(box->left)
                               .arg(box->top)
                               .arg(box->right)
                               .arg(box->bottom)
                               .toStdString();
        QVERIFY2(box->left >= kMarginLeft - kRoutesAgree, where.c_str());
        QVERIFY2(box->top >= kMarginTop - kRoutesAgree, where.c_str());
        QVERIFY2(box->right <= kMarginRight + kRoutesAgree, where.c_str());
        QVERIFY2(box->bottom <= kMarginBottom + kRoutesAgree, where.c_str());
        const auto blobs = test::findBlobs(*ink);
        bars += std::count_if(blobs.begin(), blobs.end(),
                              [](const auto& b) { return b.width() < 0.6 && b.height() > 2.8; });
    }
    // Each column prints its ten numbers, each followed by "|".
    QCOMPARE(bars, long{kColumns * 10});
}

void TestCupsPrinting::aMissingPrinterIsThePrinterError() {
    const auto outcome =
        printDocument(testSlipDocument(calibration(), "", 2.0f), "No such printer here");
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.failure->number, 482);
}

// A queue stopped for jobs (cupsreject) before the print: the slip window
// says so once, with the reason the queue was given, and nothing is printed.
void TestCupsPrinting::aQueueRefusingJobsGivesItsReason() {
    SlipForPrinter slip(cups_.queue());
    auto& [folder, app, stored] = slip;
    const auto before = cups_.waitForPdfs(0).size();
    const std::string reason = "Carta esaurita nel cassetto 2";
    const auto refused = cups_.refuseJobs(reason);
    QVERIFY2(refused.empty(), refused.c_str());

    test::RecordingPlatform platform;
    QtPrinter printer;
    bool confirmed = false;
    {
        frmStampa stampa(*app, platform, printer);
        confirmPreviewSoon(confirmed);
        stampa.findChild<QPushButton*>(QStringLiteral("cmdStampa"))->click();
    }
    const auto accepted = cups_.refuseJobs("");
    QVERIFY2(accepted.empty(), accepted.c_str());
    QVERIFY(!confirmed);
    QCOMPARE(platform.messages.size(), std::size_t{1});
    QCOMPARE(platform.lastMessage().text,
             "La stampante \"" + cups_.queue() + "\" non accetta stampe: " + reason + ".");
    QCOMPARE(platform.lastMessage().icon, Icon::Critical);
    QCOMPARE(cups_.waitForPdfs(0).size(), before);
}

// A paused printer (cupsdisable) takes jobs and keeps them: the slip and
// calibration windows say so with the reason before any preview, and No
// prints nothing.
void TestCupsPrinting::aStoppedPrinterIsSaidWithItsReasonBeforeAnyPreview() {
    SlipForPrinter slip(cups_.queue());
    auto& [folder, app, stored] = slip;
    const auto before = cups_.waitForPdfs(0).size();
    const auto stopped = cups_.stopPrinter(cups_.queue(), "coperchio aperto");
    QVERIFY2(stopped.empty(), stopped.c_str());
    // The real message boxes, answered No as a person would.
    QtPlatform platform("Decaventrix");
    test::ModalAnswers answers(
        {test::press(QStringLiteral("&No")), test::press(QStringLiteral("&No"))});
    QtPrinter printer;
    bool confirmed = false;
    {
        frmStampa stampa(*app, platform, printer);
        confirmPreviewSoon(confirmed);
        stampa.findChild<QPushButton*>(QStringLiteral("cmdStampa"))->click();
    }
    {
        // The calibration window's test slip too.
        frmTaratura taratura(*app, platform, printer);
        confirmPreviewSoon(confirmed);
        taratura.findChild<QPushButton*>(QStringLiteral("cmdTest"))->click();
    }
    const auto started = cups_.stopPrinter(cups_.queue(), "");
    QVERIFY2(started.empty(), started.c_str());
    QVERIFY(!confirmed);
    QVERIFY2(answers.allAnswered() && answers.problem().isEmpty(), qPrintable(answers.problem()));
    for (const auto& said : answers.seen()) {
        QCOMPARE(said.text, QString::fromStdString(
                                "La stampante \"" + cups_.queue() +
                                "\" è ferma: coperchio aperto.\nLe stampe resteranno in coda "
                                "finché non riparte.\nStampare lo stesso?"));
        QCOMPARE(said.icon, QMessageBox::Question);
    }
    QCOMPARE(cups_.waitForPdfs(0).size(), before);
}

// The calibrated queue is taken away while the slip window is open: the
// print says which printer is gone, before any preview.
void TestCupsPrinting::aQueueGoneWhileTheSlipWindowIsOpenIsSaidByName() {
    const auto gone = "DvxGone" + std::to_string(::getpid());
    const auto added = cups_.addPdfQueue(gone, cups_.ppdWithImageableArea(kOfficeMargins));
    QVERIFY2(added.empty(), added.c_str());
    SlipForPrinter slip(gone);
    auto& [folder, app, stored] = slip;
    test::RecordingPlatform platform;
    platform.answers = {Answer::No};
    QtPrinter printer;
    bool confirmed = false;
    {
        frmStampa stampa(*app, platform, printer);
        QCOMPARE(stampa.currentPrinter(), gone);
        const auto removed = cups_.removeQueue(gone);
        QVERIFY2(removed.empty(), removed.c_str());
        confirmPreviewSoon(confirmed);
        stampa.findChild<QPushButton*>(QStringLiteral("cmdStampa"))->click();
    }
    QVERIFY(!confirmed);
    QCOMPARE(platform.messages.size(), std::size_t{1});
    QVERIFY2(QString::fromStdString(platform.lastMessage().text)
                 .startsWith(QString::fromStdString("La stampante \"" + gone +
                                                    "\" della taratura non è installata")),
             platform.lastMessage().text.c_str());
}

// The queue stops taking jobs while the pages are drawn: the job Qt sends
// is refused, and the outcome is the printer error with the queue's reason.
void TestCupsPrinting::aQueueRefusingWhileTheJobIsDrawnGivesItsReason() {
    const std::string reason = "Stampante in manutenzione";
    std::string refused = "the gate was not asked";
    const auto outcome =
        printDocument(testSlipDocument(calibration(), "", 1.0f), cups_.queue(), [&](int page) {
            if (page == 0) {
                refused = cups_.refuseJobs(reason);
            }
            return true;
        });
    const auto accepted = cups_.refuseJobs("");
    QVERIFY2(refused.empty(), refused.c_str());
    QVERIFY2(accepted.empty(), accepted.c_str());
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.failure->number, 482);
    QCOMPARE(outcome.failure->printer, cups_.queue());
    QCOMPARE(outcome.failure->refusal, reason);
}

void TestCupsPrinting::cleanupTestCase() {
    cups_.stop();
}

QTEST_MAIN(TestCupsPrinting)
#include "test_cups_printing.moc"
