// The archive check's window: the draw lists and typing into them, the
// check over the chosen range, the grid and its fitted widths, the filter
// lists, the CSV export and its messages, and the window following the
// system and the archive.

#include "AppState.h"
#include "CheckCsv.h"
#include "CheckGrid.h"
#include "CheckReadiness.h"
#include "GridFilter.h"
#include "LiteralGridFilter.h"
#include "ModelessWindows.h"
#include "Progress.h"
#include "RecordingPlatform.h"
#include "ScratchFolder.h"
#include "SystemOps.h"
#include "frmSpoglioEstrazioni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace dvx;

namespace {

// Builds the bit set of the given numbers, number n setting bit n - 1: for example setOf({1, 3})
// sets bits 0 and 2, giving 5.
NumberSet setOf(std::initializer_list<int> numbers) {
    NumberSet set = 0;
    for (const int n : numbers) {
        set |= NumberSet{1} << (n - 1);
    }
    return set;
}

// Each test builds its own Fixture: a scratch program folder, an AppState with a developed
// three-column system and a four-record archive, and a recording platform. open() then creates the
// window, so a test can change app first, as checksTheChosenRange does with the price.
struct Fixture {
    test::ScratchFolder folder;
    AppState app;
    test::RecordingPlatform platform;
    // The registry the main window and the archive window tell of changes.
    ModelessWindows modeless;
    // Owns the window once open() has run; reset() takes the pointer openOrRaise returns, and the
    // window is deleted when the fixture ends.
    std::unique_ptr<frmSpoglioEstrazioni> window;

