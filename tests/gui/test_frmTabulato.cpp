// The listing window: the pictures by colour, the copies, the listing sent
// once per copy to the settings' printer, the PDF, the settings button.

#include "PrintWindowTools.h"
#include "frmTabulato.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace dvx;
using test::child;
using test::PrintFixture;

namespace {

// Every seventh pixel in each direction is sampled. The image counts as grey unless some sample's
// red differs from its blue or green by more than 12. A null pixmap gives an empty image and so
// also counts as grey, which is why the tests check isNull() separately.
bool isGrey(const QPixmap& pixmap) {
    const auto image = pixmap.toImage();
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            const auto c = image.pixelColor(x, y);
            if (std::abs(c.red() - c.blue()) > 12 || std::abs(c.red() - c.green()) > 12) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

class TestFrmTabulato : public QObject {
    Q_OBJECT
private slots:
    void showsTheColourPicturesAndOneCopy();
    void blackAndWhiteSwapsThePictures();
    void printsOneJobPerCopyOnTheListingPrinter_data();
    void printsOneJobPerCopyOnTheListingPrinter();
    void aFailureStopsTheCopiesAndSaysWhere();
    void thePrinterIsSaidBeforeAnyPreview_data();
    void thePrinterIsSaidBeforeAnyPreview();
    void theListingIsLaidOutForThePrintersArea();
    void savesEveryCopyInOnePdf();
    void settingsButtonReadsTheSettingsAgain();
    void closingClearsTheLogo();
};

void TestFrmTabulato::showsTheColourPicturesAndOneCopy() {
    PrintFixture f;
    f.shipImages();
    f.columns(20);
    frmTabulato w(*f.app, f.platform, f.printer);
    QCOMPARE(w.windowTitle(), QString("Stampa Tabulato"));
    // Colour printing starts checked, with one copy.
    QVERIFY(child<QCheckBox>(w, "chkColor")->isChecked());
    QCOMPARE(child<QCheckBox>(w, "chkColor")->text(), QString("A colori"));
    QCOMPARE(child<QLabel>(w, "labCopie")->text(), QString("1"));
    QVERIFY(!child<QLabel>(w, "logo")->pixmap().isNull());
    // The colour pictures must show real colour, not just be present.
    QVERIFY(!isGrey(child<QLabel>(w, "logo")->pixmap()));
    QVERIFY(!isGrey(child<QLabel>(w, "vietato")->pixmap()));
    // The scroll bar alone drives both the copies label and copies().
    child<QScrollBar>(w, "VsCopie")->setValue(3);
    QCOMPARE(child<QLabel>(w, "labCopie")->text(), QString("3"));
    QCOMPARE(w.copies(), 3);
}

void TestFrmTabulato::blackAndWhiteSwapsThePictures() {
    PrintFixture f;
    f.shipImages();
    f.columns(20);
    frmTabulato w(*f.app, f.platform, f.printer);
    // Unchecking colour swaps the pictures at once, before any printing.
    child<QCheckBox>(w, "chkColor")->setChecked(false);
    QVERIFY(isGrey(child<QLabel>(w, "logo")->pixmap()));
    QVERIFY(isGrey(child<QLabel>(w, "vietato")->pixmap()));
    child<QPushButton>(w, "cmdStampa")->click();
    // The image items on the first page of the first job are collected in page order; the logo
    // comes first, then the second picture, both as black-and-white files.
    const auto page = f.printer.jobs.front().document.page(0);
    QStringList pictures;
    for (const auto& item : page.items) {
        if (const auto* image = std::get_if<ImageItem>(&item)) {
            pictures << QString::fromStdString(image->path);
        }
    }
    QCOMPARE(pictures,
             (QStringList{QString::fromStdString(f.folder.file("images/logoTabulatoBW.jpg")),
                          QString::fromStdString(f.folder.file("images/vietatoBW.jpg"))}));
}

void TestFrmTabulato::printsOneJobPerCopyOnTheListingPrinter_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("target");
    // The first column is the printer stored in the settings, the second the target the jobs must
    // carry. An empty target stands for the default printer, used when the stored one is not
    // found.
    QTest::newRow("installed") << "Cantina"
                               << "Cantina";
    QTest::newRow("gone: the default") << "Soffitta"
                                       << "";
}

void TestFrmTabulato::printsOneJobPerCopyOnTheListingPrinter() {
    QFETCH(QString, stored);
    QFETCH(QString, target);
    PrintFixture f;
    f.columns(20);
    f.app->settings.stampanteTabulato = stored.toStdString();
    f.app->settings.intestazione = "Ricevitoria";
    frmTabulato w(*f.app, f.platform, f.printer);
    child<QScrollBar>(w, "VsCopie")->setValue(2);
    // The print button is checked at every page, to show it stays disabled while the listing is
    // produced and a second click cannot start another run.
    f.printer.onPage = [&](int) { QVERIFY(!child<QPushButton>(w, "cmdStampa")->isEnabled()); };
    child<QPushButton>(w, "cmdStampa")->click();
    // One preview serves every copy; then one job is sent per copy, two here.
    QCOMPARE(f.printer.previews.size(), std::size_t{1});
    QCOMPARE(f.printer.jobs.size(), std::size_t{2});
    for (const auto& job : f.printer.jobs) {
        QCOMPARE(QString::fromStdString(job.target), target);
        const auto first = std::get<TextItem>(job.document.page(0).items.front());
        // The first text item on page 1 is the page header, which carries the settings' heading.
        QCOMPARE(first.text, std::string("Pag. 1 Ricevitoria - By Quorvel - www.decaventrix.it"));
    }
    QVERIFY(child<QPushButton>(w, "cmdStampa")->isEnabled());

    // If the preview is declined, nothing more is sent and the job count stays at two.
    f.printer.previewAnswer = false;
    child<QPushButton>(w, "cmdStampa")->click();
    QCOMPARE(f.printer.jobs.size(), std::size_t{2});
}

void TestFrmTabulato::aFailureStopsTheCopiesAndSaysWhere() {
    PrintFixture f;
    f.columns(5);
    // The printer fails with code 482. Of three copies only one job is recorded: the failure stops
    // the remaining copies.
    f.printer.failure = PrintFailure{482, "Printer error"};
    frmTabulato w(*f.app, f.platform, f.printer);
    child<QScrollBar>(w, "VsCopie")->setValue(3);
    child<QPushButton>(w, "cmdStampa")->click();
    QCOMPARE(f.printer.jobs.size(), std::size_t{1});
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    // The message gives the error number, its text and the window's name, with only an OK button.
    QCOMPARE(f.platform.lastMessage().text,
             std::string("Error 482 (Printer error) in procedure Stampa Tabulato"));
    QCOMPARE(f.platform.lastMessage().buttons, Buttons::Ok);
}

// These are the printer conditions tested; each yields exactly one message.
enum class ListingPrinter { NoneInstalled, Stopped, Refusing, RefusedWhilePrinting };
Q_DECLARE_METATYPE(ListingPrinter)

void TestFrmTabulato::thePrinterIsSaidBeforeAnyPreview_data() {
    QTest::addColumn<ListingPrinter>("setup");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("previewed");
    QTest::newRow("no printer") << ListingPrinter::NoneInstalled
                                << "Attenzione nessuna stampante installata" << false;
    QTest::newRow("stopped") << ListingPrinter::Stopped
                             << "La stampante \"Cantina\" è ferma: coperchio aperto.\nLe stampe "
                                "resteranno in coda finché non riparte.\nStampare lo stesso?"
                             << false;
    QTest::newRow("refusing") << ListingPrinter::Refusing
                              << "La stampante \"Cantina\" non accetta stampe: coperchio aperto."
                              << false;
    QTest::newRow("refused while printing")
        << ListingPrinter::RefusedWhilePrinting
        << "La stampante \"Cantina\" ha rifiutato la stampa: Carta inceppata." << true;
}

void TestFrmTabulato::thePrinterIsSaidBeforeAnyPreview() {
    QFETCH(ListingPrinter, setup);
    QFETCH(QString, text);
    QFETCH(bool, previewed);
    PrintFixture f;
    f.columns(5);
    f.app->settings.stampanteTabulato = "Cantina";
    // Clearing the printer list leaves no printer at all, so the message says none is installed.
    if (setup == ListingPrinter::NoneInstalled) {
        f.printer.printers.clear();
    }
    f.printer.state.stopped = setup == ListingPrinter::Stopped;
    f.printer.state.acceptingJobs = setup != ListingPrinter::Refusing;
    f.printer.state.reason = "coperchio aperto";
    if (setup == ListingPrinter::RefusedWhilePrinting) {
        // Here the printer looks ready, and the failure comes from the job itself with the
        // printer's reason.
        f.printer.failure = PrintFailure{482, "Printer error", "Cantina", "Carta inceppata"};
    }
    // "No" answers the stopped printer's question, so nothing is printed in that case.
    f.platform.answers = {Answer::No};
    frmTabulato w(*f.app, f.platform, f.printer);
    child<QScrollBar>(w, "VsCopie")->setValue(2);
    child<QPushButton>(w, "cmdStampa")->click();
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(f.platform.lastMessage().text), text);
    // Only a refusal during printing comes after the preview. The other checks stop before it, so
    // neither preview nor job happens.
    QCOMPARE(f.printer.previews.size(), std::size_t{previewed ? 1u : 0u});
    QCOMPARE(f.printer.jobs.size(), std::size_t{previewed ? 1u : 0u});
}

