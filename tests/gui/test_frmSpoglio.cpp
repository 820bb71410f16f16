// The single check's window: its fields with their focus and Enter rules,
// the check and its two messages, the clear button, a winning column set
// from outside, the system discarded and developed again, and the odds
// panel.

#include "AppState.h"
#include "CheckReadiness.h"
#include "DrawList.h"
#include "ModelessWindows.h"
#include "RecordingPlatform.h"
#include "SystemOdds.h"
#include "SystemOps.h"
#include "frmSpoglio.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace dvx;

namespace {

// Rows 1..4: 1..10, 11..20, 1..5 with 11..15, and 2..11.
void fillSystem(SystemState& system, std::uint8_t numerone, float price) {
    // Each literal row holds kColumnSize numbers, and against a winning 1..10 they score 10, 0, 5
    // and 9 in that order, which is where the later expected lists come from.
    const std::uint8_t rows[4][kColumnSize] = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                               {11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                                               {1, 2, 3, 4, 5, 11, 12, 13, 14, 15},
                                               {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
    for (int r = 0; r < 4; ++r) {
        // The column rows are addressed from 1, so literal row r lands in row r + 1, and row 1 is
        // the one later reported as "c.1".
        std::copy(rows[r], rows[r] + kColumnSize, system.colonne.row(r + 1));
    }
    // The count matches the four rows filled above. Setting kDeveloped is what lets the window
    // check this system: after discardColumns the tests find the check and odds buttons disabled,
    // and calling fillSystem again enables them.
    system.sistema.columnCount = 4;
    system.developedMark = kDeveloped;
    system.numerone = numerone;
    system.pricePerColumn = price;
}

// Owns the shared state, the recording platform, the registry and the window. The constructor only
// fills the system, so open must run before any helper that reaches through window.
struct Fixture {
    AppState app;
    test::RecordingPlatform platform;
    // The registry the main window and the archive window tell of changes.
    ModelessWindows modeless;
    // Declared last so it is destroyed first, while the app and platform it was built with still
    // exist.
    std::unique_ptr<frmSpoglio> window;

    // The defaults, Numerone 7 and 2.0 per column, are the ones most tests rely on; only the check
    // and odds tests pass their own.
    explicit Fixture(std::uint8_t numerone = 7, float price = 2.0f) {
        fillSystem(app.system, numerone, price);
    }
    void open() {
        // The registry is keyed by the window's name and calls the factory to build it; the lambda
        // captures this so the window is built on this fixture's app and platform, and the
        // unique_ptr takes the returned pointer.
        window.reset(modeless.openOrRaise<frmSpoglio>(
            QStringLiteral("frmSpoglio"), [this] { return new frmSpoglio(app, platform); }));
        // Focus and Enter tests need an active window. A failed QVERIFY here only returns from
        // open, so the calling test carries on with an inactive window.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // The texts of fields 0..10 as they stand.
    QStringList fieldTexts() const {
        // Used to snapshot every field, Numerone included, at the instant a message is raised.
        QStringList texts;
        for (int k = 0; k < kSpoglioFields; ++k) {
            texts << field(k)->text();
        }
        return texts;
    }
    QLineEdit* field(int k) const {
        // Fields are named meSpoglio_0 to meSpoglio_10, field 10 being Numerone. findChild gives a
        // null pointer for an unknown index, which the callers do not check.
        return window->findChild<QLineEdit*>(QString("meSpoglio_%1").arg(k));
    }
    QString label(const QString& name) const { return window->findChild<QLabel*>(name)->text(); }
    // The per-category count label, shown as text such as "0" or "1".
    QString count(int index) const { return label(QString("labVincite_%1").arg(index)); }
    QStringList list(int index) const {
        // Reads column 0 of every row of the category's list model, giving entries such as "c.4".
        const auto* model =
            window->findChild<QListView*>(QString("listVin_%1").arg(index))->model();
        QStringList rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            rows << model->index(r, 0).data().toString();
        }
        return rows;
    }
    // Fills fields 0 onward in order, selecting each text first so the keys replace it. Moving
    // focus to the next field also makes the previous one store its value, and fields past
    // values.size() are left as they were.
    void type(const QStringList& values) {
        for (int k = 0; k < values.size(); ++k) {
            field(k)->setFocus();
            field(k)->selectAll();
            QTest::keyClicks(field(k), values[k]);
        }
    }
    void click(const char* button) {
        // Looks the button up by object name; an unknown name yields a null pointer.
        QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
    }
};

} // namespace

class TestFrmSpoglio : public QObject {
    Q_OBJECT
private slots:
    // Set once before every test, so the window formats numbers with Italian separators; the odds
    // test builds matching "." and "," separators for its expected texts.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void opensWithTheStoredWinningColumnAndEmptyLists();
    void enterPassesTheFocusOn_data();
    void enterPassesTheFocusOn();
    void leavingAFieldStoresItsValue();
    void enteringAFieldSelectsItsText();
    void checkSortsTheFieldsAndListsEveryCategory_data();
    void checkSortsTheFieldsAndListsEveryCategory();
    void refusedColumnsKeepThePreviousResult_data();
    void refusedColumnsKeepThePreviousResult();
    void clearEmptiesColumnFieldsAndLists();
    void winningColumnSetElsewhereShowsOnRefresh();
    void checkWaitsForADevelopedSystem();
    void oddsPanelShowsTheExactOddsOfTheSystem();
};

void TestFrmSpoglio::opensWithTheStoredWinningColumnAndEmptyLists() {
    Fixture f;
    // winning is indexed from 1: position 1 feeds field 0 and position 11 feeds field 10.
    f.app.winning.at(1) = 5;
    f.app.winning.at(11) = 20;
    f.open();
    QCOMPARE(f.window->windowTitle(), QString("Spoglio"));
    QCOMPARE(f.field(0)->text(), QString("05"));
    QCOMPARE(f.field(10)->text(), QString("20"));
    QCOMPARE(f.field(1)->text(), QString());
    // An unset position has empty text yet displays the two-underscore mask.
    QCOMPARE(f.field(1)->displayText(), QString("__"));
    QCOMPARE(f.label("lblCategoria_13"), QString("Punt 2+1"));
    QCOMPARE(f.label("lblCategoria_0"), QString("Punti 10"));
    QCOMPARE(f.label("lblNumerone"), QString("Numerone"));
    QCOMPARE(f.label("labMaxPunti"), QString("Massimo punteggio raggiunto"));
    QCOMPARE(f.label("labMinPunti"), QString("Minimo punteggio raggiunto"));
    for (int i = 0; i < kCategoryCount; ++i) {
        QCOMPARE(f.count(i), QString("0"));
    }
    // The first number field takes the focus on opening.
    QVERIFY(f.field(0)->hasFocus());
}

void TestFrmSpoglio::enterPassesTheFocusOn_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("to");
    // Enter moves fields 0 to 8 on to the next field; both the last number field (9) and Numerone
    // (10) go to the check button.
    QTest::newRow("first field") << 0 << "meSpoglio_1";
    QTest::newRow("ninth field") << 8 << "meSpoglio_9";
    QTest::newRow("last number") << 9 << "cmdSpoglio";
    QTest::newRow("Numerone") << 10 << "cmdSpoglio";
}

void TestFrmSpoglio::enterPassesTheFocusOn() {
    QFETCH(int, from);
    QFETCH(QString, to);
    Fixture f;
    f.open();
    f.field(from)->setFocus();
    QTest::keyClick(f.field(from), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
    // Enter only moves the focus: nothing is checked, nothing is said.
    QVERIFY(f.platform.messages.empty());
    QVERIFY(f.window->isVisible());
}

void TestFrmSpoglio::leavingAFieldStoresItsValue() {
    Fixture f;
    // Position 4 is field 3; the stored 9 must be overwritten once the field loses focus.
    f.app.winning.at(4) = 9;
    f.open();
    f.field(3)->setFocus();
    f.field(3)->selectAll();
    QTest::keyClicks(f.field(3), "17");
    QTest::keyClick(f.field(3), Qt::Key_Tab);
    QCOMPARE(int(f.app.winning.at(4)), 17);
    // The Numerone field feeds position 11; an emptied field keeps what was stored.
    f.field(10)->setFocus();
    // Lets the select-on-entry take effect so "6" replaces the field's text instead of being
    // appended.
    QCoreApplication::processEvents(); // the field selects its text on entry
    QTest::keyClicks(f.field(10), "6");
    f.field(3)->setFocus();
    QCOMPARE(int(f.app.winning.at(11)), 6);
    // A cleared field that loses focus leaves its stored 17 untouched.
    f.field(3)->clear();
    f.field(4)->setFocus();
    QCOMPARE(int(f.app.winning.at(4)), 17);
}

void TestFrmSpoglio::enteringAFieldSelectsItsText() {
    Fixture f;
    f.app.winning.at(3) = 12;
    f.open();
    // Clicks inside the field at (4, 4). QTRY_COMPARE polls because the selection shows up only
    // after later events are processed.
    QTest::mouseClick(f.field(2), Qt::LeftButton, {}, QPoint(4, 4));
    QTRY_COMPARE(f.field(2)->selectedText(), QString("12"));
    // Typing replaces the whole value.
    QTest::keyClicks(f.field(2), "8");
    QCOMPARE(f.field(2)->text(), QString("8"));
}

void TestFrmSpoglio::checkSortsTheFieldsAndListsEveryCategory_data() {
    QTest::addColumn<int>("numerone");
    QTest::addColumn<float>("price");
    QTest::addColumn<QString>("winningNumerone");
    QTest::addColumn<QList<int>>("filledLists"); // single-check index -> rows
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("min");
    // Against 1..10: the rows score 10, 0, 5 and 9.
    QTest::newRow("Numerone hit") << 7 << 2.0f << "07" << QList<int>{1, 3, 9}
                                  << "Massimo punteggio raggiunto  10+1"
                                  << "Minimo punteggio raggiunto  0+1";
    // Against the same rows, a Numerone of 08 misses the system's 7, so the plain lists 0, 2 and 8
    // fill instead of 1, 3 and 9.
    QTest::newRow("Numerone missed")
        << 7 << 2.0f << "08" << QList<int>{0, 2, 8} << "Massimo punteggio raggiunto  10"
        << "Minimo punteggio raggiunto  0";
    // At 1.0 per column only lists 0 and 2 fill: the 5-point row appears in no list, while the max
    // and min labels stay 10 and 0.
    QTest::newRow("price 1") << 7 << 1.0f << "08" << QList<int>{0, 2}
                             << "Massimo punteggio raggiunto  10"
                             << "Minimo punteggio raggiunto  0";
}

void TestFrmSpoglio::checkSortsTheFieldsAndListsEveryCategory() {
    QFETCH(int, numerone);
    QFETCH(float, price);
    QFETCH(QString, winningNumerone);
    QFETCH(QList<int>, filledLists);
    QFETCH(QString, max);
    QFETCH(QString, min);
    Fixture f(static_cast<std::uint8_t>(numerone), price);
    f.open();
    // Numbers are typed in descending order; the eleventh value goes to the Numerone field.
    f.type({"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", winningNumerone});
    f.click("cmdSpoglio");
    QVERIFY(f.platform.messages.empty());
    const QStringList sorted = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"};
    for (int k = 0; k < 10; ++k) {
        // Padding to two digits lets the comparison accept the field text with or without a
        // leading zero.
        QCOMPARE(f.field(k)->text().rightJustified(2, '0'), sorted[k]);
    }
    // Maps a category index to its expected list, e.g. index 2 holds "c.4" because row 4 scores 9
    // against 1..10.
    const std::map<int, QStringList> expected = {{0, {"c.1"}}, {1, {"c.1"}}, {2, {"c.4"}},
                                                 {3, {"c.4"}}, {8, {"c.2"}}, {9, {"c.2"}}};
    for (int i = 0; i < kCategoryCount; ++i) {
        const bool filled = filledLists.contains(i);
        QCOMPARE(f.list(i), filled ? expected.at(i) : QStringList{});
        QCOMPARE(f.count(i), filled ? QString("1") : QString("0"));
    }
    QCOMPARE(f.label("labMaxPunti"), max);
    QCOMPARE(f.label("labMinPunti"), min);
    // Any busy state begun during the check has been closed again.
    QCOMPARE(f.platform.busyDepth, 0);
    for (int p = 1; p <= 10; ++p) {
        // The sorted fields are stored back, so positions 1..10 now hold 1..10.
        QCOMPARE(int(f.app.winning.at(p)), p);
    }
}

void TestFrmSpoglio::refusedColumnsKeepThePreviousResult_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("focus");
    const QStringList good = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "7"};
    auto repeated = good;
    // Index 5 repeats index 4's 5; sorted, the two 5s sit at indexes 4 and 5, and the focus lands
    // on 4.
    repeated[5] = "5";
    auto tooBig = good;
    // With 21 first, the sorted fields read 2..10 then 21, so 21 ends at index 9, where the focus
    // goes.
    tooBig[0] = "21";
    auto noNumerone = good;
    // The empty Numerone field counts as 0 and is refused, with the focus on field 10.
    noNumerone[10] = "";
    auto twoEmpty = good;
    twoEmpty[2] = "";
    // Two empty fields sort first as 0 and 0, so the column reads as duplicated, with the focus on
    // field 0.
    twoEmpty[7] = "";
    QTest::newRow("repeated") << repeated << "Duplicazione di numeri" << 4;
    QTest::newRow("21 typed first") << tooBig << "Valore 21 non ammesso" << 9;
    QTest::newRow("no Numerone") << noNumerone << "Valore 0 non ammesso" << 10;
    QTest::newRow("two empty") << twoEmpty << "Duplicazione di numeri" << 0;
}