    Fixture() {
        app.programFolder = folder.folder();
        developSystem();
        app.system.fileName = "MioSistema.dvx";
        // Records are filled at indices 1 to 4; the tests use the same numbering when they pass
        // combo entry + 1 to expectedRows.
        app.archivio.resize(4);
        app.archivio[1] = {"10/12/2026", "14:00", 101, setOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 5};
        app.archivio[2] = {"10/12/2026", "15:00", 102, setOf({1, 2, 3, 4, 5, 6, 7, 11, 12, 13}), 7};
        app.archivio[3] = {}; // an empty record is listed and scored too
        // Record 4 repeats column 1's ten numbers and draws Numerone 7 like the system, which
        // gives its Max text of 10+1. Record 1 has the same numbers but Numerone 5, and record 2
        // draws 7 with other numbers; filtersShowRowsMatchingEveryChoice relies on this.
        app.archivio[4] = {"11/12/2026", "09:00", 103, setOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 7};
    }
    // Three columns, Numerone 7, price 2.
    void developSystem() {
        // Column 3 shares 1 to 5 with column 1 and 11 to 15 with column 2, so one draw can score
        // in more than one column.
        const std::uint8_t rows[3][kColumnSize] = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                                   {11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                                                   {1, 2, 3, 4, 5, 11, 12, 13, 14, 15}};
        for (int r = 0; r < 3; ++r) {
            // Columns are addressed from 1, so row r of the table goes to column r + 1.
            std::copy(rows[r], rows[r] + kColumnSize, app.system.colonne.row(r + 1));
        }
        app.system.sistema.columnCount = 3;
        // developedMark and columnCount are what make the system usable for a check;
        // checkWaitsForADevelopedSystem discards the columns and calls developSystem again to
        // restore them.
        app.system.developedMark = kDeveloped;
        app.system.numerone = 7;
        app.system.pricePerColumn = 2.0f;
    }
    void open() {
        // The factory captures this, so the window is built on this fixture's app and platform. A
        // failing QVERIFY here returns only from open(); the calling test goes on.
        window.reset(modeless.openOrRaise<frmSpoglioEstrazioni>(
            QStringLiteral("frmSpoglioEstrazioni"),
            [this] { return new frmSpoglioEstrazioni(app, platform); }));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // findChild returns nullptr when no child has the name, which the tests use to prove that the
    // filter lists are gone.
    template <class T> T* find(const QString& name) const { return window->findChild<T*>(name); }
    QComboBox* dal() const { return find<QComboBox>("cmbDal"); }
    QComboBox* al() const { return find<QComboBox>("cmbAl"); }
    QTableView* grid() const { return find<QTableView>("flexGrid"); }
    void click(const char* button) {
        QTest::mouseClick(find<QAbstractButton>(button), Qt::LeftButton);
    }
    // The texts the grid shows, row by row.
    std::vector<GridRow> shownRows() const {
        std::vector<GridRow> rows;
        const auto* model = grid()->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            GridRow row;
            for (int c = 0; c < kGridColumns; ++c) {
                row[static_cast<std::size_t>(c)] =
                    model->index(r, c).data().toString().toStdString();
            }
            rows.push_back(row);
        }
        return rows;
    }
    // The reference: SpoglioArchivioEstrazioni run directly on the same system and archive over
    // draws first to last (1-based) with a fresh Progress, then turned into grid texts. The window
    // is compared with the library, not with fixed strings.
    std::vector<GridRow> expectedRows(int first, int last) const {
        Progress progress;
        return gridTexts(
            SpoglioArchivioEstrazioni(app.system, app.archivio, first, last, progress));
    }
    // Types text into a draw list and presses Enter where the keys go: the
    // completer's list when it shows, else the field.
    void typeInto(QComboBox* list, const QString& text, bool pickFirstMatch = false) {
        auto* field = list->lineEdit();
        QVERIFY(field != nullptr);
        field->setFocus();
        // Selecting first makes the typed keys replace the entry shown, not add to it.
        field->selectAll();
        QTest::keyClicks(field, text);
        QWidget* keys = field;
        // The completer's popup is looked at only after typing, because typing is what opens it.
        if (auto* popup = list->completer()->popup(); popup->isVisible()) {
            keys = popup;
        }
        if (pickFirstMatch) {
            // Picking a match needs the popup; Down then moves to the first match it lists.
            QVERIFY(keys != field);
            QTest::keyClick(keys, Qt::Key_Down);
        }
        QTest::keyClick(keys, Qt::Key_Return);
    }
    // Filter lists are named by grid column: filter(kMax) finds cmbFilter_5.
    QComboBox* filter(int column) const {
        return find<QComboBox>(QString("cmbFilter_%1").arg(column));
    }
    void choose(int column, const QString& text) {
        auto* list = filter(column);
        const int entry = list->findText(text);
        QVERIFY(entry >= 0);
        list->setCurrentIndex(entry);
        // setCurrentIndex does not emit activated, the signal for a user's choice, so it is
        // emitted by hand to make the window apply the choice.
        emit list->activated(entry);
    }
};

// Grid column indices for the filters: kMax is column 5 and kPt07Hit column 13.
constexpr int kMax = 5;
constexpr int kPt07Hit = 13;

} // namespace

class TestFrmSpoglioEstrazioni : public QObject {
    Q_OBJECT
private slots:
    void listsEveryRecordOfTheArchive();
    void checksTheChosenRange_data();
    void checksTheChosenRange();
    void fitsEachColumnToItsWidestText();
    void filtersShowRowsMatchingEveryChoice();
    void filterChoicesShowTheMatchingRows_data();
    void filterChoicesShowTheMatchingRows();
    void filterListsSpanTheirColumns();
    void newCheckSwitchesTheFiltersOff();
    void typedTextChoosesADraw_data();
    void typedTextChoosesADraw();
    void longDrawListsShowABoundedPopup();
    void exportWritesEveryRowAndOpensTheFile();
    void exportWithoutACsvProgramSaysWhereTheFileIs();
    void exportFailureIsReportedForItsProcedure();
    void archiveChangedElsewhereRefillsTheLists();
    void checkWaitsForADevelopedSystem();
};

