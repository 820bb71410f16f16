// The calibration window: printers and their warnings, the scroll bars in
// hundredths of a millimetre, the quality options, the drawing, the test
// slip with the window's values, the save.

#include "PrintWindowTools.h"
#include "frmTaratura.h"

#include "SlipGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>

#include <limits>

using namespace dvx;
using test::child;
using test::PrintFixture;

namespace {

// Each field gets a distinct value that is not a whole number, so each scroll bar and text box can
// be matched to one field. Only the printer name varies between callers, and the quality is the
// normal one.
Calibration stored(const char* printer) {
    Calibration c;
    c.top = 55.5f;
    c.left = 12.25f;
    c.xDist = 5.08f;
    c.yDist = 6.35f;
    c.quality = kQualityNormale;
    c.printer = printer;
    return c;
}

} // namespace

// Each slot builds its own PrintFixture, so the stored file, the installed printers and the
// recorded messages never carry over from one test function to the next.
class TestFrmTaratura : public QObject {
    Q_OBJECT
private slots:
    void showsTheStoredValues();
    void printersAndTheirWarnings_data();
    void printersAndTheirWarnings();
    void scrollBarsHoldHundredths();
    void typedValuesMoveTheBars();
    void qualityOptionIsYellow();
    void drawingFollowsTheValues();
    void testSlipUsesTheUnsavedValuesOnTheChosenPrinter();
    void testSlipShowsTheStakeInTheLocale();
    void testSlipFailures_data();
    void testSlipFailures();
    void saveWritesTheRecordFile();
    void fileThatCannotPrintKeepsTheValuesInUse();
};

void TestFrmTaratura::showsTheStoredValues() {
    PrintFixture f;
    f.storeCalibration(stored("Cantina"));
    frmTaratura w(*f.app, f.platform, f.printer);
    QVERIFY(w.windowTitle().startsWith("Taratura Scheda"));
    QCOMPARE(child<QScrollBar>(w, "VsTop")->value(), 5550);
    QCOMPARE(child<QScrollBar>(w, "vsLeft")->value(), 1225);
    QCOMPARE(child<QScrollBar>(w, "VsX")->value(), 508);
    QCOMPARE(child<QScrollBar>(w, "VsY")->value(), 635);
    // The top bar reaches 30000 hundredths (300 mm). The distance bars stop at 3000 (30 mm), which
    // is the limit a typed Y is clamped to in typedValuesMoveTheBars.
    QCOMPARE(child<QScrollBar>(w, "VsTop")->maximum(), 30000);
    QCOMPARE(child<QScrollBar>(w, "VsX")->maximum(), 3000);
    QCOMPARE(child<QLineEdit>(w, "labTop")->text(), QString("55.5"));
    QCOMPARE(child<QLineEdit>(w, "labX")->text(), QString("5.08"));
    // A stored quality of kQualityNormale checks the first option.
    QVERIFY(child<QRadioButton>(w, "optColor0")->isChecked());
    QCOMPARE(child<QComboBox>(w, "cmbStampante")->currentText(), QString("Cantina"));
    QCOMPARE(w.currentPrinter(), std::string("Cantina"));
    // A stored printer that is installed raises no warning while the window is built.
    QVERIFY(f.platform.messages.empty());
}

// There are four rows. When the stored printer is installed, it is shown with no warning. When it
// is gone, or there is no file, the combo falls back to the first installed name and warns. When
// no printer is installed, the combo stays empty and the warning says so.
void TestFrmTaratura::printersAndTheirWarnings_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("storedPrinter");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("warning");
    QTest::newRow("stored, installed") << QStringList{"Ufficio", "Cantina"} << "Cantina"
                                       << "Cantina"
                                       << "";
    QTest::newRow("stored, gone") << QStringList{"Ufficio", "Cantina"} << "Soffitta"
                                  << "Ufficio"
                                  << "Attenzione selezionare una stampante";
    QTest::newRow("no file") << QStringList{"Ufficio"} << ""
                             << "Ufficio"
                             << "Attenzione selezionare una stampante";
    QTest::newRow("none installed") << QStringList{} << "Cantina"
                                    << ""
                                    << "Attenzione nessuna stampante installata";
}