void TestFrmSpoglio::refusedColumnsKeepThePreviousResult() {
    QFETCH(QStringList, values);
    QFETCH(QString, text);
    QFETCH(int, focus);
    Fixture f;
    f.open();
    // A valid first check leaves list 1 holding "c.1"; the refused check must leave that result as
    // it is.
    f.type({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "7"});
    f.click("cmdSpoglio");
    QCOMPARE(f.count(1), QString("1"));

    for (int k = 0; k < kSpoglioFields; ++k) {
        // keyClicks with an empty string changes nothing, so fields meant to stay empty must be
        // cleared first.
        f.field(k)->clear();
    }
    f.type(values);
    QStringList shownAtMessage;
    // Captures the fields at the moment the message appears, proving they were sorted before it.
    f.platform.onMessage = [&](const test::ShownMessage&) { shownAtMessage = f.fieldTexts(); };
    f.click("cmdSpoglio");
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    // Sorted first: behind the message the fields already show the numbers in
    // ascending order (empty fields first), the Numerone field where it was.
    QList<int> typedNumbers;
    for (int k = 0; k < kColumnSize; ++k) {
        // An empty text gives 0 here, matching the empty fields sorting first.
        typedNumbers << values[k].toInt();
    }
    std::sort(typedNumbers.begin(), typedNumbers.end());
    QCOMPARE(shownAtMessage.size(), kSpoglioFields);
    for (int k = 0; k < kColumnSize; ++k) {
        QCOMPARE(shownAtMessage[k].toInt(), typedNumbers[k]);
    }
    QCOMPARE(shownAtMessage[kNumeroneField].toInt(), values[kNumeroneField].toInt());
    const auto& shown = f.platform.lastMessage();
    QCOMPARE(QString::fromStdString(shown.text), text);
    QCOMPARE(QString::fromStdString(shown.title), QString("Colonna Errata"));
    QCOMPARE(shown.icon, Icon::Exclamation);
    QCOMPARE(shown.buttons, Buttons::Ok);
    QVERIFY(f.field(focus)->hasFocus());
    QCOMPARE(f.count(1), QString("1"));
    QCOMPARE(f.list(1), QStringList{"c.1"});
}