void TestFrmSpoglioEstrazioni::listsEveryRecordOfTheArchive() {
    Fixture f;
    f.open();
    QCOMPARE(f.window->windowTitle(), QString("Spoglio Estrazioni"));
    // Each of the four records gets an entry, the empty one too.
    QCOMPARE(f.dal()->count(), 4);
    QCOMPARE(f.al()->count(), 4);
    QCOMPARE(f.dal()->itemText(0), QString("10/12/2026 - 101"));
    // Entry 2 is the empty record at archive index 3: its date is empty and its number is 0,
    // giving " - 0".
    QCOMPARE(f.dal()->itemText(2), QString(" - 0"));
    QCOMPARE(f.dal()->currentIndex(), 0);
    // DAL starts on the first draw and AL on the last, so an immediate check scores the whole
    // archive.
    QCOMPARE(f.al()->currentIndex(), 3);
    QCOMPARE(f.find<QAbstractButton>("cmdSpoglioEstrazioni")->text(), QString("&Spoglio"));
    QCOMPARE(f.find<QAbstractButton>("chkFiltri")->text(), QString("&Filtri"));
    QCOMPARE(f.find<QAbstractButton>("cmdCSV")->text(), QString("Export to CSV"));
    QCOMPARE(f.find<QLabel>("lbElaborazione")->text(),
             QString("Elaborazione in corso\nAttendere...."));
    // The grid shows its header before any check.
    QCOMPARE(f.grid()->model()->rowCount(), 0);
    QCOMPARE(f.grid()->model()->columnCount(), 23);
    QCOMPARE(f.grid()->model()->headerData(0, Qt::Horizontal).toString(), QString("Concorso "));
    QCOMPARE(f.grid()->model()->headerData(22, Qt::Horizontal).toString(), QString("Pt.00"));
}

void TestFrmSpoglioEstrazioni::checksTheChosenRange_data() {
    QTest::addColumn<int>("dal");
    QTest::addColumn<int>("al");
    QTest::addColumn<float>("price");
    // Values are combo entries, 0-based; the test adds 1 to reach draw numbers.
    QTest::newRow("whole archive") << 0 << 3 << 2.0f;
    QTest::newRow("one draw at price 1") << 1 << 1 << 1.0f;
    // Entries 3 and 1 give a range whose end comes before its start, so the window must show no
    // rows.
    QTest::newRow("reversed range: header only") << 3 << 1 << 2.0f;
}

void TestFrmSpoglioEstrazioni::checksTheChosenRange() {
    QFETCH(int, dal);
    QFETCH(int, al);
    QFETCH(float, price);
    Fixture f;
    f.app.system.pricePerColumn = price;
    f.open();
    f.dal()->setCurrentIndex(dal);
    f.al()->setCurrentIndex(al);
    f.click("cmdSpoglioEstrazioni");
    // Entry 0 is draw 1, so "whole archive" compares with draws 1 to 4.
    QCOMPARE(f.shownRows(), f.expectedRows(dal + 1, al + 1));
    // Whole archive: max(0, 3 - 0 + 1) = 4 rows; reversed: max(0, 1 - 3 + 1) = 0.
    QCOMPARE(f.window->result().size(), std::size_t(std::max(0, al - dal + 1)));
    // After the check the busy depth is back to 0, the button is enabled again and the working
    // label is hidden: nothing of the run is left showing.
    QCOMPARE(f.platform.busyDepth, 0);
    QVERIFY(f.find<QPushButton>("cmdSpoglioEstrazioni")->isEnabled());
    QVERIFY(!f.find<QLabel>("lbElaborazione")->isVisible());
    QVERIFY(f.platform.messages.empty());
}

