// The slip window: the range fields and their messages, the coupon, the
// progress window and its interruption, the PDF, the calibration button.

#include "ClickProbe.h"
#include "ModelessWindows.h"
#include "PrintWindowTools.h"
#include "WindowContext.h"
#include "WindowHub.h"
#include "frmPrnInCorso.h"
#include "frmStampa.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace dvx;
using test::child;
using test::PrintFixture;

namespace {

// Sets the text directly instead of typing it, so the value does not pass through the keyboard.
void setField(frmStampa& w, const char* name, const QString& text) {
    auto* field = child<QLineEdit>(w, name);
    field->clear();
    field->setText(text);
}

void click(frmStampa& w, const char* name) {
    // QAbstractButton::click() emits clicked at once and works on a window that is not shown; most
    // tests rely on this to run without showing the window.
    child<QPushButton>(w, name)->click();
}

} // namespace

class TestFrmStampa : public QObject {
    Q_OBJECT
private slots:
    void loadsTheCountAndTheCalibration();
    void rangeIsCheckedBeforeAnything_data();
    void rangeIsCheckedBeforeAnything();
    void enterMovesOnToThePrintButton();
    void printsTheCouponThenTheRangeAfterThePreview();
    void aCancelledPreviewPrintsNothing();
    void aCalibrationOffTheSlipPrintsNothing();
    void anAllZeroCalibrationAsksFirst_data();
    void anAllZeroCalibrationAsksFirst();
    void interruptingStopsBetweenSlips_data();
    void interruptingStopsBetweenSlips();
    void aFailureOnTheCouponNamesIt();
    void savesAsPdfWhereTheUserSays();
    void aPdfIsPlacedForTheCalibratedPrinterWhenInstalled_data();
    void aPdfIsPlacedForTheCalibratedPrinterWhenInstalled();
    void thePrinterIsSaidBeforeAnyPreview_data();
    void thePrinterIsSaidBeforeAnyPreview();
    void slipTextsOffThePrintableAreaAreSaid_data();
    void slipTextsOffThePrintableAreaAreSaid();
    void calibrationIsReadAgainAfterItsWindow();
    void theMainWindowRestsWhileTheSlipWindowIsOpen_data();
    void theMainWindowRestsWhileTheSlipWindowIsOpen();
    void aRunFromTheHubKeepsTheWindowAndItsProgressUsable();
};

void TestFrmStampa::loadsTheCountAndTheCalibration() {
    PrintFixture f;
    f.columns(46);
    Calibration stored;
    stored.left = 20.0f;
    stored.printer = "Cantina";
    f.storeCalibration(stored);
    frmStampa w(*f.app, f.platform, f.printer);
    QCOMPARE(w.windowTitle(), QString("Stampa Schedine"));
    // The column count and the range 1 to 46 are taken from the system when the window is built.
    QCOMPARE(child<QLabel>(w, "labSchede")->text(), QString("46"));
    QCOMPARE(child<QLineEdit>(w, "meDa")->text(), QString("1"));
    QCOMPARE(child<QLineEdit>(w, "meA")->text(), QString("46"));
    QCOMPARE(child<QCheckBox>(w, "chkProspetto")->text(), QString("Cedola Pronostico"));
    // "Cantina" is a calibrated printer that is installed, so it becomes the window's printer, and
    // the calibration's values reach app.
    QCOMPARE(w.currentPrinter(), std::string("Cantina"));
    QCOMPARE(f.app->calibration.left, 20.0f);

    stored.printer = "Soffitta"; // no longer installed: the default printer
    f.storeCalibration(stored);
    frmStampa again(*f.app, f.platform, f.printer);
    // An empty name means the default printer; no message is shown for the change.
    QCOMPARE(again.currentPrinter(), std::string());
    QVERIFY(f.platform.messages.empty());
}

void TestFrmStampa::rangeIsCheckedBeforeAnything_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    // With no columns the fields keep the values the window loaded, 1 and 0, so DA is after A.
    QTest::newRow("no columns") << 0 << "1"
                                << "0"
                                << "'DA' è maggiore di 'A'"
                                << " !!! E R R O R E !!! "
                                << "meA";
    QTest::newRow("da after a") << 10 << "7"
                                << "3"
                                << "'DA' è maggiore di 'A'"
                                << " !!! E R R O R E !!! "
                                << "meA";
    // An erased DA counts as below the minimum, and focus goes back to that field.
    QTest::newRow("da erased") << 10 << ""
                               << "10"
                               << "'DA' è minore del minimo"
                               << "!!! E R R O R E !!!"
                               << "meDa";
    QTest::newRow("a beyond") << 10 << "1"
                              << "11"
                              << "'A' è maggiore del massimo"
                              << "!!! E R R O R E !!!"
                              << "meA";
}