void TestFrmSpoglio::clearEmptiesColumnFieldsAndLists() {
    Fixture f;
    f.open();
    f.type({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "7"});
    f.click("cmdSpoglio");
    // Clearing resets the stored column to a default WinningColumn, empties fields, counts and
    // lists, and puts the focus back on field 0.
    f.click("cmdCancella");
    QCOMPARE(f.app.winning, WinningColumn{});
    for (int k = 0; k < kSpoglioFields; ++k) {
        QCOMPARE(f.field(k)->displayText(), QString("__"));
    }
    for (int i = 0; i < kCategoryCount; ++i) {
        QCOMPARE(f.count(i), QString("0"));
        QVERIFY(f.list(i).isEmpty());
    }
    QVERIFY(f.field(0)->hasFocus());
    // The keys go straight into the emptied field, and leaving it shows two digits.
    QCoreApplication::processEvents();
    QTest::keyClicks(f.field(0), "7");
    QTest::keyClick(f.field(0), Qt::Key_Return);
    QCOMPARE(f.field(0)->text(), QString("07"));
    QCOMPARE(int(f.app.winning.at(1)), 7);
}

void TestFrmSpoglio::winningColumnSetElsewhereShowsOnRefresh() {
    Fixture f;
    f.open();
    f.type({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "7"});
    f.click("cmdSpoglio");
    Estrazione draw;
    draw.numeri = 0b1111111111 << 10; // 11..20
    draw.numerone = 3;
    // Changing the shared column alone does not touch the window; it updates once refreshAll
    // reports StateChange::WinningColumn.
    setWinningColumn(f.app.winning, draw);
    f.modeless.refreshAll(StateChange::WinningColumn);
    QCOMPARE(f.field(0)->text(), QString("11"));
    QCOMPARE(f.field(9)->text(), QString("20"));
    QCOMPARE(f.field(10)->text(), QString("03"));
    // The same refresh also empties the earlier result.
    QCOMPARE(f.count(1), QString("0"));
    QVERIFY(f.list(1).isEmpty());
}