void TestFrmSpoglioEstrazioni::fitsEachColumnToItsWidestText() {
    Fixture f;
    f.open();
    f.click("cmdSpoglioEstrazioni");
    const QFontMetrics metrics(f.grid()->font());
    // The widest cell of each column, taken from the reference texts and measured in the grid's
    // own font.
    const auto widest = widestCells(f.expectedRows(1, 4));
    for (int c = 0; c < kGridColumns; ++c) {
        const int text = metrics.horizontalAdvance(QString::fromStdString(widest[std::size_t(c)]));
        // The bounds give room for margins without requiring an exact width: a widest text of 50
        // px allows a column from 60 to 140 px.
        QVERIFY2(f.grid()->columnWidth(c) >= text + 10, qPrintable(QString::number(c)));
        QVERIFY2(f.grid()->columnWidth(c) <= 2 * text + 40, qPrintable(QString::number(c)));
    }
    // The numbers column is the widest of all.
    QVERIFY(f.grid()->columnWidth(3) > f.grid()->columnWidth(0));
}

void TestFrmSpoglioEstrazioni::filtersShowRowsMatchingEveryChoice() {
    Fixture f;
    f.open();
    f.click("cmdSpoglioEstrazioni");
    const auto all = f.expectedRows(1, 4);
    // The fitted widths are saved so that, once the filters are switched off, the test can check
    // the widths are fitted again.
    std::vector<int> fitted;
    for (int c = 0; c < kGridColumns; ++c) {
        fitted.push_back(f.grid()->columnWidth(c));
    }
    f.click("chkFiltri");
    QVERIFY(f.window->filtering());
    QVERIFY(f.find<QCheckBox>("chkFiltri")->isChecked());
    for (int c = 0; c < kGridColumns; ++c) {
        auto* list = f.filter(c);
        QVERIFY(list != nullptr);
        QVERIFY(list->isVisible());
        QCOMPARE(list->currentText(), QString("*"));
        QStringList entries;
        for (int e = 0; e < list->count(); ++e) {
            entries << list->itemText(e);
        }
        QStringList expected;
        // Each list must hold exactly the choices test::filterChoices derives from all four rows
        // of its column, in the same order.
        for (const auto& text : test::filterChoices(all, c)) {
            expected << QString::fromStdString(text);
        }
        QCOMPARE(entries, expected);
        // Over its own column, wide enough for its widest choice.
        QCOMPARE(list->width(), f.grid()->columnWidth(c));
        // A scratch combo with the same font and entries, fitted to its contents, gives the width
        // Qt needs to show the widest entry whole.
        QComboBox whole;
        whole.setFont(list->font());
        whole.addItems(entries);
        whole.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        QVERIFY2(list->width() >= whole.sizeHint().width(), qPrintable(QString::number(c)));
    }
    QCOMPARE(f.shownRows(), all);

    // Rows 2 and 4 have the Numerone; only row 4 has a 10+1 as well.
    f.choose(kMax, "10+1");
    QCOMPARE(f.shownRows(), std::vector<GridRow>{all[3]});
    // Row 4's Pt.07 text is "0" as well, so with both choices in force it is still the only row
    // shown.
    f.choose(kPt07Hit, "0");
    QCOMPARE(f.shownRows(), std::vector<GridRow>{all[3]});
    f.choose(kMax, "*");
    // Only the Pt.07 "0" choice is left, and row 2 fails it, so rows 1, 3 and 4 are shown.
    QCOMPARE(f.shownRows(), (std::vector<GridRow>{all[0], all[2], all[3]}));
    f.choose(kPt07Hit, "*");
    QCOMPARE(f.shownRows(), all);

    // A choice is left in force before the switch, to prove that switching off drops it: every row
    // comes back and the lists are destroyed.
    f.choose(kMax, "0");
    f.click("chkFiltri");
    QVERIFY(!f.window->filtering());
    QVERIFY(!f.find<QCheckBox>("chkFiltri")->isChecked());
    QVERIFY(f.filter(0) == nullptr);
    QCOMPARE(f.shownRows(), all);
    QVERIFY2(f.grid()->columnWidth(kPt07Hit) == fitted[kPt07Hit],
             "widths fitted again to the cells");
    QCOMPARE(f.platform.busyDepth, 0);
}