void TestFrmStampa::rangeIsCheckedBeforeAnything() {
    QFETCH(int, columns);
    QFETCH(QString, da);
    QFETCH(QString, a);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    PrintFixture f;
    f.columns(columns);
    frmStampa w(*f.app, f.platform, f.printer);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Without columns the fields are left as loaded, which is what the "no columns" row expects.
    if (columns > 0) {
        setField(w, "meDa", da);
        setField(w, "meA", a);
    }
    // The coupon is asked for, to prove that a bad range stops even the coupon.
    child<QCheckBox>(w, "chkProspetto")->setChecked(true);
    click(w, "cmdStampa");
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(f.platform.lastMessage().text), text);
    QCOMPARE(QString::fromStdString(f.platform.lastMessage().title), title);
    QCOMPARE(f.platform.lastMessage().icon, Icon::Exclamation);
    QCOMPARE(f.platform.beeps, 1);
    // Focus must go to the field the message is about.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // Not even the coupon.
    QVERIFY(f.printer.previews.empty());
    QVERIFY(f.printer.jobs.empty());
}

void TestFrmStampa::enterMovesOnToThePrintButton() {
    PrintFixture f;
    f.columns(5);
    frmStampa w(*f.app, f.platform, f.printer);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* meDa = child<QLineEdit>(w, "meDa");
    auto* meA = child<QLineEdit>(w, "meA");
    meDa->setFocus();
    // Return in DA moves to A and selects its text, so the next keys replace it.
    QTest::keyClick(meDa, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), meA);
    // '_' is removed from both sides before comparing, so the mask's fill characters in an empty
    // field do not decide the comparison.
    QTRY_COMPARE(meA->selectedText().remove('_'), meA->text().remove('_'));
    // Keypad Enter in A moves on to the print button without printing anything.
    QTest::keyClick(meA, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(w, "cmdStampa"));
    QVERIFY(f.printer.jobs.empty());
}

void TestFrmStampa::printsTheCouponThenTheRangeAfterThePreview() {
    PrintFixture f;
    f.columns(10);
    auto stored = startingCalibration();
    stored.printer = "Ufficio";
    f.storeCalibration(stored);
    frmStampa w(*f.app, f.platform, f.printer);
    setField(w, "meDa", "2");
    setField(w, "meA", "4");
    child<QCheckBox>(w, "chkProspetto")->setChecked(true);
    QStringList shown;
    // Called for each page while the run goes on: it reads the progress window's label and checks
    // that the window's own button is disabled.
    f.printer.onPage = [&](int) {
        auto* progress = test::openWindow("frmPrnInCorso");
        QVERIFY(progress != nullptr);
        QCOMPARE(progress->windowTitle(), QString("Stampa in corso..."));
        shown << child<QLabel>(*progress, "labScheda")->text();
        // The window's own controls rest while the run goes on.
        QVERIFY(!child<QPushButton>(w, "cmdStampa")->isEnabled());
    };
    click(w, "cmdStampa");
    QCOMPARE(f.printer.previews.size(), std::size_t{1});
    QCOMPARE(f.printer.jobs.size(), std::size_t{1});
    const auto& job = f.printer.jobs.front();
    QCOMPARE(job.target, std::string("Ufficio"));
    QVERIFY(!job.pdf);
    // One coupon page plus slips 2, 3 and 4.
    QCOMPARE(job.document.pageCount, 4);
    // The coupon is labelled 000000, and each slip by its six-digit column number.
    QCOMPARE(shown, (QStringList{"Scheda n. 000000", "Scheda n. 000002", "Scheda n. 000003",
                                 "Scheda n. 000004"}));
    // Once the run ends the progress window is gone and printing is possible again.
    QVERIFY(test::openWindow("frmPrnInCorso") == nullptr);
    QVERIFY(child<QPushButton>(w, "cmdStampa")->isEnabled());
    QVERIFY(f.platform.messages.empty());
}