// The results change only at the next check: an archive update leaves them;
// without a developed system the window says so and checks nothing, and
// with one developed again it checks that one.
void TestFrmSpoglio::checkWaitsForADevelopedSystem() {
    Fixture f;
    f.open();
    auto* note = f.window->findChild<QLabel*>("lblSistema");
    QVERIFY(note != nullptr);
    QVERIFY(!note->isVisible());
    f.type({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "7"});
    f.click("cmdSpoglio");
    QCOMPARE(f.list(1), QStringList{"c.1"});

    // An archive change redraws nothing of the result.
    f.modeless.refreshAll(StateChange::Archive);
    QCOMPARE(f.list(1), QStringList{"c.1"});
    QCOMPARE(f.count(1), QString("1"));

    discardColumns(f.app.system);
    // With the columns discarded, a system refresh shows the note and disables both buttons.
    f.modeless.refreshAll(StateChange::System);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QString::fromUtf8(kNoSystemNote.data(), kNoSystemNote.size()));
    for (const char* button : {"cmdSpoglio", "cmdProbabilita"}) {
        QVERIFY2(!f.window->findChild<QPushButton*>(button)->isEnabled(), button);
    }
    f.click("cmdSpoglio");
    // Calls the slot directly to show that the check itself refuses to run, not just the disabled
    // button.
    f.window->cmdSpoglio_Click(); // even when reached without the button
    QCOMPARE(f.list(1), QStringList{"c.1"});
    QCOMPARE(f.label("labMaxPunti"), QString("Massimo punteggio raggiunto  10+1"));
    QVERIFY(f.platform.messages.empty());

    // Now the system's Numerone is 8 and the typed winning one is 7, so row 1 moves from list 1
    // (10+1) to list 0 (10).
    fillSystem(f.app.system, 8, 2.0f); // developed again, with another Numerone
    f.modeless.refreshAll(StateChange::System);
    QVERIFY(!note->isVisible());
    QVERIFY(f.window->findChild<QPushButton*>("cmdSpoglio")->isEnabled());
    QVERIFY(f.window->findChild<QPushButton*>("cmdProbabilita")->isEnabled());
    f.click("cmdSpoglio");
    QCOMPARE(f.list(0), QStringList{"c.1"});
    QVERIFY(f.list(1).isEmpty());
    QCOMPARE(f.label("labMaxPunti"), QString("Massimo punteggio raggiunto  10"));
}