void TestFrmSpoglioEstrazioni::filterChoicesShowTheMatchingRows_data() {
    // Choices made one after another, each "column=text".
    QTest::addColumn<QStringList>("choices");
    QTest::newRow("Concorso") << QStringList{"0=102"};
    QTest::newRow("Data, two draws") << QStringList{"1=10/12/2026"};
    // "2=" chooses the empty text, which only the empty record's Ora column has.
    QTest::newRow("the empty record's Ora") << QStringList{"2="};
    QTest::newRow("Numerone") << QStringList{"4=7"};
    QTest::newRow("Numerone and Max") << QStringList{"4=7", "5=10+1"};
    QTest::newRow("no row has both") << QStringList{"0=101", "5=10+1"};
    // A later choice on the same column replaces the earlier one, so this leaves only Numerone 7
    // in force.
    QTest::newRow("a choice taken back") << QStringList{"5=10+1", "4=7", "5=*"};
    QTest::newRow("every list back to any") << QStringList{"0=102", "0=*"};
}

// What the grid shows after the choices is what comparing every row's texts
// with them shows.
void TestFrmSpoglioEstrazioni::filterChoicesShowTheMatchingRows() {
    QFETCH(QStringList, choices);
    Fixture f;
    f.open();
    f.click("cmdSpoglioEstrazioni");
    f.click("chkFiltri");
    GridRow texts = test::noFilters();
    for (const auto& choice : choices) {
        // The column is the text before the first '='; everything after it is the choice, which
        // may be empty, as in "2=".
        const int column = choice.section('=', 0, 0).toInt();
        const QString text = choice.section('=', 1);
        f.choose(column, text);
        // texts starts with every column at its no-filter value, and each choice overwrites its
        // column, just as the window's lists keep one choice each.
        texts[static_cast<std::size_t>(column)] = text.toStdString();
    }
    std::vector<GridRow> expected;
    for (const auto& row : f.expectedRows(1, 4)) {
        if (test::rowPassesFilters(row, texts)) {
            expected.push_back(row);
        }
    }
    QCOMPARE(f.shownRows(), expected);
    QCOMPARE(f.platform.busyDepth, 0);
}

// Each list lies over its own column, as wide, and stays so: once Qt has
// fitted lists to their entries, when a column is resized, when the grid
// scrolls.
void TestFrmSpoglioEstrazioni::filterListsSpanTheirColumns() {
    Fixture f;
    f.open();
    f.click("cmdSpoglioEstrazioni");
    f.click("chkFiltri");
    auto* header = f.grid()->horizontalHeader();
    const auto overTheirColumns = [&] {
        for (int c = 0; c < kGridColumns; ++c) {
            const auto* list = f.filter(c);
            // sectionViewportPosition already counts the horizontal scroll, so the same check
            // holds before and after scrolling.
            if (list->width() != header->sectionSize(c) ||
                list->x() != header->sectionViewportPosition(c)) {
                return false;
            }
        }
        return true;
    };
    QVERIFY(overTheirColumns());
    // Qt fits a list that adjusts to its entries a moment after they change:
    // once a list given its entries after the filter lists has been fitted,
    // theirs have had their turn.
    QComboBox probe;
    probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    probe.setModel(new QStringListModel({"01-02-03-04-05-06-07-08-09-10"}, &probe));
    // Started at 1 by 1 so that QTRY_COMPARE waits until Qt has actually fitted the probe to its
    // size hint.
    probe.resize(1, 1);
    QTRY_COMPARE(probe.width(), probe.sizeHint().width());
    QVERIFY(overTheirColumns());

    // The lists must follow each resize at once: the checks after it do not wait for the event
    // loop.
    header->resizeSection(0, header->sectionSize(0) + 60);
    header->resizeSection(3, header->sectionSize(3) - 40);
    QVERIFY(overTheirColumns());
    f.grid()->horizontalScrollBar()->setValue(f.grid()->horizontalScrollBar()->maximum());
    // Proves that the grid really scrolled; otherwise the check after it would prove nothing.
    QVERIFY(f.grid()->horizontalScrollBar()->value() > 0);
    QVERIFY(overTheirColumns());
}

