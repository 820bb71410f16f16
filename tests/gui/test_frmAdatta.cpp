// The two matrix windows over a small index of the test's own: what they
// list, the messages and prompts of an adaptation, and that the main
// window stays disabled while the adaptation window is open.

#include "AppState.h"
#include "ClickProbe.h"
#include "MatricesIndex.h"
#include "MatricesWindows.h"
#include "MatrixFile.h"
#include "ModalAnswers.h"
#include "ModelessWindows.h"
#include "NumberSet.h"
#include "QtPlatform.h"
#include "RecordingPlatform.h"
#include "ScratchFolder.h"
#include "SystemOps.h"
#include "frmAdatta.h"
#include "frmMatDisp.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace dvx;

namespace {

// Twelve numbers: one matrix without fixed positions (the six columns of a
// guarantee 9 cover), one with a fixed position, one damaged; a record for
// ten numbers and one with N = 0 that no list shows.
struct Collection {
    test::ScratchFolder dir;

    // Writes a complete matrices folder into the scratch folder, which the fixture then uses as
    // the program folder; the index and the matrix files it names must agree, since each record
    // points at one file.
    Collection() {
        std::vector<std::uint8_t> six;
        // Each row is one column of ten positions from 1 to 12; the six rows are flattened in
        // order, so sei.txt holds 60 entries for the record that claims six columns.
        const int columns[6][10] = {
            {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},   {1, 2, 3, 4, 5, 6, 7, 8, 11, 12},
            {1, 2, 3, 4, 9, 10, 11, 12, 5, 6}, {5, 6, 7, 8, 9, 10, 11, 12, 1, 2},
            {3, 4, 7, 8, 9, 10, 11, 12, 1, 5}, {2, 4, 6, 8, 9, 10, 11, 12, 7, 3}};
        for (const auto& column : columns) {
            six.insert(six.end(), column, column + 10);
        }
        dir.write("matrici/sei.txt", formatMatrixText(six));
        dir.write("matrici/fissa.txt", formatMatrixText({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        // Text that does not parse as a matrix, so choosing the Rotta record ends in the error
        // message, not an adaptation.
        dir.write("matrici/rotta.txt", "non una matrice 1 2 3");
        // Fields in order: type, count of numbers, description, fixed positions, columns, matrix
        // file; the ten-number record stays out of a twelve-number list, and the N = 0 record is
        // out of both windows.
        const MatrixRecord records[] = {
            {"N-1", 10, "Dieci numeri", 0, 1, "sei.txt"},
            {"N-1", 12, "Ridotto 12 numeri garanzia 9", 0, 6, "sei.txt"},
            {"n-2", 12, "12 numeri 1 fissa", 1, 1, "fissa.txt"},
            {"N-3", 12, "Rotta", 0, 1, "rotta.txt"},
            {"N-1", 0, "Nascosta", 0, 1, "sei.txt"},
        };
        // Encoded records are appended back to back, so matrici.qvr lists them in this order,
        // which is the order both windows show.
        std::string bytes;
        for (const auto& r : records) {
            const auto one = encodeMatrixRecord(r);
            bytes.append(one.begin(), one.end());
        }
        dir.write("matrici/matrici.qvr", bytes);
    }
};

// Members are built in declaration order: the collection's folder and the main window must exist
// before the probe and the context that refer to them.
struct Fixture {
    Collection collection;
    std::unique_ptr<AppState> app = std::make_unique<AppState>();
    test::RecordingPlatform platform;
    ModelessWindows modeless;
    QWidget mainWindow;
    test::ClickProbe probe{mainWindow};
    int systemShown = 0;
    // Counts each call the windows make to show the system: 1 after a finished adaptation, 0 after
    // a cancel or an error.
    WindowContext context{*app, platform, &mainWindow, modeless, [this] { ++systemShown; }};

    explicit Fixture(std::initializer_list<int> numbers) {
        app->programFolder = collection.dir.folder();
        // The price per column gives the list's last field, e.g. 6 columns times 2.0 shows as 12
        // with two decimals.
        app->system.pricePerColumn = 2.0f;
        for (const int n : numbers) {
            selectNumber(app->system, n, true);
        }
        mainWindow.resize(300, 200);
        mainWindow.show();
    }
    // Deletes an adaptation window still among the top-level widgets; when none is left, adatta()
    // is nullptr and the delete does nothing.
    ~Fixture() { delete adatta(); }

    // Takes the first frmAdatta among the top-level widgets; nullptr tells a test that openAdatta
    // gave a message instead of a window.
    frmAdatta* adatta() const {
        for (auto* w : QApplication::topLevelWidgets()) {
            if (auto* a = qobject_cast<frmAdatta*>(w)) {
                return a;
            }
        }
        return nullptr;
    }

    // Opens the adaptation window and picks a line of its list.
    frmAdatta* pick(int line) {
        openAdatta(context);
        auto* window = adatta();
        // With no window there is no list to select in, so the caller gets nullptr.
        if (window != nullptr) {
            window->findChild<QListWidget*>(QStringLiteral("listbox"))->setCurrentRow(line);
        }
        return window;
    }
};

// Twelve numbers in play, to match the twelve-number records; 13 is among them and 4 is not, which
// the fixed-number prompts rely on.
const std::initializer_list<int> kTwelve = {1, 3, 5, 7, 9, 11, 12, 13, 15, 17, 19, 20};

// Assumes the window has a listbox child; returns every row's text in list order.
QStringList lines(const QWidget& window) {
    QStringList all;
    const auto* list = window.findChild<QListWidget*>(QStringLiteral("listbox"));
    for (int i = 0; i < list->count(); ++i) {
        all << list->item(i)->text();
    }
    return all;
}

} // namespace

class TestFrmAdatta : public QObject {
    Q_OBJECT
private slots:
    void listsTheMatricesForTheNumbersInPlay();
    void noMatrixGivesTheMessageAndNoWindow();
    void adaptsWithAFixedNumberAndCloses();
    void cancelOrDamageLeavesTheWindowForAnotherChoice_data();
    void cancelOrDamageLeavesTheWindowForAnotherChoice();
    void catalogueListsEveryRecordOnce();
    void adaptsAShippedFixedMatrixThroughTheRealBoxes();
};

void TestFrmAdatta::listsTheMatricesForTheNumbersInPlay() {
    Fixture f(kTwelve);
    openAdatta(f.context);
    QPointer<frmAdatta> window = f.adatta();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Sistemi Immediati disponibili con 12 numeri"));
    auto* heading = window->findChild<QLabel*>(QStringLiteral("lblista"));
    QCOMPARE(heading->text(),
             QStringLiteral(" T.   F.        Descrizione             Colonne     Prezzo"));
    const auto shown = lines(*window);
    // Three of the five records have twelve numbers; the one for ten and the one for zero are left
    // out.
    QCOMPARE(shown.size(), 3);
    QVERIFY(shown[0].startsWith(QStringLiteral("N-1  0  Ridotto 12 numeri garanzia 9")));
    QVERIFY(shown[1].startsWith(QStringLiteral("n-2  1  12 numeri 1 fissa")));
    // Six columns at 2.0 each give 12 and two decimals, with the decimal point of the current
    // locale.
    QVERIFY(shown[0].endsWith(QStringLiteral("      6") + QStringLiteral("        12") +
                              QLocale().decimalPoint() + QStringLiteral("00")));
    auto* list = window->findChild<QListWidget*>(QStringLiteral("listbox"));
    // Fixed pitch keeps each field under its heading in the list.
    QVERIFY(QFontInfo(list->font()).fixedPitch());
    QVERIFY(QFontInfo(heading->font()).fixedPitch());

    // Nothing to adapt until a line is chosen; the main window waits meanwhile.
    auto* adapt = window->findChild<QPushButton*>(QStringLiteral("cmdAdatta"));
    QCOMPARE(adapt->text(), QStringLiteral("&Adatta"));
    QVERIFY(!adapt->isEnabled());
    // While the adaptation window is open the main window takes no clicks.
    QVERIFY(!f.probe.windowTakesClicks());
    // Key_Down makes the first row current, which is the choice that enables Adatta.
    QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(adapt->isEnabled());
    window->close();
    // The QPointer turns null once closing has deleted the window.
    QTRY_VERIFY(!window);
    QVERIFY(f.probe.windowTakesClicks());
    // Any busy marks set while opening were all cleared.
    QCOMPARE(f.platform.busyDepth, 0);
}

void TestFrmAdatta::noMatrixGivesTheMessageAndNoWindow() {
    // No record has 13 numbers, so only the message appears.
    Fixture f({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    openAdatta(f.context);
    QVERIFY(f.adatta() == nullptr);
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    // Compared whole, two spaces before 13 included.
    QCOMPARE(f.platform.lastMessage().text,
             std::string("Nessuna matrice con  13 numeri presente in archivio"));
    QCOMPARE(f.platform.lastMessage().title, std::string(" ATTENZIONE"));
    QVERIFY(f.platform.lastMessage().icon == Icon::Information);
    QVERIFY(f.probe.windowTakesClicks());
    QCOMPARE(f.platform.busyDepth, 0);
}

void TestFrmAdatta::adaptsWithAFixedNumberAndCloses() {
    Fixture f(kTwelve);
    // 4 is not in play: the same prompt comes back; then 13.
    f.platform.inputs = {std::string("4"), std::string("13")};
    f.platform.answers = {Answer::Ok, Answer::No}; // the fixed numbers, no shuffle
    QPointer<frmAdatta> window = f.pick(1);
    QVERIFY(window);
    window->cmdAdatta_Click();

    // The recording platform keeps a prompt as three parts joined by |; the first answer, 4, is
    // not in play, so the same prompt is asked a second time.
    const std::vector<std::string> twice(2, "Valore Fissa N. 1 ?|Numero fisse|1");
    QCOMPARE(f.platform.prompts, twice);
    QCOMPARE(f.platform.messages.front().text,
             std::string("Le Fisse del sistema sono\r\r13   \r\r"));
    QCOMPARE(f.platform.messages.front().title, std::string("A V V I S O"));
    QVERIFY(f.platform.messages.front().buttons == Buttons::OkCancel);

    const auto& system = f.app->system;
    QCOMPARE(system.sistema.columnCount, 1);
    QCOMPARE(system.sistema.typeText, std::string("12 numeri 1 fissa"));
    QCOMPARE(int(system.condizioni.fisse[1]), 13);
    QCOMPARE(int(system.condizioni.ridottoLevel), 2);
    // kTwelve with 13 moved from eighth place to first and 1 put in its place reads
    // 13,3,5,7,9,11,12,1,15,17 over positions 1 to 10 of fissa.txt.
    QVERIFY(system.developed());
    // Position 1 is the fixed 13; the rest follow the arranged list.
    QCOMPARE(setOfRow(system.colonne.row(1)), maskOf(13) | maskOf(3) | maskOf(5) | maskOf(7) |
                                                  maskOf(9) | maskOf(11) | maskOf(12) | maskOf(1) |
                                                  maskOf(15) | maskOf(17));
    QCOMPARE(f.systemShown, 1);
    // After a successful adaptation the window closes itself and is deleted.
    QTRY_VERIFY(!window);
    QVERIFY(f.probe.windowTakesClicks());
}

void TestFrmAdatta::cancelOrDamageLeavesTheWindowForAnotherChoice_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("seiText"); // written over sei.txt first, unless empty
    QTest::addColumn<QString>("text");    // the last message, "@" the matrices folder
    // Columns: the list row to pick, the last message's title, the optional replacement text for
    // sei.txt, and the expected text, left unchecked when empty.
    QTest::addRow("cancel on the fixed numbers")
        << 1 << QStringLiteral("A V V I S O") << QString() << QString();
    QTest::addRow("not a matrix file")
        << 2 << QStringLiteral("E R R O R E") << QString()
        << QStringLiteral("@rotta.txt\rFile non di Matrice o rovinato");
    // The first of the six columns replaced by the second: every column
    // still reads, but some ten numbers no longer find 9 of them in one.
    QTest::addRow("guarantee not held")
        << 0 << QStringLiteral("E R R O R E")
        << QStringLiteral("matrice_decaventrix1 1 2 3 4 5 6 7 8 11 12 1 2 3 4 5 6 7 8 11 12 "
                          "1 2 3 4 9 10 11 12 5 6 5 6 7 8 9 10 11 12 1 2 "
                          "3 4 7 8 9 10 11 12 1 5 2 4 6 8 9 10 11 12 7 3")
        << QStringLiteral("@sei.txt\rFile non di Matrice o rovinato");
}

void TestFrmAdatta::cancelOrDamageLeavesTheWindowForAnotherChoice() {
    QFETCH(int, line);
    QFETCH(QString, title);
    QFETCH(QString, seiText);
    QFETCH(QString, text);
    Fixture f(kTwelve);
    if (!seiText.isEmpty()) {
        f.collection.dir.write("matrici/sei.txt", seiText.toStdString());
    }
    // The input 13 is read only by the fixed-number record; Cancel answers its notice, so nothing
    // is applied.
    f.platform.inputs = {std::string("13")};
    f.platform.answers = {Answer::Cancel};
    QPointer<frmAdatta> window = f.pick(line);
    window->cmdAdatta_Click();
    QCOMPARE(QString::fromStdString(f.platform.lastMessage().title), title);
    if (!text.isEmpty()) {
        // "@" becomes the matrices folder, so the expected error names the full path of the file.
        text.replace(QStringLiteral("@"),
                     QString::fromStdString(f.collection.dir.folder() + "matrici/"));
        QCOMPARE(QString::fromStdString(f.platform.lastMessage().text), text);
    }
    // Whether cancelled or failed, the window stays open and usable for another choice, and the
    // main window stays blocked.
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isEnabled());
    QVERIFY(!f.probe.windowTakesClicks());
    QCOMPARE(f.app->system.sistema.columnCount, 0);
    QVERIFY(!f.app->system.developed());
    QCOMPARE(f.systemShown, 0);
    // Busy marks are balanced on these failure paths too.
    QCOMPARE(f.platform.busyDepth, 0);
    // Closed here, so the fixture's destructor finds no window left.
    window->close();
}

void TestFrmAdatta::catalogueListsEveryRecordOnce() {
    Fixture f(kTwelve);
    openMatDisp(f.context);
    auto* window = qobject_cast<frmMatDisp*>(f.modeless.find(QStringLiteral("frmMatDisp")));
    QVERIFY(window);
    // Four records: the catalogue lists every record whatever its count of numbers, except the N =
    // 0 one.
    QCOMPARE(window->windowTitle(), QStringLiteral("Sistemi Immediati disponibili (4)"));
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lblista"))->text(),
             QStringLiteral(" N.  T.  F.         Descrizione             Colonne     Prezzo"));
    const auto shown = lines(*window);
    QCOMPARE(shown.size(), 4);
    // Rows start with the count of numbers and follow the index order, so Rotta is last.
    QVERIFY(shown[0].startsWith(QStringLiteral("10  N-1  0  Dieci numeri")));
    QVERIFY(shown[3].startsWith(QStringLiteral("12  N-3  0  Rotta")));
    // It only shows: the main window stays usable, and asking again raises it.
    QVERIFY(f.probe.windowTakesClicks());
    // A second request finds the open window through ModelessWindows and makes no new one.
    openMatDisp(f.context);
    QCOMPARE(f.modeless.find(QStringLiteral("frmMatDisp")), window);
    window->close();
}

// A shipped matrix with two fixed positions, adapted as a person does it:
// the fixed numbers typed into the real input boxes, OK on "A V V I S O", No
// to the shuffle. Every column of the matrix reaches the system, with the
// fixed numbers in it.
void TestFrmAdatta::adaptsAShippedFixedMatrixThroughTheRealBoxes() {
    // The shipped data folder, with its index and matrices, serves as the program folder.
    const std::string programFolder = DVX_SOURCE_DIR "/data/";
    QFile matrix(QString::fromStdString(programFolder + "matrici/rid16_f2_g8.txt"));
    QVERIFY(matrix.open(QIODevice::ReadOnly | QIODevice::Text));
    // Entries are split on commas and whitespace; the first item is the file's header word, the
    // rest are the columns' positions.
    auto items = QString::fromLatin1(matrix.readAll())
                     .split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    QCOMPARE(items.takeFirst(), QStringLiteral("matrice_decaventrix1"));
    constexpr int kColumns = 15;
    // Fifteen columns of ten positions each: at least 150 entries must follow the header.
    QVERIFY(items.size() >= kColumns * 10);

    auto app = std::make_unique<AppState>();
    app->programFolder = programFolder;
    app->system.pricePerColumn = 1.0f;
    for (const int n : {1, 2, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 17, 18, 20}) {
        selectNumber(app->system, n, true);
    }
    // A real QtPlatform, so the prompts and boxes are real widgets that ModalAnswers drives.
    QtPlatform platform("Decaventrix");
    ModelessWindows modeless;
    QWidget mainWindow;
    mainWindow.show();
    int systemShown = 0;
    WindowContext context{*app, platform, &mainWindow, modeless, [&] { ++systemShown; }};
    openAdatta(context);
    QPointer<frmAdatta> window;
    for (auto* w : QApplication::topLevelWidgets()) {
        if (auto* a = qobject_cast<frmAdatta*>(w)) {
            window = a;
        }
    }
    QVERIFY(window);
    auto* list = window->findChild<QListWidget*>(QStringLiteral("listbox"));
    // Exactly one shipped record matches, so the choice is unambiguous.
    const auto found = list->findItems(QStringLiteral("16 numeri 2 fisse"), Qt::MatchContains);
    QCOMPARE(found.size(), 1);
    list->setCurrentItem(found.front());

    // Answers in the order they appear: the two fixed numbers, OK on the notice, No to the
    // shuffle.
    test::ModalAnswers answers({test::type(QStringLiteral("14")), test::type(QStringLiteral("5")),
                                test::press(QStringLiteral("OK")),
                                test::press(QStringLiteral("&No"))});
    window->findChild<QPushButton*>(QStringLiteral("cmdAdatta"))->click();
    QVERIFY2(answers.allAnswered() && answers.problem().isEmpty(), qPrintable(answers.problem()));
    const auto& seen = answers.seen();
    QCOMPARE(seen[0].title, QStringLiteral("Numero fisse"));
    QCOMPARE(seen[1].text, QStringLiteral("Valore Fissa N. 2 ?"));
    QCOMPARE(seen[2].title, QStringLiteral("A V V I S O"));
    // The real box uses \n for line breaks, and 5 shows as 05.
    QCOMPARE(seen[2].text, QStringLiteral("Le Fisse del sistema sono\n\n14   05   \n\n"));
    QCOMPARE(seen[3].text, QStringLiteral("Vuoi mescolare le colonne"));

    // 14 took the first place and 5 the second; the numbers they displaced
    // went where 14 and 5 stood.
    const int arranged[] = {14, 5, 4, 2, 6, 7, 8, 9, 11, 12, 13, 1, 15, 17, 18, 20};
    // Starting from 1,2,4,5,6,7,8,9,11,12,13,14,15,17,18,20: 14 swaps with 1 (1 goes to place 12),
    // then 5 swaps with 2 (2 goes to place 4), which gives arranged.
    const auto& system = app->system;
    QCOMPARE(system.sistema.columnCount, kColumns);
    QVERIFY(system.developed());
    for (int c = 1; c <= kColumns; ++c) {
        NumberSet expected = 0;
        for (int i = 0; i < 10; ++i) {
            // Each entry is a position from 1 to 16; subtracting 1 indexes arranged, whose value
            // is the number that position stands for.
            expected |= maskOf(arranged[items[(c - 1) * 10 + i].toInt() - 1]);
        }
        QCOMPARE(setOfRow(system.colonne.row(c)), expected);
        // The fixed numbers hold positions 1 and 2, so every column contains 14 and 5.
        QVERIFY(contains(expected, 14) && contains(expected, 5));
    }
    QCOMPARE(int(system.condizioni.fisseCount), 2);
    QCOMPARE(int(system.condizioni.fisse[1]), 14);
    QCOMPARE(int(system.condizioni.fisse[2]), 5);
    QCOMPARE(int(system.condizioni.ridottoLevel), 2);
    QCOMPARE(system.sistema.typeText, std::string("16 numeri 2 fisse garanzia 8"));
    QCOMPARE(systemShown, 1);
    QTRY_VERIFY(!window);
    // With the adaptation window gone, the main window is enabled again.
    QVERIFY(mainWindow.isEnabled());
}

QTEST_MAIN(TestFrmAdatta)
#include "test_frmAdatta.moc"