void TestFrmSpoglio::oddsPanelShowsTheExactOddsOfTheSystem() {
    Fixture f(7, 2.0f);
    f.open();
    f.click("cmdProbabilita");
    Separators italian;
    italian.thousands = ".";
    italian.decimal = ",";
    // The expected texts come from the same odds functions with the Italian separators.
    const auto texts = oddsTexts(systemOdds(f.app.system), italian);
    auto* table = f.window->findChild<QTableWidget*>("grdProbabilita");
    // Column c shows the odds for scoring 10 - c: column 0 is "Punti 10", and column 10 of the
    // lower row holds lowest[0].
    QCOMPARE(table->columnCount(), 11);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QString("Punti 10"));
    QCOMPARE(table->verticalHeaderItem(1)->text(), QString("Minimo"));
    QCOMPARE(table->item(0, 0)->text(), QString::fromStdString(texts.highest[10]));
    QCOMPARE(table->item(1, 10)->text(), QString::fromStdString(texts.lowest[0]));
    QCOMPARE(table->item(0, 5)->text(), QString::fromStdString(texts.highest[5]));
    QCOMPARE(f.label("labAlmenoUna"), QString::fromStdString(texts.win));
    QVERIFY(f.label("labAlmenoUna").endsWith("%"));
    QCOMPARE(f.label("labAttese_6"), QString::fromStdString(texts.expected[6]));
    // The expected count uses the comma as its decimal separator.
    QVERIFY(f.label("labAttese_6").contains(','));
    QCOMPARE(f.platform.busyDepth, 0);
}

QTEST_MAIN(TestFrmSpoglio)
#include "test_frmSpoglio.moc"