void TestFrmStampa::aCancelledPreviewPrintsNothing() {
    PrintFixture f;
    f.columns(3);
    // The preview is refused, so it is shown once and no job follows.
    f.printer.previewAnswer = false;
    frmStampa w(*f.app, f.platform, f.printer);
    click(w, "cmdStampa");
    QCOMPARE(f.printer.previews.size(), std::size_t{1});
    QVERIFY(f.printer.jobs.empty());
}

void TestFrmStampa::aCalibrationOffTheSlipPrintsNothing() {
    PrintFixture f;
    f.columns(3);
    Calibration stored;
    // A left margin of 1e30 mm puts every mark off the slip, so the window reports it and neither
    // previews nor prints.
    stored.left = 1e30f;
    f.storeCalibration(stored);
    frmStampa w(*f.app, f.platform, f.printer);
    click(w, "cmdStampa");
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    QVERIFY(f.platform.messages[0].text.starts_with("Taratura non valida: Left = 1e+30 mm"));
    QVERIFY(f.printer.previews.empty());
    QVERIFY(f.printer.jobs.empty());
}

// A program folder without "print.cfg" reads all zeros: every mark would land
// on one spot, so the user is asked before anything goes out, on paper or PDF.
void TestFrmStampa::anAllZeroCalibrationAsksFirst_data() {
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<bool>("answerYes");
    QTest::newRow("print, no") << false << false;
    QTest::newRow("print, yes") << false << true;
    QTest::newRow("pdf, no") << true << false;
    QTest::newRow("pdf, yes") << true << true;
}

void TestFrmStampa::anAllZeroCalibrationAsksFirst() {
    QFETCH(bool, pdf);
    QFETCH(bool, answerYes);
    PrintFixture f;
    f.columns(3);
    f.platform.answers = {answerYes ? Answer::Yes : Answer::No};
    // A PDF name is ready for the rows where the user says yes.
    f.platform.fileNames = {f.folder.file("schede.pdf")};
    frmStampa w(*f.app, f.platform, f.printer);
    click(w, pdf ? "cmdPdf" : "cmdStampa");
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    const auto& asked = f.platform.messages[0];
    QCOMPARE(QString::fromStdString(asked.text),
             QString("La taratura della stampante è tutta a zero: le schede non saranno "
                     "stampate nelle caselle. Stampare lo stesso?"));
    QCOMPARE(asked.title, std::string("Stampa Schedine"));
    QCOMPARE(asked.icon, Icon::Question);
    QCOMPARE(asked.buttons, Buttons::YesNo);
    // Yes gives one job, paper or PDF; No gives none.
    QCOMPARE(f.printer.jobs.size(), std::size_t{answerYes ? 1u : 0u});
    // No asks for nothing more: no file name, no preview.
    QCOMPARE(f.platform.fileRequests.size(), std::size_t{pdf && answerYes ? 1u : 0u});
    // Only paper gets a preview; a PDF never asks for one.
    QCOMPARE(f.printer.previews.size(), std::size_t{!pdf && answerYes ? 1u : 0u});

    // The starting calibration a new program folder gets asks nothing.
    f.platform.messages.clear();
    f.storeCalibration(startingCalibration());
    frmStampa calibrated(*f.app, f.platform, f.printer);
    click(calibrated, "cmdStampa");
    QVERIFY(f.platform.messages.empty());
    // The second window prints without asking: 1 + 1 = 2 jobs after a yes, 0 + 1 after a no.
    QCOMPARE(f.printer.jobs.size(), std::size_t{answerYes ? 2u : 1u});
}

void TestFrmStampa::interruptingStopsBetweenSlips_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("drawn");
    QTest::newRow("yes: the slips begun") << true << 3;
    QTest::newRow("no: all of them") << false << 6;
}