void TestFrmSpoglioEstrazioni::newCheckSwitchesTheFiltersOff() {
    Fixture f;
    f.open();
    f.click("cmdSpoglioEstrazioni");
    f.click("chkFiltri");
    f.choose(kMax, "10+1");
    // Entry 1 is draw 2, so the new check covers draws 2 to 4 with every row shown.
    f.dal()->setCurrentIndex(1);
    f.click("cmdSpoglioEstrazioni");
    QVERIFY(!f.window->filtering());
    QVERIFY(!f.find<QCheckBox>("chkFiltri")->isChecked());
    QVERIFY(f.filter(kMax) == nullptr);
    QCOMPARE(f.shownRows(), f.expectedRows(2, 4));
}

void TestFrmSpoglioEstrazioni::typedTextChoosesADraw_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("chosen"); // entry; 2 (where each case starts) when none matches
    QTest::newRow("whole entry") << "10/12/2026 - 102" << 1;
    // Only draw 103 has this number, at entry 3.
    QTest::newRow("Concorso") << "103" << 3;
    // Blanks around the number are trimmed before matching, giving draw 101 at entry 0.
    QTest::newRow("Concorso with blanks") << " 101 " << 0;
    QTest::newRow("date") << "11/12/2026" << 3;
    // Two draws are dated 10/12/2026; the first of them, entry 0, is taken.
    QTest::newRow("start of a date") << "10/12" << 0;
    QTest::newRow("no such draw") << "999" << 2;
    QTest::newRow("not a draw") << "domani" << 2;
}

// DAL and AL take typed text; the check scores the range they then show.
void TestFrmSpoglioEstrazioni::typedTextChoosesADraw() {
    QFETCH(QString, typed);
    QFETCH(int, chosen);
    Fixture f;
    f.open();
    for (auto* list : {f.dal(), f.al()}) {
        // Each list starts at entry 2, so text that matches nothing shows up as the list staying
        // where it was.
        list->setCurrentIndex(2);
        f.typeInto(list, typed);
        QCOMPARE(list->currentIndex(), chosen);
        // The field shows the chosen draw, never text that names none.
        QCOMPARE(list->currentText(), list->itemText(chosen));
    }
    f.click("cmdSpoglioEstrazioni");
    // Both lists end on the same entry, so the check scores that one draw, entry + 1.
    QCOMPARE(f.shownRows(), f.expectedRows(chosen + 1, chosen + 1));

    // A draw picked from the completer's list of matches.
    f.typeInto(f.al(), "2026 - 10", true);
    QCOMPARE(f.al()->currentIndex(), 0);
    // A click into a field selects its text: the keys typed replace it.
    f.window->activateWindow(); // the completer's list had taken it
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    auto* field = f.dal()->lineEdit();
    // Clicked at x 4, halfway down the field: inside its text area.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
    // Waited for, because the selection can come only after the click's events have been handled.
    QTRY_COMPARE(field->selectedText(), field->text());
    QTest::keyClicks(field, "102");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(f.dal()->currentIndex(), 1);
    QCOMPARE(f.platform.messages.size(), std::size_t{0});
}