void TestFrmTaratura::printersAndTheirWarnings() {
    QFETCH(QStringList, installed);
    QFETCH(QString, storedPrinter);
    QFETCH(QString, shown);
    QFETCH(QString, warning);
    PrintFixture f;
    // The fixture's default printers are cleared so that only the row's names are installed.
    f.printer.printers.clear();
    for (const auto& name : installed) {
        f.printer.printers.push_back(name.toStdString());
    }
    // An empty name stores no calibration at all, which gives the "no file" row.
    if (!storedPrinter.isEmpty()) {
        f.storeCalibration(stored(storedPrinter.toUtf8().constData()));
    }
    // The file is read before the window opens, so the test can prove that construction writes
    // nothing, even when it warns.
    const auto before = f.folder.read("print.cfg");
    frmTaratura w(*f.app, f.platform, f.printer);
    auto* combo = child<QComboBox>(w, "cmbStampante");
    QCOMPARE(combo->count(), installed.size());
    QCOMPARE(combo->currentText(), shown);
    if (warning.isEmpty()) {
        QVERIFY(f.platform.messages.empty());
    } else {
        // Each warning case shows exactly one critical box titled "Importante".
        QCOMPARE(f.platform.messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(f.platform.lastMessage().text), warning);
        QCOMPARE(f.platform.lastMessage().title, std::string("Importante"));
        QCOMPARE(f.platform.lastMessage().icon, Icon::Critical);
    }
    // Nothing is saved until the save button.
    QCOMPARE(f.folder.read("print.cfg"), before);
}

void TestFrmTaratura::scrollBarsHoldHundredths() {
    PrintFixture f;
    frmTaratura w(*f.app, f.platform, f.printer);
    // The value is in hundredths: 1234 shows as "12.34" and becomes an xDist of 12.34 mm.
    child<QScrollBar>(w, "VsX")->setValue(1234);
    QCOMPARE(child<QLineEdit>(w, "labX")->text(), QString("12.34"));
    QCOMPARE(w.calibration().xDist, 12.34f);
    auto* top = child<QScrollBar>(w, "VsTop");
    // The bar needs focus for the key click to reach it.
    top->setFocus();
    // Without a stored file the top starts at zero, so one page step gives 100 hundredths, which
    // the box shows as "1".
    QTest::keyClick(top, Qt::Key_PageDown); // a millimetre more
    QCOMPARE(child<QLineEdit>(w, "labTop")->text(), QString("1"));
    QCOMPARE(w.calibration().top, 1.0f);
}

void TestFrmTaratura::typedValuesMoveTheBars() {
    PrintFixture f;
    frmTaratura w(*f.app, f.platform, f.printer);
    auto* text = child<QLineEdit>(w, "labLeft");
    // A comma is accepted as the decimal separator: "21,5" moves the bar to 2150. The box is
    // rewritten with a point, as the check after the bad input shows.
    text->setText("21,5");
    emit text->editingFinished();
    QCOMPARE(child<QScrollBar>(w, "vsLeft")->value(), 2150);
    QCOMPARE(w.calibration().left, 21.5f);
    // Text that is not a number leaves the bar at 2150 and puts the last good value back in the
    // box.
    text->setText("quattro");
    emit text->editingFinished();
    QCOMPARE(child<QScrollBar>(w, "vsLeft")->value(), 2150);
    QCOMPARE(text->text(), QString("21.5"));
    // 99 mm is beyond the distance bars' maximum, so the value is clamped to 3000 hundredths.
    child<QLineEdit>(w, "labY")->setText("99");
    emit child<QLineEdit>(w, "labY")->editingFinished();
    QCOMPARE(child<QScrollBar>(w, "VsY")->value(), 3000); // at most 30 mm
}

void TestFrmTaratura::qualityOptionIsYellow() {
    PrintFixture f;
    auto c = stored("Ufficio");
    // The stored quality 1234 is read as draft, so "Bassa" starts checked.
    c.quality = 1234; // anything but 9999 is draft
    f.storeCalibration(c);
    frmTaratura w(*f.app, f.platform, f.printer);
    // The window is shown and exposed so that the background colours read are the ones actually
    // painted.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* normale = child<QRadioButton>(w, "optColor0");
    auto* bassa = child<QRadioButton>(w, "optColor1");
    QCOMPARE(normale->text(), QString("&Normale"));
    QCOMPARE(bassa->text(), QString("&Bassa"));
    QVERIFY(bassa->isChecked());
    QCOMPARE(test::backgroundOf(bassa), QColor(255, 255, 0));
    QVERIFY(test::backgroundOf(normale) != QColor(255, 255, 0));
    // Clicking Normale stores 9999 and moves the yellow background to that option. Only the
    // checked option is yellow.
    normale->click();
    QCOMPARE(w.calibration().quality, std::int16_t{9999});
    QCOMPARE(test::backgroundOf(normale), QColor(255, 255, 0));
    QVERIFY(test::backgroundOf(bassa) != QColor(255, 255, 0));
}

