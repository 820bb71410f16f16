// The program driven from the keyboard alone, as a person does it: the real
// main window with the real message boxes and file dialogs, every key sent
// to whatever has the focus, every step waiting for the state the last one
// should have brought. Each flow ends with File > Uscita and Yes, and then
// reads what landed on disk.

#include "AppState.h"
#include "ArchiveFile.h"
#include "ArchiveFixtures.h"
#include "CliRunner.h"
#include "Guarantee.h"
#include "KeyboardSession.h"
#include "MatricesIndex.h"
#include "NumberSet.h"
#include "ProgramInfo.h"
#include "ProgramPaths.h"
#include "QtPlatform.h"
#include "RecordingPlatform.h"
#include "ScratchFolder.h"
#include "SumCount.h"
#include "SystemFile.h"
#include "frmMAIN.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

using namespace dvx;
using test::front;
using test::frontIs;
using test::frontIsNamed;
using test::frontMessage;
using test::frontMessageSays;
using test::frontTitleStartsWith;
using test::menuOpen;
using test::press;
using test::type;

namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The desktop program as main() puts it together, in a program folder of
// its own that already has its settings file (no first-start message).
struct Desktop {
    test::ScratchFolder folder;
    AppState app;
    QtPlatform platform{QString::fromUtf8(kProgramTitle.data(), kProgramTitle.size())};
    std::unique_ptr<frmMAIN> window;

    Desktop() { folder.write("impostazioni.cfg", "Sistema di prova\r\nStampante\r\n"); }

    bool start() {
        app.programFolder = folder.folder();
        if (prepareProgramFolder(folder.folder(), folder.file("no-shipped-data"))) {
            return false;
        }
        window = std::make_unique<frmMAIN>(app, platform);
        platform.setDialogParent(window.get());
        window->show();
        window->resetSystem(false);
        LoadArchivioDVX(archivePath(app.programFolder), app.archivio, platform);
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    bool inFront() const { return frontIs(window.get()); }
    QString label(const char* name) const { return window->findChild<QLabel*>(name)->text(); }
};

// Space picks the number under the cursor of the grid, Right moves on.
void pickFirstNumbers(int count) {
    for (int i = 0; i < count; ++i) {
        press(Qt::Key_Space);
        press(Qt::Key_Right);
    }
}

// Opens the menu with Alt+menuKey, and presses entryKey in it.
void menuEntry(test::KeyboardSession& session, const QString& what, Qt::Key menuKey,
               std::function<bool()> ready, std::function<void()> inMenu) {
    session.step(what + ": menu", std::move(ready), [menuKey] { press(menuKey, Qt::AltModifier); });
    session.step(what + ": entry", menuOpen, std::move(inMenu));
}

// File > Salva come..., the name typed in the real file dialog.
void saveAs(test::KeyboardSession& session, std::function<bool()> ready, const QString& name) {
    menuEntry(session, "Salva come", Qt::Key_F, std::move(ready), [] { press(Qt::Key_C); });
    session.step(
        "the save dialog", [] { return qobject_cast<QFileDialog*>(front()) != nullptr; },
        [name] {
            type(name);
            press(Qt::Key_Return);
        });
}

// File > Uscita, and Return on "Uscire dall'applicazione?" (Yes is its default).
// A system never saved is left without saving: N answers No to the question
// about it.
void leave(test::KeyboardSession& session, Desktop& desktop, std::function<bool()> ready,
           bool unsavedSystem = false) {
    menuEntry(session, "Uscita", Qt::Key_F, std::move(ready), [] { press(Qt::Key_U); });
    if (unsavedSystem) {
        session.step(
            "the unsaved system question",
            [] { return frontMessageSays("Il sistema non è stato salvato. Salvarlo?"); },
            [] { press(Qt::Key_N); });
    }
    session.step(
        "the leave question", [] { return frontMessageSays("Uscire dall'applicazione?"); },
        [&desktop] {
            QCOMPARE(frontMessage()->windowTitle(), desktop.window->windowTitle());
            press(Qt::Key_Return);
        });
}

bool run(test::KeyboardSession& session, Desktop& desktop) {
    session.start();
    if (!QTest::qWaitFor([&session] { return session.over(); }, 120000)) {
        qWarning("the session did not end");
        return false;
    }
    if (!session.failure().isEmpty()) {
        qWarning("%s", qPrintable(session.failure()));
        return false;
    }
    // Yes to the question ends the program: the main window goes.
    return QTest::qWaitFor([&desktop] { return !desktop.window->isVisible(); }, 10000);
}

// Forty draws, always the same.
std::string fortyDraws() {
    std::mt19937 random(10);
    std::vector<int> pool(kNumbers);
    for (int n = 1; n <= kNumbers; ++n) {
        pool[static_cast<std::size_t>(n - 1)] = n;
    }
    std::string bytes;
    for (int k = 1; k <= 40; ++k) {
        std::shuffle(pool.begin(), pool.end(), random);
        Estrazione draw{"10/12/2026", "1" + std::to_string(k % 10) + ":00", 5000 + k, 0,
                        static_cast<std::uint8_t>(pool[10])};
        for (int p = 0; p < kColumnSize; ++p) {
            draw.numeri |= maskOf(pool[static_cast<std::size_t>(p)]);
        }
        appendRecord(bytes, draw);
    }
    return bytes;
}

} // namespace