void TestFrmStampa::interruptingStopsBetweenSlips() {
    QFETCH(bool, confirm);
    QFETCH(int, drawn);
    PrintFixture f;
    f.columns(6);
    f.storeCalibration(startingCalibration());
    f.platform.answers = {confirm ? Answer::Yes : Answer::No};
    frmStampa w(*f.app, f.platform, f.printer);
    f.printer.onPage = [&](int page) {
        // No coupon is asked for, so pages 0 to 5 are the six slips and page 2 is the third.
        if (page == 2) { // while the third slip prints
            auto* progress = test::openWindow("frmPrnInCorso");
            QVERIFY(progress != nullptr);
            child<QPushButton>(*progress, "cmdInterrompi")->click();
        }
    };
    click(w, "cmdStampa");
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    QCOMPARE(f.platform.messages[0].text, std::string("Sicuro di interrompere la stampa ?"));
    QCOMPARE(f.platform.messages[0].title, std::string("Stampa in corso..."));
    QCOMPARE(f.platform.messages[0].icon, Icon::Question);
    QCOMPARE(f.platform.messages[0].buttons, Buttons::YesNo);
    QCOMPARE(f.platform.beeps, 1);
    const auto& job = f.printer.jobs.front();
    // Yes stops after the slip under way, pages 0 to 2, so 3 are drawn; No lets all 6 through.
    QCOMPARE(static_cast<int>(job.pagesDrawn.size()), drawn);
    QCOMPARE(job.interrupted, confirm);
}

void TestFrmStampa::aFailureOnTheCouponNamesIt() {
    PrintFixture f;
    f.columns(3);
    // The fake printer fails with this number and text; the message must name the procedure that
    // was running.
    f.printer.failure = PrintFailure{482, "Printer error"};
    frmStampa w(*f.app, f.platform, f.printer);
    child<QCheckBox>(w, "chkProspetto")->setChecked(true);
    click(w, "cmdStampa");
    QCOMPARE(f.platform.lastMessage().text,
             std::string("Error 482 (Printer error) in procedure Stampa Prospetto"));
    QCOMPARE(f.platform.lastMessage().icon, Icon::None);
    QVERIFY(f.platform.lastMessage().title.empty());

    // The coupon box is still checked, so page 0 is the coupon and page 1 the first slip; the
    // failure now belongs to the slip loop.
    f.printer.failAtPage = 1; // on the first slip
    click(w, "cmdStampa");
    QCOMPARE(
        f.platform.lastMessage().text,
        std::string("Error 482 (Printer error) in procedure cmdStampa_Click of Form frmStampa"));
}

void TestFrmStampa::savesAsPdfWhereTheUserSays() {
    PrintFixture f;
    f.columns(4);
    frmStampa w(*f.app, f.platform, f.printer);
    // The first request gets no name, as when the user cancels the dialog, so no job is made; the
    // second gets a name.
    f.platform.fileNames = {std::nullopt, f.folder.file("schede.pdf")};
    click(w, "cmdPdf");
    QVERIFY(f.printer.jobs.empty());
    click(w, "cmdPdf");
    QCOMPARE(f.platform.fileRequests.back(),
             "save " + f.folder.folder() +
                 "|PDF, posizioni dall'angolo del foglio, da stampare al 100 %|*.pdf|prova.pdf");
    QCOMPARE(f.printer.jobs.size(), std::size_t{1});
    QVERIFY(f.printer.jobs[0].pdf);
    QCOMPARE(f.printer.jobs[0].target, f.folder.file("schede.pdf"));
    QCOMPARE(f.printer.jobs[0].document.pageCount, 4);
    // A PDF is saved without a preview.
    QVERIFY(f.printer.previews.empty());
}

// The office printer's printable area: 6.35 mm at the sides, 12.7 mm at
// top and bottom of an A4 sheet.
constexpr PrintableArea kOfficeArea{6.35, 12.7, 197.3, 271.6};

void TestFrmStampa::aPdfIsPlacedForTheCalibratedPrinterWhenInstalled_data() {
    QTest::addColumn<QString>("calibrated");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<QString>("filter");
    // With the calibrated printer installed, every mark is shifted by the top-left corner of its
    // printable area, 6.35 mm and 12.7 mm, and the dialog's filter names the printer.
    QTest::newRow("installed") << "Cantina" << 6.35 << 12.7
                               << "PDF, posizioni per la stampante \"Cantina\", da stampare al "
                                  "100 %|*.pdf";
    // An uninstalled printer or no printer name means no shift, with positions from the sheet's
    // corner.
    QTest::newRow("not installed")
        << "Soffitta" << 0.0 << 0.0
        << "PDF, posizioni dall'angolo del foglio, da stampare al 100 %|*.pdf";
    QTest::newRow("none named")
        << "" << 0.0 << 0.0 << "PDF, posizioni dall'angolo del foglio, da stampare al 100 %|*.pdf";
}