// 20050 draws: the popup shows a screenful at most, and typing a draw's
// number reaches it.
void TestFrmSpoglioEstrazioni::longDrawListsShowABoundedPopup() {
    constexpr int kDraws = 20050;
    Fixture f;
    // Concorso numbers run 100001 to 120050, so draw k has number 100000 + k and sits at entry k -
    // 1.
    f.app.archivio.resize(kDraws);
    for (int k = 1; k <= kDraws; ++k) {
        f.app.archivio[k] = {"01/01/2026", "10:00", 100000 + k,
                             setOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 1};
    }
    f.open();
    auto* list = f.al();
    QCOMPARE(list->count(), kDraws);
    // Whatever the archive's size, the popup lists 20 entries at most.
    QVERIFY(list->maxVisibleItems() <= 20);
    list->showPopup();
    auto* view = list->view();
    QTRY_VERIFY(view->isVisible());
    const int rowHeight = view->sizeHintForRow(0);
    QVERIFY(rowHeight > 0);
    // The popup may be as tall as its visible rows plus its frame and 8 px of slack, but no
    // taller.
    QVERIFY2(
        view->height() <= list->maxVisibleItems() * rowHeight + 2 * view->frameWidth() + 8,
        qPrintable(QString("popup %1 px for rows of %2 px").arg(view->height()).arg(rowHeight)));
    list->hidePopup();
    QTRY_VERIFY(!view->isVisible());

    f.typeInto(list, "120049");
    // 120049 is draw 20049, entry 20048.
    QCOMPARE(list->currentIndex(), 20048);
    f.typeInto(f.dal(), "120047");
    QCOMPARE(f.dal()->currentIndex(), 20046);
    f.click("cmdSpoglioEstrazioni");
    // Draws 20047 to 20049 give 3 rows.
    QCOMPARE(f.window->result().size(), std::size_t{3});
}

void TestFrmSpoglioEstrazioni::exportWritesEveryRowAndOpensTheFile() {
    Fixture f;
    f.open();
    f.click("cmdSpoglioEstrazioni");
    f.click("chkFiltri");
    // A filter is put in force to show that the export writes every row of the result, not just
    // the rows shown.
    f.choose(kMax, "10+1");
    f.click("cmdCSV");
    // The file is named after the system's file name in lower case with a .csv extension:
    // MioSistema.dvx gives miosistema.csv, in the csv subfolder.
    const auto path = f.folder.folder() + "csv/miosistema.csv";
    Progress progress;
    const auto all = SpoglioArchivioEstrazioni(f.app.system, f.app.archivio, 1, 4, progress);
    QCOMPARE(f.folder.read("csv/miosistema.csv"), archiveCheckCsv(all));
    QCOMPARE(f.platform.opened, std::vector<std::string>{path});
    QVERIFY(f.platform.messages.empty());

    // A second export over a shorter result replaces the file.
    f.dal()->setCurrentIndex(3);
    f.click("cmdSpoglioEstrazioni");
    f.click("cmdCSV");
    QCOMPARE(f.folder.read("csv/miosistema.csv"), archiveCheckCsv({all.back()}));
    QCOMPARE(f.platform.opened.size(), std::size_t{2});
}

void TestFrmSpoglioEstrazioni::exportWithoutACsvProgramSaysWhereTheFileIs() {
    Fixture f;
    // The platform reports that it could not open the file, so the window tells the user where the
    // file was written.
    f.platform.externalOpens = false;
    f.open();
    f.click("cmdSpoglioEstrazioni");
    f.click("cmdCSV");
    const auto path = f.folder.folder() + "csv/miosistema.csv";
    QCOMPARE(f.folder.read("csv/miosistema.csv"), archiveCheckCsv(f.window->result()));
    QCOMPARE(f.platform.opened, std::vector<std::string>{path});
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    const auto& shown = f.platform.lastMessage();
    QCOMPARE(shown.text, "File CSV salvato in: " + path);
    QCOMPARE(shown.icon, Icon::Information);
    QCOMPARE(shown.buttons, Buttons::Ok);
    QCOMPARE(f.platform.busyDepth, 0);
}