// Stands in for the desktop's handler of files to open.
class OpenRequests : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

class TestKeyboardFlows : public QObject {
    Q_OBJECT
private slots:
    void pickConditionDevelopSaveAndLeave();
    void adaptAMatrixFromItsWindowAndSave();
    void takeADrawAsWinningColumnAndWriteTheStatistics();
    void singleCheckArchiveCheckAndCsvExport();
    void developAndPrintSlipsThroughPreviewAndPdf();
};

void TestKeyboardFlows::pickConditionDevelopSaveAndLeave() {
    Desktop desktop;
    QVERIFY(desktop.start());
    test::KeyboardSession session;
    session.step(
        "the main window", [&] { return desktop.inFront(); }, [] { pickFirstNumbers(12); });
    // Condizioni > Somma: the ON option is the control before the first
    // field; switch it on, range 60..66, leave with Escape.
    menuEntry(
        session, "Somma", Qt::Key_C,
        [&] { return desktop.label("labnumeri") == "Numeri in gioco [12]"; },
        [] { press(Qt::Key_S); });
    session.step(
        "the Somma window", [] { return frontIsNamed("frmSomma"); },
        [] {
            press(Qt::Key_Tab, Qt::ShiftModifier);
            press(Qt::Key_Space);
            press(Qt::Key_Tab);
            type("60");
            press(Qt::Key_Tab);
            type("66");
            press(Qt::Key_Escape);
        });
    menuEntry(
        session, "Elabora", Qt::Key_O,
        [&] { return desktop.inFront() && desktop.app.system.condizioni.sommaOn != kFalse; },
        [] { press(Qt::Key_E); });
    // Keys pressed while the development runs would meet a disabled window.
    saveAs(
        session, [&] { return desktop.inFront() && desktop.app.system.developed(); }, "prova");
    leave(session, desktop,
          [&] { return desktop.inFront() && desktop.label("StBar_1") == "prova.dvx"; });
    QVERIFY(run(session, desktop));

    const auto saved = desktop.folder.file("sistemi/prova.dvx");
    const auto read = parseSystemFile(readAll(saved));
    QVERIFY(read.ok());
    QCOMPARE(int(read.content.sistema.countInPlay), 12);
    QVERIFY(read.content.condizioni.sommaOn != kFalse);
    QCOMPARE(read.content.condizioni.somma[0], std::int16_t(60));
    QCOMPARE(read.content.condizioni.somma[1], std::int16_t(66));
    QCOMPARE(read.content.sistema.typeText, std::string("Condizionato"));
    QCOMPARE(read.content.sistema.columnCount, test::columnsOf12WithSumIn(60, 66));
}