void TestFrmStampa::aPdfIsPlacedForTheCalibratedPrinterWhenInstalled() {
    QFETCH(QString, calibrated);
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(QString, filter);
    PrintFixture f;
    f.columns(2);
    f.printer.state.area = kOfficeArea;
    auto stored = startingCalibration();
    stored.printer = calibrated.toStdString();
    f.storeCalibration(stored);
    frmStampa w(*f.app, f.platform, f.printer);
    f.platform.fileNames = {f.folder.file("schede.pdf")};
    click(w, "cmdPdf");
    QVERIFY(f.platform.messages.empty());
    QCOMPARE(f.platform.fileRequests.back(),
             "save " + f.folder.folder() + "|" + filter.toStdString() + "|prova.pdf");
    QCOMPARE(f.printer.jobs.size(), std::size_t{1});
    SlipPrintInputs inputs;
    inputs.system = &f.app->system;
    inputs.calibration = stored;
    // The reference page is built from the same system and calibration; the saved document has no
    // coupon, so its page 0 matches slip 1.
    const auto plan = slipPage(inputs, 1);
    const auto saved = f.printer.jobs[0].document.page(0);
    QCOMPARE(saved.items.size(), plan.items.size());
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        // Only rectangles are compared by position; other items have to match only in number.
        if (const auto* mark = std::get_if<RectItem>(&plan.items[i])) {
            const auto* placed = std::get_if<RectItem>(&saved.items[i]);
            QVERIFY(placed != nullptr);
            QCOMPARE(placed->x, mark->x + dx);
            QCOMPARE(placed->y, mark->y + dy);
        }
    }
}

// The four ways the printer can stand in the way of printing.
enum class PrinterSetup { NoneInstalled, CalibratedMissing, Stopped, Refusing };
// Registered so that QTest::addColumn and QFETCH can carry the value.
Q_DECLARE_METATYPE(PrinterSetup)

void TestFrmStampa::thePrinterIsSaidBeforeAnyPreview_data() {
    QTest::addColumn<PrinterSetup>("setup");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("printedOn"); // "-" when nothing is printed
    const QString missing = "La stampante \"Soffitta\" della taratura non è installata: le "
                            "schede andranno alla stampante \"Ufficio\", con la taratura fatta "
                            "per \"Soffitta\".\nStampare lo stesso?";
    const QString stopped = "La stampante \"Ufficio\" è ferma: coperchio aperto.\nLe stampe "
                            "resteranno in coda finché non riparte.\nStampare lo stesso?";
    // With no printer installed, nothing can print, even after a yes.
    QTest::newRow("no printer") << PrinterSetup::NoneInstalled << true
                                << "Attenzione nessuna stampante installata"
                                << "Importante" << int(Icon::Critical) << "-";
    // A yes prints on the default printer, which a job records as an empty target.
    QTest::newRow("calibrated missing, yes") << PrinterSetup::CalibratedMissing << true << missing
                                             << "Stampa Schedine" << int(Icon::Question) << "";
    QTest::newRow("calibrated missing, no") << PrinterSetup::CalibratedMissing << false << missing
                                            << "Stampa Schedine" << int(Icon::Question) << "-";
    QTest::newRow("stopped, yes") << PrinterSetup::Stopped << true << stopped << "Stampa Schedine"
                                  << int(Icon::Question) << "Ufficio";
    QTest::newRow("stopped, no") << PrinterSetup::Stopped << false << stopped << "Stampa Schedine"
                                 << int(Icon::Question) << "-";
    // A printer that refuses jobs is only reported, with no question, so nothing is printed
    // despite the yes.
    QTest::newRow("refusing") << PrinterSetup::Refusing << true
                              << "La stampante \"Ufficio\" non accetta stampe: Carta esaurita."
                              << "Stampa Schedine" << int(Icon::Critical) << "-";
}