void TestFrmTaratura::drawingFollowsTheValues() {
    PrintFixture f;
    f.storeCalibration(stored("Ufficio"));
    frmTaratura w(*f.app, f.platform, f.printer);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* drawing = child<QWidget>(w, "picGriglia");
    // Grabs of the drawing are compared. Changing X alters the picture, and restoring the stored
    // 508 gives back the same pixels, so the drawing follows only the current values.
    const auto before = drawing->grab().toImage();
    child<QScrollBar>(w, "VsX")->setValue(700);
    const auto after = drawing->grab().toImage();
    QVERIFY(before != after);
    child<QScrollBar>(w, "VsX")->setValue(508);
    QCOMPARE(drawing->grab().toImage(), before);
}

void TestFrmTaratura::testSlipUsesTheUnsavedValuesOnTheChosenPrinter() {
    PrintFixture f;
    f.storeCalibration(stored("Ufficio"));
    f.app->settings.intestazione = "Ricevitoria";
    frmTaratura w(*f.app, f.platform, f.printer);
    // The test expects "Cantina" to be among the fixture's default printers; the job's target
    // confirms the choice.
    child<QComboBox>(w, "cmbStampante")->setCurrentText("Cantina");
    // 6000 hundredths is a top of 60 mm. This is not saved, and the file keeps its 55.5.
    child<QScrollBar>(w, "VsTop")->setValue(6000);
    child<QRadioButton>(w, "optColor1")->click();
    child<QPushButton>(w, "cmdTest")->click();
    // One click gives one preview and one print job.
    QCOMPARE(f.printer.previews.size(), std::size_t{1});
    QCOMPARE(f.printer.jobs.size(), std::size_t{1});
    const auto& job = f.printer.jobs.front();
    QCOMPARE(job.target, std::string("Cantina"));
    QCOMPARE(job.document.quality, PrintQuality::Draft);
    const auto page = job.document.page(0);
    int marks = 0;
    // 1e9 starts above any real y, so the first rectangle always lowers it.
    double top = 1e9;
    // Every rectangle on the first page counts as a mark, and the smallest y is the topmost one.
    // There must be one mark per slip cell, and the topmost must sit at the unsaved 60 mm top.
    for (const auto& item : page.items) {
        if (const auto* r = std::get_if<RectItem>(&item)) {
            ++marks;
            top = std::min(top, r->y);
        }
    }
    QCOMPARE(marks, kSlipColumns * kSlipRows);
    QCOMPARE(top, 60.0);
    // The file still holds what was saved.
    QCOMPARE(LeggiTaratura(f.app->programFolder).top, 55.5f);
    QVERIFY(f.platform.messages.empty());
}

// The printed test slip writes the stake as the preview of the slips does:
// with the user's decimal separator.
void TestFrmTaratura::testSlipShowsTheStakeInTheLocale() {
    // The scope guard restores the default locale even when a failed check returns early, so the
    // later tests do not run in Italian.
    const QLocale before;
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    PrintFixture f;
    f.storeCalibration(stored("Ufficio"));
    // With 2.0 per column, the only euro text on the slip must read "€ 2,00" once trimmed, with
    // the Italian comma.
    f.app->system.pricePerColumn = 2.0f;
    frmTaratura w(*f.app, f.platform, f.printer);
    child<QPushButton>(w, "cmdTest")->click();
    QCOMPARE(f.printer.jobs.size(), std::size_t{1});
    QStringList stakes;
    for (const auto& item : f.printer.jobs.front().document.page(0).items) {
        if (const auto* t = std::get_if<TextItem>(&item);
            t != nullptr && t->text.find("€") != std::string::npos) {
            stakes << QString::fromStdString(t->text).trimmed();
        }
    }
    QCOMPARE(stakes, QStringList{QStringLiteral("€ 2,00")});
}

void TestFrmTaratura::testSlipFailures_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    // Number 482 gets the printer-not-installed text; another number, here 75, gets the generic
    // one.
    QTest::newRow("printer") << 482 << "Stampante non installata";
    QTest::newRow("other") << 75 << "Errore Stampante non previsto";
}