void TestKeyboardFlows::adaptAMatrixFromItsWindowAndSave() {
    Desktop desktop;
    fs::copy(std::string(DVX_SOURCE_DIR) + "/data/matrici", desktop.folder.folder() + "matrici");
    const auto records = readMatricesIndex(matricesIndexPath(desktop.folder.folder()));
    QVERIFY(records.has_value());
    const auto fifteen = matchingRecords(*records, 15);
    QVERIFY(!fifteen.empty());
    const auto first = fifteen.front();
    QCOMPARE(first.fixed, 0); // the first 15-number matrix asks for no fixed number
    QVERIFY(desktop.start());

    test::KeyboardSession session;
    session.step(
        "the main window", [&] { return desktop.inFront(); }, [] { pickFirstNumbers(15); });
    // Operazioni > Adatta matrice, the entry the menu opens on.
    menuEntry(
        session, "Adatta matrice", Qt::Key_O,
        [&] { return desktop.label("labnumeri") == "Numeri in gioco [15]"; },
        [] { press(Qt::Key_Return); });
    // Return adapts the first matrix, where the list opens.
    session.step(
        "the matrices window",
        [] { return frontTitleStartsWith("Sistemi Immediati disponibili con 15 numeri"); },
        [] { press(Qt::Key_Return); });
    // "Vuoi mescolare le colonne": Escape answers No.
    session.step(
        "the shuffle question", [] { return frontMessageSays("mescolare"); },
        [] { press(Qt::Key_Escape); });
    // Back in the main window, as a click on it would do.
    session.step(
        "the adapted system",
        [&] { return desktop.app.system.sistema.columnCount == first.columns && !frontMessage(); },
        [&] { desktop.window->activateWindow(); });
    saveAs(
        session, [&] { return desktop.inFront(); }, "matrice");
    leave(session, desktop,
          [&] { return desktop.inFront() && desktop.label("StBar_1") == "matrice.dvx"; });
    QVERIFY(run(session, desktop));

    const auto read = parseSystemFile(readAll(desktop.folder.file("sistemi/matrice.dvx")));
    QVERIFY(read.ok());
    const auto& content = read.content;
    QCOMPARE(int(content.sistema.countInPlay), 15);
    QCOMPARE(content.sistema.columnCount, first.columns);
    QCOMPARE(content.sistema.typeText, matrixTypeText(first));
    QVERIFY(content.condizioni.ridottoOn != kFalse);
    const int level = matrixReductionLevel(first);
    QCOMPARE(int(content.condizioni.ridottoLevel), level);
    std::vector<NumberSet> columns;
    for (const auto& row : content.columns) {
        columns.push_back(setOfRow(row.data()));
    }
    const auto report = checkGuarantee(columns, (NumberSet{1} << 15) - 1, level);
    QVERIFY2(report.holds, qPrintable(QString::number(report.uncoveredCount) + " draws uncovered"));
}

void TestKeyboardFlows::takeADrawAsWinningColumnAndWriteTheStatistics() {
    Desktop desktop;
    test::RecordingPlatform quiet;
    fs::create_directories(desktop.folder.file("archivio"));
    QVERIFY(SaveDVXArchive(
        desktop.folder.file("archivio/decaventrix.dat"),
        test::archiveOf({
            test::draw("09/12/2026", "21:00", 70001, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5),
            test::draw("09/12/2026", "22:00", 70002, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}, 7),
            test::draw("09/12/2026", "23:00", 70003, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}, 9),
        }),
        quiet));
    QVERIFY(desktop.start());
    QCOMPARE(desktop.app.archivio.drawCount(), 3);

    test::KeyboardSession session;
    // Ten numbers make the Operazioni menu available.
    session.step(
        "the main window", [&] { return desktop.inFront(); }, [] { pickFirstNumbers(10); });
    // Operazioni > Archivio Estrazioni: the menu opens on "&Adatta matrice",
    // which shares the letter; "a" moves on to the next such entry.
    menuEntry(
        session, "Archivio Estrazioni", Qt::Key_O,
        [&] { return desktop.label("labnumeri") == "Numeri in gioco [10]"; },
        [] {
            press(Qt::Key_A);
            press(Qt::Key_Return);
        });
    // The list has the focus, newest draw first: the second line is 70002.
    session.step(
        "the archive window", [] { return frontIsNamed("frmUpdate"); },
        [] {
            press(Qt::Key_Down);
            press(Qt::Key_Return);
        });
    session.step(
        "the winning column message", [] { return frontMessage() != nullptr; },
        [] { press(Qt::Key_Return); });
    // Statistiche from the archive window, then its delays.
    session.step(
        "the archive window again",
        [&] { return frontIsNamed("frmUpdate") && desktop.app.winning.at(11) == 7; },
        [] { press(Qt::Key_S, Qt::AltModifier); });
    session.step(
        "the statistics window", [] { return frontIsNamed("frmStatistiche"); },
        [] { press(Qt::Key_I, Qt::AltModifier); });
    const auto statistics = desktop.folder.file("archivio/stat.csv");
    const std::string expected =
        "Concorso;Data;Ora;P1;P2;P3;P4;P5;P6;P7;P8;P9;P10;Numerone;Ripetuti;Pari;Dispari;"
        "Consecutivi;Somma\r\n"
        "70003;09/12/2026;23:00;02;04;06;08;10;12;14;16;18;20;9;0;10;0;1;110\r\n"
        "70002;09/12/2026;22:00;01;03;05;07;09;11;13;15;17;19;7;5;0;10;1;100\r\n"
        "70001;09/12/2026;21:00;01;02;03;04;05;06;07;08;09;10;5;0;5;5;10;55\r\n";
    session.step(
        "the statistics file", [&] { return readAll(statistics) == expected; },
        [&] { desktop.window->activateWindow(); });
    // Leaving closes the archive and statistics windows with the program.
    leave(
        session, desktop, [&] { return desktop.inFront(); }, true);
    QVERIFY(run(session, desktop));
    QCOMPARE(readAll(statistics), expected);
    // Draw 70002 is the winning column: its numbers, then its Numerone.
    for (int p = 1; p <= 10; ++p) {
        QCOMPARE(int(desktop.app.winning.at(p)), 2 * p - 1);
    }
    QCOMPARE(int(desktop.app.winning.at(11)), 7);
}