void TestFrmStampa::thePrinterIsSaidBeforeAnyPreview() {
    QFETCH(PrinterSetup, setup);
    QFETCH(bool, answerYes);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(QString, printedOn);
    PrintFixture f;
    f.columns(2);
    auto stored = startingCalibration();
    // Only the row with an uninstalled calibrated printer names "Soffitta"; the other rows name
    // "Ufficio".
    stored.printer = setup == PrinterSetup::CalibratedMissing ? "Soffitta" : "Ufficio";
    f.storeCalibration(stored);
    if (setup == PrinterSetup::NoneInstalled) {
        // Clearing the list leaves no printer at all.
        f.printer.printers.clear();
    }
    f.printer.state.stopped = setup == PrinterSetup::Stopped;
    f.printer.state.acceptingJobs = setup != PrinterSetup::Refusing;
    // The stop reason is set for every row; the expected texts show it only for the stopped
    // printer and the refusing one.
    f.printer.state.reason = setup == PrinterSetup::Stopped ? "coperchio aperto" : "Carta esaurita";
    f.platform.answers = {answerYes ? Answer::Yes : Answer::No};
    frmStampa w(*f.app, f.platform, f.printer);
    click(w, "cmdStampa");
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(f.platform.messages.front().text), text);
    QCOMPARE(QString::fromStdString(f.platform.messages.front().title), title);
    QCOMPARE(int(f.platform.messages.front().icon), icon);
    if (printedOn == "-") {
        QVERIFY(f.printer.previews.empty());
        QVERIFY(f.printer.jobs.empty());
    } else {
        QCOMPARE(f.printer.previews.size(), std::size_t{1});
        QCOMPARE(f.printer.jobs.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(f.printer.jobs.front().target), printedOn);
    }
}

void TestFrmStampa::slipTextsOffThePrintableAreaAreSaid_data() {
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("top");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<QString>("text"); // empty: nothing said
    // At left 20 mm and top 60 mm every slip text lies inside the area, so the print goes ahead
    // without a question.
    QTest::newRow("inside") << 20.0f << 60.0f << false << "";
    // Moving top from 60 to 40 puts the name above the area, and the message gives the position
    // that falls outside.
    QTest::newRow("name above the area")
        << 20.0f << 40.0f << false
        << "Con questa taratura la scritta \"prova.dvx\" della scheda cade fuori dall'area "
           "stampabile (X 10.0 mm, Y -15.0 mm dal suo angolo) e non sarà stampata.\nStampare lo "
           "stesso?";
    // A PDF is checked against the printable area in the same way.
    QTest::newRow("texts left of the area, pdf")
        << 5.0f << 60.0f << true
        << "Con questa taratura la scritta \"prova.dvx\" della scheda cade fuori dall'area "
           "stampabile (X -5.0 mm, Y 5.0 mm dal suo angolo) e non sarà stampata.\nStampare lo "
           "stesso?";
}

void TestFrmStampa::slipTextsOffThePrintableAreaAreSaid() {
    QFETCH(float, left);
    QFETCH(float, top);
    QFETCH(bool, pdf);
    QFETCH(QString, text);
    PrintFixture f;
    f.columns(2);
    auto stored = startingCalibration();
    stored.left = left;
    stored.top = top;
    stored.printer = "Ufficio";
    f.storeCalibration(stored);
    // No is given to any question, so a message means that nothing is previewed or printed.
    f.platform.answers = {Answer::No};
    f.platform.fileNames = {f.folder.file("schede.pdf")};
    frmStampa w(*f.app, f.platform, f.printer);
    click(w, pdf ? "cmdPdf" : "cmdStampa");
    if (text.isEmpty()) {
        QVERIFY(f.platform.messages.empty());
        QCOMPARE(f.printer.jobs.size(), std::size_t{1});
        // With nothing to report the job is made and the test ends here.
        return;
    }
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(f.platform.lastMessage().text), text);
    QCOMPARE(f.platform.lastMessage().buttons, Buttons::YesNo);
    QVERIFY(f.printer.previews.empty());
    QVERIFY(f.printer.jobs.empty());
}

void TestFrmStampa::calibrationIsReadAgainAfterItsWindow() {
    PrintFixture f;
    f.columns(2);
    frmStampa w(*f.app, f.platform, f.printer);
    QCOMPARE(w.currentPrinter(), std::string());
    bool opened = false;
    // Queued before the click: the calibration window is modal, so the click returns only once
    // this has run in its event loop, stored a new calibration and closed the window.
    QTimer::singleShot(0, &w, [&] {
        auto* taratura = test::openWindow("frmTaratura");
        opened = taratura != nullptr && taratura->isModal();
        Calibration saved;
        saved.top = 61.5f;
        saved.printer = "Cantina";
        f.storeCalibration(saved);
        if (taratura) {
            taratura->close();
        }
    });
    click(w, "cmdTaratura");
    QVERIFY(opened);
    // After the calibration window closes, the stored calibration is read again, its values and
    // printer too.
    QCOMPARE(f.app->calibration.top, 61.5f);
    QCOMPARE(w.currentPrinter(), std::string("Cantina"));
}

