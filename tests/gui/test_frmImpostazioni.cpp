// The settings dialog: what it shows on loading (and warns about), the save,
// leaving without saving, what it hands back, and the settings file read
// again once it closes.

#include "PrintWindowTools.h"
#include "ReportWindows.h"
#include "Settings.h"
#include "frmImpostazioni.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace dvx;
using test::child;
using test::PrintFixture;

namespace {

// The save the program makes: into the fixture's settings file.
SaveSettings toFile(PrintFixture& f) {
    // The lambda holds the fixture by reference, so the fixture must outlive the SaveSettings it
    // returns. Its result is whatever saveSettings returns, and the dialog acts on that result: a
    // false one keeps it open.
    return [&f](const Settings& settings) {
        return saveSettings(f.app->programFolder, settings, f.platform);
    };
}

} // namespace

// Each slot builds its own PrintFixture, so no file, message or setting carries from one test to
// the next. A slot ending in _data feeds rows to the slot of the same name through QFETCH.
class TestFrmImpostazioni : public QObject {
    Q_OBJECT
private slots:
    void loadsTheFileAndThePrinters_data();
    void loadsTheFileAndThePrinters();
    void saveWritesBothLinesAndCloses();
    void exitWritesNothing();
    void settingsAreReadAgainAfterTheDialog();
    void returnsWhatItSavedOrNothing_data();
    void returnsWhatItSavedOrNothing();
    void failedSaveKeepsTheDialogOpen();
};

// Each row gives the file text to write, the header and printer the dialog must then show, and
// every message expected, in the order they appear.
void TestFrmImpostazioni::loadsTheFileAndThePrinters_data() {
    QTest::addColumn<QString>("file"); // empty: no file
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QStringList>("messages");
    // The double space in the stored header must come through the read and the line edit
    // unchanged.
    QTest::newRow("stored printer installed") << "Ricevitoria  Centrale\r\nCantina\r\n"
                                              << "Ricevitoria  Centrale"
                                              << "Cantina" << QStringList{};
    // The stored printer is not among the fixture's two, so the combo falls back to "Ufficio" and
    // the dialog warns.
    QTest::newRow("stored printer gone")
        << "Ricevitoria\r\nSoffitta\r\n"
        << "Ricevitoria"
        << "Ufficio" << QStringList{"Attenzione selezionare una stampante"};
    // With no file there are two messages: ReadConfiguration reports the failed read, then the
    // dialog warns about the printer. QCOMPARE on the lists checks their order as well.
    QTest::newRow("first start")
        << ""
        << ""
        << "Ufficio"
        << QStringList{"Error 53 (File not found) in procedure ReadConfiguration of Modulo corpo",
                       "Attenzione selezionare una stampante"};
}

void TestFrmImpostazioni::loadsTheFileAndThePrinters() {
    QFETCH(QString, file);
    QFETCH(QString, header);
    QFETCH(QString, printer);
    QFETCH(QStringList, messages);
    PrintFixture f;
    // An empty row writes nothing, so the "first start" row runs the missing-file path.
    if (!file.isEmpty()) {
        f.folder.write("impostazioni.cfg", file.toStdString());
    }
    // What the program does first: read the file, then show it.
    ReadConfiguration(f.app->settings, f.app->programFolder, f.platform);
    frmImpostazioni w(f.app->settings, f.platform, f.printer, toFile(f));
    QCOMPARE(w.windowTitle(), QString("Impostazioni"));
    QCOMPARE(child<QLineEdit>(w, "mskIntestazione")->text(), header);
    // The combo lists the fixture's two printers whatever the file says; a stored name missing
    // from them is not added.
    QCOMPARE(child<QComboBox>(w, "cmbStampante")->count(), 2);
    QCOMPARE(child<QComboBox>(w, "cmbStampante")->currentText(), printer);
    // This gathers every message recorded during the read and the dialog's construction.
    QStringList shown;
    for (const auto& m : f.platform.messages) {
        shown << QString::fromStdString(m.text);
    }
    QCOMPARE(shown, messages);
    // Title and icon are checked only when the last message is the printer warning.
    if (!messages.isEmpty() && messages.back().startsWith("Attenzione")) {
        QCOMPARE(f.platform.lastMessage().title, std::string("Importante"));
        QCOMPARE(f.platform.lastMessage().icon, Icon::Critical);
    }
}

void TestFrmImpostazioni::saveWritesBothLinesAndCloses() {
    PrintFixture f;
    f.folder.write("impostazioni.cfg", "Vecchia\r\nUfficio\r\n");
    f.app->settings = {"Vecchia", "Ufficio"};
    frmImpostazioni w(f.app->settings, f.platform, f.printer, toFile(f));
    w.show();
    child<QLineEdit>(w, "mskIntestazione")->setText("Bar Sport  di Mario");
    child<QComboBox>(w, "cmbStampante")->setCurrentText("Cantina");
    child<QPushButton>(w, "cmdSalva")->click();
    // The file must be exactly two CRLF-ended lines, header then printer, with the double space
    // kept.
    QCOMPARE(f.folder.read("impostazioni.cfg"), std::string("Bar Sport  di Mario\r\nCantina\r\n"));
    // A save that succeeds accepts the dialog and hides it.
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(!w.isVisible());
    // The caller reads the file again; the dialog leaves the values alone.
    QCOMPARE(f.app->settings.intestazione, std::string("Vecchia"));
}