// On a printer with margins the rules and bands are cut to its width; the
// PDF keeps the whole sheet.
void TestFrmTabulato::theListingIsLaidOutForThePrintersArea() {
    PrintFixture f;
    f.columns(19 * 4);
    // The printable area given here narrows the listing on the printer; the PDF ignores it.
    f.printer.state.area = {6.35, 12.7, 197.3, 271.6};
    f.platform.fileNames = {f.folder.file("tabulato.pdf")};
    frmTabulato w(*f.app, f.platform, f.printer);
    child<QPushButton>(w, "cmdStampa")->click();
    child<QPushButton>(w, "cmdPdf")->click();
    QCOMPARE(f.printer.jobs.size(), std::size_t{2});
    const auto ruleOf = [](const PrintDocument& document) {
        // The rule is the second item on page 1. Its length is counted in em dashes by dividing
        // its byte size by one em dash's byte size in UTF-8.
        const auto rule = std::get<TextItem>(document.page(0).items[1]).text;
        return static_cast<int>(rule.size() / std::string("\u2014").size());
    };
    // The printer job gets 92 dashes within its margins, while the PDF keeps 96 for the whole
    // sheet.
    QCOMPARE(ruleOf(f.printer.jobs[0].document), 92);
    QCOMPARE(ruleOf(f.printer.jobs[1].document), 96);
}