void TestFrmSpoglioEstrazioni::exportFailureIsReportedForItsProcedure() {
    Fixture f;
    // A plain file called "csv" takes the place of the folder the export writes into, so the
    // export fails.
    f.folder.write("csv", "a file where the folder should be");
    f.open();
    f.click("cmdSpoglioEstrazioni");
    f.click("cmdCSV");
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    const auto& shown = f.platform.lastMessage();
    // Checked only at both ends, because the error number and its text depend on how the write
    // failed.
    QVERIFY2(shown.text.starts_with("Error "), shown.text.c_str());
    QVERIFY2(shown.text.ends_with(") in procedure exportTocsv of Form frmSpoglioEstrazioni"),
             shown.text.c_str());
    QCOMPARE(shown.icon, Icon::None);
    QCOMPARE(shown.title, std::string());
    QVERIFY(f.platform.opened.empty());
    QCOMPARE(f.platform.busyDepth, 0);
}

// After an update the draw lists are filled anew; the grid keeps the last
// result until the next check.
void TestFrmSpoglioEstrazioni::archiveChangedElsewhereRefillsTheLists() {
    Fixture f;
    f.open();
    f.click("cmdSpoglioEstrazioni");
    const auto before = f.shownRows();
    QCOMPARE(before.size(), std::size_t{4});
    // Two records are kept, and the registry is told the archive changed, just as another window
    // would do.
    f.app.archivio.resize(2);
    f.modeless.refreshAll(StateChange::Archive);
    QCOMPARE(f.dal()->count(), 2);
    // AL goes to the last of the remaining entries, entry 1.
    QCOMPARE(f.al()->currentIndex(), 1);
    QCOMPARE(f.shownRows(), before);
    // The result too keeps its four rows until the next check.
    QCOMPARE(f.window->result().size(), std::size_t{4});
}

// The system discarded: the window says so and checks nothing (no draws
// scored against no columns); developed again, it checks the new system.
void TestFrmSpoglioEstrazioni::checkWaitsForADevelopedSystem() {
    Fixture f;
    f.open();
    auto* note = f.find<QLabel>("lblSistema");
    auto* check = f.find<QPushButton>("cmdSpoglioEstrazioni");
    QVERIFY(note != nullptr);
    // With a developed system the note stays hidden.
    QVERIFY(!note->isVisible());
    f.click("cmdSpoglioEstrazioni");
    const auto before = f.shownRows();

    discardColumns(f.app.system);
    f.modeless.refreshAll(StateChange::System);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QString::fromUtf8(kNoSystemNote.data(), kNoSystemNote.size()));
    QVERIFY(!check->isEnabled());
    // A click on a disabled button is not delivered, and the direct call below must not check
    // either, so the rows stay as before.
    f.click("cmdSpoglioEstrazioni");
    f.window->cmdSpoglioEstrazioni_Click(); // even when reached without the button
    QCOMPARE(f.shownRows(), before);
    // The last result can still be filtered and exported.
    QVERIFY(f.find<QCheckBox>("chkFiltri")->isEnabled());
    QVERIFY(f.find<QPushButton>("cmdCSV")->isEnabled());

    f.developSystem();
    // A new price, 1 instead of 2, makes the new rows differ from the old ones, which proves that
    // a new check ran on the system developed again.
    f.app.system.pricePerColumn = 1.0f;
    f.modeless.refreshAll(StateChange::System);
    QVERIFY(!note->isVisible());
    QVERIFY(check->isEnabled());
    f.click("cmdSpoglioEstrazioni");
    QCOMPARE(f.shownRows(), f.expectedRows(1, 4));
    QVERIFY(f.shownRows() != before);
    QVERIFY(check->isEnabled());
    QVERIFY(f.platform.messages.empty());
}

QTEST_MAIN(TestFrmSpoglioEstrazioni)
#include "test_frmSpoglioEstrazioni.moc"