void TestFrmTaratura::testSlipFailures() {
    QFETCH(int, number);
    QFETCH(QString, text);
    PrintFixture f;
    f.storeCalibration(stored("Ufficio"));
    // The fixture's printer fails with the row's number. The detail text "whatever" does not
    // appear in the message the window shows.
    f.printer.failure = PrintFailure{number, "whatever"};
    frmTaratura w(*f.app, f.platform, f.printer);
    child<QPushButton>(w, "cmdTest")->click();
    QCOMPARE(QString::fromStdString(f.platform.lastMessage().text), text);
    QCOMPARE(f.platform.lastMessage().title, std::string("!!! E R R O R E !!!"));
    QCOMPARE(f.platform.lastMessage().icon, Icon::Critical);
}

void TestFrmTaratura::saveWritesTheRecordFile() {
    PrintFixture f;
    // Without a stored file, the first installed name, which is the longest, is selected. This
    // checks that a full 20-character name comes back whole.
    f.printer.printers = {"Stampante ufficio 01", "Cantina"}; // 20 characters
    frmTaratura w(*f.app, f.platform, f.printer);
    // Construction without a file leaves a printer warning, which is cleared so the test can check
    // that the save itself shows nothing.
    f.platform.messages.clear();
    child<QScrollBar>(w, "VsTop")->setValue(5550);
    child<QScrollBar>(w, "vsLeft")->setValue(1225);
    child<QScrollBar>(w, "VsX")->setValue(508);
    child<QScrollBar>(w, "VsY")->setValue(847);
    child<QRadioButton>(w, "optColor0")->click();
    child<QPushButton>(w, "cmdSalva")->click();
    const auto bytes = f.folder.read("print.cfg");
    // The file size is the same for the long name here and for the short name saved below.
    QCOMPARE(bytes.size(), std::size_t{662});
    QCOMPARE(bytes.substr(512, 4), std::string("\x02\x00\x0F\x27", 4));
    const auto back = LeggiTaratura(f.app->programFolder);
    QCOMPARE(back.top, 55.5f);
    QCOMPARE(back.yDist, 8.47f);
    QCOMPARE(back.printer, std::string("Stampante ufficio 01"));
    QVERIFY(f.platform.messages.empty());

    // A second save overwrites the record in place rather than adding to it.
    child<QComboBox>(w, "cmbStampante")->setCurrentText("Cantina");
    child<QPushButton>(w, "cmdSalva")->click();
    QCOMPARE(f.folder.read("print.cfg").size(), std::size_t{662});
    QCOMPARE(LeggiTaratura(f.app->programFolder).printer, std::string("Cantina"));
}

void TestFrmTaratura::fileThatCannotPrintKeepsTheValuesInUse() {
    PrintFixture f;
    auto broken = stored("Cantina");
    // A NaN X distance is outside the 0 to 30 mm range. The window warns once, with an
    // exclamation, and says that the values in use remain.
    broken.xDist = std::numeric_limits<float>::quiet_NaN();
    f.storeCalibration(broken);
    // The values in use are set before the window opens; the window then shows these instead of
    // the rejected file's.
    f.app->calibration = startingCalibration();
    frmTaratura w(*f.app, f.platform, f.printer);
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    QCOMPARE(f.platform.lastMessage().text,
             std::string("Taratura non valida: Xdist = nan mm, fuori dalla schedina (0 - 30 mm). "
                         "Rifare la taratura.\rRestano i valori in uso."));
    QCOMPARE(f.platform.lastMessage().title, std::string("Taratura Scheda"));
    QCOMPARE(f.platform.lastMessage().icon, Icon::Exclamation);
    // 500 and 2000 are the hundredths of the values in use (5 mm and 20 mm), not the file's 508
    // and 1225.
    QCOMPARE(child<QScrollBar>(w, "VsX")->value(), 500);
    QCOMPARE(child<QScrollBar>(w, "vsLeft")->value(), 2000);
    QCOMPARE(w.calibration().xDist, 5.0f);
    // The rejection leaves the program's calibration unchanged as well.
    QCOMPARE(f.app->calibration.xDist, 5.0f);
    QCOMPARE(child<QComboBox>(w, "cmbStampante")->currentText(), QString("Cantina"));
}

QTEST_MAIN(TestFrmTaratura)
#include "test_frmTaratura.moc"