void TestKeyboardFlows::singleCheckArchiveCheckAndCsvExport() {
    Desktop desktop;
    const auto archive = desktop.folder.write("archivio/decaventrix.dat", fortyDraws());
    // The desktop's "open" of the CSV file comes here.
    OpenRequests opener;
    const auto& opened = opener.urls;
    QDesktopServices::setUrlHandler("file", &opener, "open");
    QVERIFY(desktop.start());

    test::KeyboardSession session;
    // Numbers 1..12, developed: the 66 columns of the integral system.
    session.step(
        "the main window", [&] { return desktop.inFront(); }, [] { pickFirstNumbers(12); });
    menuEntry(
        session, "Elabora", Qt::Key_O,
        [&] { return desktop.label("labnumeri") == "Numeri in gioco [12]"; },
        [] { press(Qt::Key_E); });
    menuEntry(
        session, "Spoglio", Qt::Key_O,
        [&] { return desktop.inFront() && desktop.app.system.developed(); },
        [] { press(Qt::Key_S); });
    // Ten numbers, Enter after each: the focus ends on the check button, and
    // Enter runs the check, which refuses the missing Numerone.
    session.step(
        "the single check window", [] { return frontIsNamed("frmSpoglio"); },
        [] {
            for (const char* number : {"20", "18", "16", "14", "12", "10", "8", "6", "4", "2"}) {
                type(number);
                press(Qt::Key_Return);
            }
            press(Qt::Key_Return);
        });
    session.step(
        "the refusal",
        [] { return frontMessage() && frontMessage()->windowTitle() == "Colonna Errata"; },
        [] { press(Qt::Key_Return); });
    // The refusal put the focus in the Numerone field: type it, check again.
    session.step(
        "the Numerone field",
        [] {
            return frontIsNamed("frmSpoglio") && QApplication::focusWidget() != nullptr &&
                   QApplication::focusWidget()->objectName() == "meSpoglio_10";
        },
        [] {
            type("5");
            press(Qt::Key_Return);
            press(Qt::Key_Return);
        });
    session.step(
        "the single check's result",
        [] {
            const auto* max = front() ? front()->findChild<QLabel*>("labMaxPunti") : nullptr;
            return frontIsNamed("frmSpoglio") && max != nullptr &&
                   max->text() != "Massimo punteggio raggiunto";
        },
        [] {
            // Six of the winning numbers are in play, every column holds at
            // least four of them.
            QCOMPARE(front()->findChild<QLabel*>("labMaxPunti")->text(),
                     QString("Massimo punteggio raggiunto  6"));
            QCOMPARE(front()->findChild<QLabel*>("labMinPunti")->text(),
                     QString("Minimo punteggio raggiunto  4"));
            press(Qt::Key_Escape);
        });
    // Operazioni > Spoglio Estrazioni over the whole archive, then the CSV
    // button, the one before the grid that holds the focus after a check.
    menuEntry(
        session, "Spoglio Estrazioni", Qt::Key_O, [&] { return desktop.inFront(); },
        [] { press(Qt::Key_R); });
    session.step(
        "the archive check window", [] { return frontIsNamed("frmSpoglioEstrazioni"); },
        [] { press(Qt::Key_S, Qt::AltModifier); });
    session.step(
        "the archive check's result",
        [] {
            auto* grid = qobject_cast<QAbstractItemView*>(QApplication::focusWidget());
            auto* csvButton = front() ? front()->findChild<QWidget*>("cmdCSV") : nullptr;
            return frontIsNamed("frmSpoglioEstrazioni") && grid != nullptr &&
                   grid->objectName() == "flexGrid" && grid->model()->rowCount() > 0 &&
                   csvButton != nullptr && csvButton->isEnabled();
        },
        [] {
            press(Qt::Key_Tab, Qt::ShiftModifier);
            press(Qt::Key_Space);
        });
    const auto csv = desktop.folder.file("csv/nuovo.csv");
    session.step(
        "the CSV file opened", [&] { return !opened.isEmpty(); }, [] { press(Qt::Key_Escape); });
    leave(
        session, desktop, [&] { return desktop.inFront(); }, true);
    const bool ended = run(session, desktop);
    QDesktopServices::unsetUrlHandler("file");
    QVERIFY(ended);
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(csv))});

    // The same check from the command line.
    const auto system = desktop.folder.file("cli.dvx");
    const auto expected = desktop.folder.file("cli.csv");
    QCOMPARE(
        test::runProgram(DVX_CLI_PATH, {"develop", "--numbers", "1-12", "--save", system}).status,
        0);
    QCOMPARE(test::runProgram(DVX_CLI_PATH,
                              {"check-archive", system, "--archive", archive, "--csv", expected})
                 .status,
             0);
    QCOMPARE(readAll(csv), readAll(expected));
}