void TestFrmImpostazioni::exitWritesNothing() {
    PrintFixture f;
    f.folder.write("impostazioni.cfg", "Vecchia\r\nUfficio\r\n");
    // The dialog gets a temporary Settings, so it cannot depend on the caller keeping the values
    // alive.
    frmImpostazioni w(Settings{"Vecchia", "Ufficio"}, f.platform, f.printer, toFile(f));
    w.show();
    child<QLineEdit>(w, "mskIntestazione")->setText("Nuova");
    child<QPushButton>(w, "cmdUscita")->click();
    QVERIFY(!w.isVisible());
    // Leaving after an edit must leave the file byte for byte as it was.
    QCOMPARE(f.folder.read("impostazioni.cfg"), std::string("Vecchia\r\nUfficio\r\n"));
}

void TestFrmImpostazioni::settingsAreReadAgainAfterTheDialog() {
    PrintFixture f;
    f.folder.write("impostazioni.cfg", "Vecchia\r\nUfficio\r\n");
    bool modal = false;
    // editSettingsFile blocks in the modal dialog, so this one-shot timer runs inside that loop.
    // It finds the dialog by object name, records whether it is modal, edits the header and saves.
    // A failing QVERIFY here only returns from the lambda.
    QTimer::singleShot(0, [&] {
        auto* dialog = test::openWindow("frmImpostazioni");
        QVERIFY(dialog != nullptr);
        modal = dialog->isModal();
        child<QLineEdit>(*dialog, "mskIntestazione")->setText("Nuova");
        child<QPushButton>(*dialog, "cmdSalva")->click();
    });
    // On return the app's settings must match the file as read again: the new header and the
    // untouched printer.
    editSettingsFile(*f.app, f.platform, f.printer, nullptr);
    QVERIFY(modal);
    QCOMPARE(f.app->settings.intestazione, std::string("Nuova"));
    QCOMPARE(f.app->settings.stampanteTabulato, std::string("Ufficio"));
}

// editSettings hands back exactly what it saved, and nothing when the user
// leaves: the caller writes the file and keeps the values by that answer.
void TestFrmImpostazioni::returnsWhatItSavedOrNothing_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Salva") << "cmdSalva";
    QTest::newRow("Uscita") << "cmdUscita";
}

void TestFrmImpostazioni::returnsWhatItSavedOrNothing() {
    QFETCH(QString, button);
    PrintFixture f;
    f.folder.write("impostazioni.cfg", "Vecchia\r\nUfficio\r\n");
    std::vector<Settings> written;
    // This save wraps the real one and records every Settings it is given, so the test can count
    // the calls.
    const SaveSettings save = [&](const Settings& settings) {
        written.push_back(settings);
        return saveSettings(f.app->programFolder, settings, f.platform);
    };
    // fired proves the lambda ran at all, since a QVERIFY failure inside it would not stop the
    // test.
    bool fired = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = test::openWindow("frmImpostazioni");
        QVERIFY(dialog != nullptr);
        fired = true;
        // The dialog shows what it was handed, not what the file holds.
        QCOMPARE(child<QLineEdit>(*dialog, "mskIntestazione")->text(), QString("Consegnata"));
        QCOMPARE(child<QComboBox>(*dialog, "cmbStampante")->currentText(), QString("Cantina"));
        child<QLineEdit>(*dialog, "mskIntestazione")->setText(QString::fromUtf8("Caffè  Roma"));
        child<QPushButton>(*dialog, button)->click();
    });
    const auto result =
        editSettings(Settings{"Consegnata", "Cantina"}, f.platform, f.printer, save, nullptr);
    QVERIFY(fired);
    // Leaving yields no value, no call to save, and the file as it was.
    if (button == "cmdUscita") {
        QVERIFY(!result.has_value());
        QVERIFY(written.empty());
        QCOMPARE(f.folder.read("impostazioni.cfg"), std::string("Vecchia\r\nUfficio\r\n"));
        return;
    }
    QVERIFY(result.has_value());
    QCOMPARE(result->intestazione, std::string("Caffè  Roma"));
    QCOMPARE(result->stampanteTabulato, std::string("Cantina"));
    // Exactly one save took place, with the same values editSettings returned.
    QCOMPARE(written.size(), std::size_t{1});
    QCOMPARE(written.front().intestazione, result->intestazione);
    QCOMPARE(written.front().stampanteTabulato, result->stampanteTabulato);
    // The file holds what settingsText makes of the returned settings.
    QCOMPARE(f.folder.read("impostazioni.cfg"), settingsText(*result));
}

// A save that fails has said so; the dialog stays with what was typed, and a
// later save that works is the one handed back.
void TestFrmImpostazioni::failedSaveKeepsTheDialogOpen() {
    PrintFixture f;
    int attempts = 0;
    // The first call leaves attempts at 1 and returns false (1 > 1 fails); the second returns
    // true.
    const SaveSettings save = [&](const Settings&) { return ++attempts > 1; };
    bool stayed = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = test::openWindow("frmImpostazioni");
        QVERIFY(dialog != nullptr);
        child<QLineEdit>(*dialog, "mskIntestazione")->setText("Prima");
        child<QPushButton>(*dialog, "cmdSalva")->click();
        // stayed is taken between the two clicks: after the failed save the dialog must still be
        // visible and still hold "Prima".
        stayed = dialog->isVisible() &&
                 child<QLineEdit>(*dialog, "mskIntestazione")->text() == QString("Prima");
        child<QLineEdit>(*dialog, "mskIntestazione")->setText("Seconda");
        child<QPushButton>(*dialog, "cmdSalva")->click();
    });
    const auto result = editSettings(Settings{}, f.platform, f.printer, save, nullptr);
    QVERIFY(stayed);
    // Two attempts show that the failed save did not end the dialog and that the second click
    // saved again.
    QCOMPARE(attempts, 2);
    QVERIFY(result.has_value());
    QCOMPARE(result->intestazione, std::string("Seconda"));
}

QTEST_MAIN(TestFrmImpostazioni)
#include "test_frmImpostazioni.moc"