void TestFrmStampa::theMainWindowRestsWhileTheSlipWindowIsOpen_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("menu") << "menuschedine";
    QTest::newRow("button") << "cmdSchedine";
}

void TestFrmStampa::theMainWindowRestsWhileTheSlipWindowIsOpen() {
    QFETCH(QString, control);
    PrintFixture f;
    f.columns(3);
    QWidget main;
    main.resize(300, 200);
    test::ClickProbe probe(main);
    main.show();
    ModelessWindows modeless;
    WindowContext context{*f.app, f.platform, &main, modeless, {}, &f.printer};
    // The menu entry and the button lead to the same window, through the hub.
    const auto open = hubWindowFor(control.toStdString());
    QVERIFY(open != nullptr);
    open(context);
    QPointer<QWidget> window = test::openWindow("frmStampa");
    QVERIFY(window != nullptr);
    // While the slip window is open the main window takes no clicks, but the slip window itself is
    // enabled.
    QVERIFY(!probe.windowTakesClicks());
    QVERIFY(window->isEnabled());
    // Owned by the main window, so it stays in front of it.
    QCOMPARE(window->parentWidget(), &main);
    // Escape closes the window, and the QPointer becomes null only once the window has been
    // destroyed.
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
    // Once the slip window is gone the main window takes clicks again.
    QVERIFY(probe.windowTakesClicks());
    QVERIFY(main.isEnabled());
}

// Opened from the hub the window is window-modal over the main window; its
// progress window must still take the user's click, and Escape must not end
// the window under a run that still reads it.
void TestFrmStampa::aRunFromTheHubKeepsTheWindowAndItsProgressUsable() {
    PrintFixture f;
    f.columns(6);
    f.storeCalibration(startingCalibration());
    QWidget main;
    main.resize(300, 200);
    test::ClickProbe probe(main);
    main.show();
    ModelessWindows modeless;
    WindowContext context{*f.app, f.platform, &main, modeless, {}, &f.printer};
    // Opened through the hub, just as by the button.
    hubWindowFor("cmdSchedine")(context);
    QPointer<QWidget> window = test::openWindow("frmStampa");
    QVERIFY(window != nullptr);
    // The answer to the interruption question.
    f.platform.answers = {Answer::Yes};
    bool escapeIgnored = false;
    f.printer.onPage = [&](int page) {
        if (page != 2) {
            return;
        }
        // Escape during the run must leave the window visible; the QPointer check guards against
        // the window being deleted by the key.
        QTest::keyClick(window, Qt::Key_Escape);
        escapeIgnored = window && window->isVisible();
        auto* progress = test::openWindow("frmPrnInCorso");
        QVERIFY(progress != nullptr);
        auto* interrupt = child<QPushButton>(*progress, "cmdInterrompi");
        // Through the window system, as a user's click: modality would stop it.
        QTest::mouseClick(progress->windowHandle(), Qt::LeftButton, {},
                          interrupt->mapTo(progress, interrupt->rect().center()));
    };
    // openWindow gives a QWidget; the window found under that name is the frmStampa.
    click(*static_cast<frmStampa*>(window.data()), "cmdStampa");
    QVERIFY(escapeIgnored);
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    QCOMPARE(f.platform.messages[0].text, std::string("Sicuro di interrompere la stampa ?"));
    // Confirmed with yes, so the job stops after the slip under way.
    QVERIFY(f.printer.jobs.front().interrupted);
    QVERIFY(window);
    QVERIFY(child<QPushButton>(*window, "cmdStampa")->isEnabled());
    // The run is over but the slip window is still open, so the main window still takes no clicks
    // until the second Escape.
    QVERIFY(!probe.windowTakesClicks());
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
    QVERIFY(probe.windowTakesClicks());
}

QTEST_MAIN(TestFrmStampa)
#include "test_frmStampa.moc"