void TestFrmTabulato::savesEveryCopyInOnePdf() {
    PrintFixture f;
    // With 76 columns each copy takes two pages, so two copies fill four pages in one PDF job.
    f.columns(19 * 4); // two pages a copy
    frmTabulato w(*f.app, f.platform, f.printer);
    child<QScrollBar>(w, "VsCopie")->setValue(2);
    f.platform.fileNames = {f.folder.file("tabulato.pdf")};
    child<QPushButton>(w, "cmdPdf")->click();
    // The save request names the fixture folder, a PDF filter and the suggested file name.
    QCOMPARE(f.platform.fileRequests.back(), "save " + f.folder.folder() + "|PDF|*.pdf|prova.pdf");
    QCOMPARE(f.printer.jobs.size(), std::size_t{1});
    QVERIFY(f.printer.jobs[0].pdf);
    QCOMPARE(f.printer.jobs[0].document.pageCount, 4);
}

void TestFrmTabulato::settingsButtonReadsTheSettingsAgain() {
    PrintFixture f;
    f.columns(3);
    // The settings file holds the heading "Prima" on its first line and "Ufficio" on its second.
    f.folder.write("impostazioni.cfg", "Prima\r\nUfficio\r\n");
    frmTabulato w(*f.app, f.platform, f.printer);
    // The timer fires from the event loop that runs while the settings window is open, because the
    // click below does not return until that window closes.
    QTimer::singleShot(0, [&] {
        auto* dialog = test::openWindow("frmImpostazioni");
        QVERIFY(dialog != nullptr);
        child<QLineEdit>(*dialog, "mskIntestazione")->setText("Dopo");
        child<QPushButton>(*dialog, "cmdSalva")->click();
    });
    child<QPushButton>(w, "cmdImpostazioni")->click();
    // Saving the dialog must reload the settings into the app state; the heading becomes "Dopo".
    QCOMPARE(f.app->settings.intestazione, std::string("Dopo"));
    child<QPushButton>(w, "cmdStampa")->click();
    const auto first = std::get<TextItem>(f.printer.jobs.front().document.page(0).items.front());
    QCOMPARE(first.text, std::string("Pag. 1 Dopo - By Quorvel - www.decaventrix.it"));
    // The target still comes from the settings file's printer, which the dialog left unchanged.
    QCOMPARE(f.printer.jobs.front().target, std::string("Ufficio"));
}

void TestFrmTabulato::closingClearsTheLogo() {
    PrintFixture f;
    f.shipImages();
    frmTabulato w(*f.app, f.platform, f.printer);
    w.show();
    QVERIFY(!child<QLabel>(w, "logo")->pixmap().isNull());
    w.close();
    // Closing the window must empty the logo label.
    QVERIFY(child<QLabel>(w, "logo")->pixmap().isNull());
}

QTEST_MAIN(TestFrmTabulato)
#include "test_frmTabulato.moc"