void TestKeyboardFlows::developAndPrintSlipsThroughPreviewAndPdf() {
    Desktop desktop;
    QVERIFY(desktop.start());
    const auto focusIs = [](const char* name) {
        return QApplication::focusWidget() != nullptr &&
               QApplication::focusWidget()->objectName() == QLatin1String(name);
    };
    // The folder has no calibration yet: each run asks before it prints.
    const auto zeroCalibration = [] { return frontMessageSays("tutta a zero"); };

    test::KeyboardSession session;
    // Ten numbers; Tab to the Numerone grid, four cells on, Space chooses
    // 5; Tab to the price "1.0", Space chooses it.
    session.step(
        "the main window", [&] { return desktop.inFront(); },
        [] {
            pickFirstNumbers(10);
            press(Qt::Key_Tab);
            for (int i = 0; i < 4; ++i) {
                press(Qt::Key_Right);
            }
            press(Qt::Key_Space);
            press(Qt::Key_Tab);
            press(Qt::Key_Space);
        });
    const auto& system = desktop.app.system;
    menuEntry(
        session, "Elabora", Qt::Key_O,
        [&] {
            return desktop.label("labnumeri") == "Numeri in gioco [10]" && system.numerone == 5 &&
                   system.pricePerColumn == 1.0f;
        },
        [&] {
            // What was chosen from the keyboard is what a screen reader hears.
            const auto name = [&](const char* cell) {
                return QAccessible::queryAccessibleInterface(
                           desktop.window->findChild<QWidget*>(cell))
                    ->text(QAccessible::Name);
            };
            QCOMPARE(name("grScud_4"), QString("Numerone 5, scelto"));
            QCOMPARE(name("optImporto_0"), QString("1.0, scelto"));
            press(Qt::Key_E);
        });
    menuEntry(
        session, "Stampa Schedine", Qt::Key_S,
        [&] { return desktop.inFront() && desktop.app.system.developed(); },
        [] { press(Qt::Key_S); });
    // Enter goes from Da to A to the print button.
    session.step(
        "the print window", [&] { return frontIsNamed("frmStampa") && focusIs("meDa"); },
        [] {
            press(Qt::Key_Return);
            press(Qt::Key_Return);
        });
    session.step(
        "the print button", [&] { return frontIsNamed("frmStampa") && focusIs("cmdStampa"); },
        [] { press(Qt::Key_Space); });
    session.step("the calibration question", zeroCalibration, [] { press(Qt::Key_Return); });
    // The preview comes first, or on a machine without printers the word
    // that there is none; Escape leaves either without printing.
    session.step(
        "the preview",
        [] {
            return frontIsNamed("PrintPreview") ||
                   frontMessageSays("Attenzione nessuna stampante installata");
        },
        [] { press(Qt::Key_Escape); });
    session.step(
        "the print window again", [] { return frontIsNamed("frmStampa"); },
        [] { press(Qt::Key_P, Qt::AltModifier); });
    session.step("the calibration question again", zeroCalibration, [] { press(Qt::Key_Return); });
    // The dialog suggests the system's name.
    session.step(
        "the PDF dialog", [] { return qobject_cast<QFileDialog*>(front()) != nullptr; },
        [] { press(Qt::Key_Return); });
    const auto pdf = desktop.folder.file("nuovo.pdf");
    session.step(
        "the PDF written",
        [&] { return frontIsNamed("frmStampa") && readAll(pdf).rfind("%PDF", 0) == 0; },
        [] { press(Qt::Key_Escape); });
    leave(
        session, desktop, [&] { return desktop.inFront(); }, true);
    QVERIFY(run(session, desktop));
    QVERIFY(readAll(pdf).find("%%EOF") != std::string::npos);
}

QTEST_MAIN(TestKeyboardFlows)
#include "test_keyboard_flows.moc"
