// The statistics window: recomputing writes the file and shows the first
// chart; each option draws its chart with axes, labelled bars and a legend;
// the labels never run into each other; the chart follows the window's
// size; the file opens in the user's program; Escape closes the window.

#include "AppState.h"
#include "ArchiveFixtures.h"
#include "RecordingPlatform.h"
#include "ScratchFolder.h"
#include "frmStatistiche.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QFrame>
#include <QGraphicsSimpleTextItem>
#include <QPushButton>
#include <QRadioButton>
#include <QValueAxis>
#include <QtTest>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

using namespace dvx;
using test::archiveOf;
using test::draw;

namespace {

struct Fixture {
    test::ScratchFolder scratch;
    test::RecordingPlatform platform;
    AppState app;

    Fixture() {
        app.programFolder = scratch.folder();
        std::filesystem::create_directories(scratch.file("archivio"));
        app.archivio = archiveOf({
            draw("9/12/2026", "22:00", 70001, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5),
            draw("10/12/2026", "23:00", 70002, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}, 20),
        });
    }
};

// count draws of ten numbers picked at random (the same every run): each
// number comes out about count / 2 times.
Archivio manyDraws(int count) {
    std::mt19937 random(20);
    std::array<int, kNumbers> numbers{};
    std::iota(numbers.begin(), numbers.end(), 1);
    Archivio archivio;
    archivio.resize(count);
    for (int i = 1; i <= count; ++i) {
        std::shuffle(numbers.begin(), numbers.end(), random);
        NumberSet set = 0;
        for (int k = 0; k < 10; ++k) {
            set |= NumberSet{1} << (numbers[static_cast<std::size_t>(k)] - 1);
        }
        archivio[i] = Estrazione{fixedText("1/1/2026", kDataLength), fixedText("10:00", kOraLength),
                                 i, set, static_cast<std::uint8_t>(numbers[10])};
    }
    return archivio;
}

QChart* chartOf(frmStatistiche& window) {
    return window.findChild<QChartView*>(QStringLiteral("MSChart1"))->chart();
}

QBarSeries* seriesOf(frmStatistiche& window) {
    return qobject_cast<QBarSeries*>(chartOf(window)->series().value(0));
}

QRadioButton* option(frmStatistiche& window, int i) {
    return window.findChild<QRadioButton*>(QStringLiteral("optStat_%1").arg(i));
}

// Saves what the window looks like when DVX_SCREENSHOTS names a folder.
void screenshot(QWidget& window, const QString& name) {
    const auto folder = qEnvironmentVariable("DVX_SCREENSHOTS");
    if (!folder.isEmpty()) {
        window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

} // namespace

class TestFrmStatistiche : public QObject {
    Q_OBJECT
private slots:
    void refreshWritesTheFileAndShowsTheFirstStatistic();
    void eachOptionDrawsItsChart_data();
    void eachOptionDrawsItsChart();
    void optionsHaveTheirAccelerators();
    void chartFollowsTheWindowSize();
    void refreshFromStateDrawsTheNewFigures();
    void csvButtonOpensTheFile();
    void barLabelsNeverOverlap_data();
    void barLabelsNeverOverlap();
    void escapeClosesTheWindow();
    void escapeWhileRecomputingIsIgnored();
};

// The window is shown and waited on until active, because hasFocus() on the first option can only
// be true once the window has keyboard focus.
void TestFrmStatistiche::refreshWritesTheFileAndShowsTheFirstStatistic() {
    Fixture f;
    frmStatistiche window(f.app, f.platform);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Statistiche Archivio Estrazioni"));
    window.refreshStat();
    // An empty message list means the recomputation hit no error, so the file was written.
    QVERIFY(f.platform.messages.empty());
    // Only the first nine characters are checked: the header begins with the "Concorso;" column.
    QCOMPARE(f.scratch.read("archivio/stat.csv").substr(0, 9), std::string("Concorso;"));
    QCOMPARE(f.app.statistics.draws, 2);
    QCOMPARE(window.shownView(), 0);
    QVERIFY(option(window, 0)->isChecked());
    QVERIFY(option(window, 0)->hasFocus());
    // The selected option is marked by a yellow background in its style sheet, and the unselected
    // ones do not carry that colour.
    QVERIFY(option(window, 0)->styleSheet().contains(QStringLiteral("rgb(255,255,0)")));
    QVERIFY(!option(window, 1)->styleSheet().contains(QStringLiteral("rgb(255,255,0)")));
    // The frame holding the chart is hidden until there is something to show, so being visible
    // here means the refresh revealed it.
    QVERIFY(window.findChild<QFrame*>(QStringLiteral("frameContainer"))->isVisible());
    QCOMPARE(chartOf(window)->title(), QStringLiteral("Consecutivi"));
}

void TestFrmStatistiche::eachOptionDrawsItsChart_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("bars");
    QTest::addColumn<QString>("firstCategory");
    QTest::addColumn<int>("sets");
    QTest::addColumn<double>("firstValue");
    // Columns: view index, chart title, bar count, first category, number of bar sets, first bar's
    // value. Traced from the fixture: number 1 is in both draws, so frequency "01" is 2; the
    // second draw has no even number, so "Pari 00" is 1; every draw has odd numbers, so "Dispari
    // 00" is 0; the first draw sums to 55, so the "055-065" bucket holds 1.
    QTest::newRow("consecutivi") << 0 << "Consecutivi" << 10 << "01" << 1 << 1.0;
    QTest::newRow("ripetuti") << 1 << "Ripetuti" << 11 << "00" << 1 << 0.0;
    QTest::newRow("pari") << 2 << "Pari" << 11 << "00" << 1 << 1.0;
    QTest::newRow("dispari") << 3 << "Dispari" << 11 << "00" << 1 << 0.0;
    QTest::newRow("somma") << 4 << "Somma" << 10 << "055-065" << 1 << 1.0;
    QTest::newRow("frequenza") << 5 << "Frequenza Numeri" << 20 << "01" << 1 << 2.0;
    // The delays chart is the only one with two bar sets side by side.
    QTest::newRow("ritardi") << 6 << "Ritardi" << 20 << "01" << 2 << 0.0;
}

void TestFrmStatistiche::eachOptionDrawsItsChart() {
    QFETCH(int, view);
    QFETCH(QString, title);
    QFETCH(int, bars);
    QFETCH(QString, firstCategory);
    QFETCH(int, sets);
    QFETCH(double, firstValue);
    Fixture f;
    frmStatistiche window(f.app, f.platform);
    window.show();
    window.refreshStat();
    // Clicking with the mouse goes through the same path as the user, rather than calling the
    // handler directly.
    QTest::mouseClick(option(window, view), Qt::LeftButton);
    QCOMPARE(window.shownView(), view);
    QVERIFY(option(window, view)->isChecked());
    auto* chart = chartOf(window);
    QCOMPARE(chart->title(), title);
    auto* series = seriesOf(window);
    QCOMPARE(static_cast<int>(window.barLabels().size()), bars);
    QCOMPARE(series->count(), sets);
    QCOMPARE(series->barSets().at(0)->count(), bars);
    QCOMPARE(series->barSets().at(0)->at(0), firstValue);
    QVERIFY(chart->legend()->isVisible());
    const auto horizontal = chart->axes(Qt::Horizontal);
    const auto vertical = chart->axes(Qt::Vertical);
    QCOMPARE(horizontal.size(), 1);
    QCOMPARE(vertical.size(), 1);
    auto* categories = qobject_cast<QBarCategoryAxis*>(horizontal.at(0));
    QCOMPARE(categories->count(), bars);
    QCOMPARE(categories->at(0), firstCategory);
    QVERIFY(!categories->titleText().isEmpty());
    QVERIFY(!vertical.at(0)->titleText().isEmpty());
    // The tallest bar and its value fit under the top of the axis.
    double highest = 0;
    for (auto* set : series->barSets()) {
        for (int i = 0; i < set->count(); ++i) {
            highest = std::max(highest, set->at(i));
        }
    }
    // A strict greater-than leaves room above the tallest bar for its value label.
    QVERIFY(qobject_cast<QValueAxis*>(vertical.at(0))->max() > highest);
    screenshot(window, QStringLiteral("frmStatistiche-%1").arg(view));
}

void TestFrmStatistiche::optionsHaveTheirAccelerators() {
    Fixture f;
    frmStatistiche window(f.app, f.platform);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.refreshStat();
    const QString expected[] = {"&Consecutivi", "&Ripetuti",  "&Pari",   "&Dispari",
                                "&Somma",       "&Frequenza", "R&itardi"};
    const char keys[] = {'C', 'R', 'P', 'D', 'S', 'F', 'I'};
    // The loop runs from 6 down to 0, so each key press changes the view. After refreshStat() the
    // view is already 0, so starting with Alt+C would pass without the key doing anything.
    for (int i = 6; i >= 0; --i) {
        QCOMPARE(option(window, i)->text(), expected[i]);
        // Each key is the letter after the '&' in the text. The delays use I, because R belongs to
        // Ripetuti.
        QTest::keyClick(&window, static_cast<Qt::Key>(keys[i]), Qt::AltModifier);
        // The mnemonic clicks the option a moment later, as a button does.
        QTRY_COMPARE(window.shownView(), i);
        QVERIFY(option(window, i)->hasFocus());
    }
}

void TestFrmStatistiche::chartFollowsTheWindowSize() {
    Fixture f;
    frmStatistiche window(f.app, f.platform);
    // Resizing before show() sets the starting size; the margins of 400 and 150 below are well
    // under the 500 by 220 growth.
    window.resize(700, 480);
    window.show();
    window.refreshStat();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* view = window.findChild<QChartView*>(QStringLiteral("MSChart1"));
    const auto small = view->size();
    window.resize(1200, 700);
    // QTRY is used because the layout and the chart's own resize happen in later events, not
    // inside resize().
    QTRY_VERIFY(view->width() > small.width() + 400);
    QTRY_VERIFY(view->height() > small.height() + 150);
    // The chart scene must widen too, not just its view, otherwise the bars would stay at the old
    // size.
    QTRY_VERIFY(chartOf(window)->size().width() > small.width() + 400);
}

void TestFrmStatistiche::refreshFromStateDrawsTheNewFigures() {
    Fixture f;
    frmStatistiche window(f.app, f.platform);
    window.show();
    window.refreshStat();
    // Selecting frequency directly and then editing the stored table shows that refreshFromState()
    // redraws from the current state. Had it recomputed, the first bar would be back to 2, not 41.
    window.optStat_Click(5);
    f.app.statistics.tables.frequenza[1] = 41;
    window.refreshFromState();
    QCOMPARE(window.shownView(), 5);
    QCOMPARE(seriesOf(window)->barSets().at(0)->at(0), 41.0);
}

void TestFrmStatistiche::csvButtonOpensTheFile() {
    Fixture f;
    frmStatistiche window(f.app, f.platform);
    // The window is never shown: the CSV button works on the file refreshStat() wrote.
    window.refreshStat();
    auto* button = window.findChild<QPushButton*>(QStringLiteral("cmdTxt"));
    QCOMPARE(button->toolTip(), QStringLiteral("File Statistiche CSV"));
    button->click();
    // The platform records each path it is asked to open, so exactly one request must have been
    // made, for stat.csv.
    QCOMPARE(f.platform.opened.size(), std::size_t{1});
    QCOMPARE(f.platform.opened[0], f.scratch.file("archivio/stat.csv"));
}

void TestFrmStatistiche::barLabelsNeverOverlap_data() {
    QTest::addColumn<int>("view");
    // Width and height of 0 leave the window at the size it takes by default.
    QTest::addColumn<int>("width"); // 0: the window's own size
    QTest::addColumn<int>("height");
    QTest::newRow("frequenza") << 5 << 0 << 0;
    QTest::newRow("somma") << 4 << 0 << 0;
    QTest::newRow("ritardi") << 6 << 0 << 0;
    // Too narrow even for upright values: none shown (the tool tips still are).
    QTest::newRow("frequenza narrow") << 5 << 600 << 420;
    QTest::newRow("frequenza wide") << 5 << 1900 << 900;
    QTest::newRow("consecutivi wide") << 0 << 1900 << 900;
}

// With 20 000 draws the counts have four and five digits: each label stays
// within its own bar's column, over or on its bar, apart from the next, and
// is the whole "key --> value" label whenever that fits the column.
void TestFrmStatistiche::barLabelsNeverOverlap() {
    QFETCH(int, view);
    QFETCH(int, width);
    QFETCH(int, height);
    Fixture f;
    // The fixture's two draws are replaced before the window is built, so the window sees the
    // large archive.
    f.app.archivio = manyDraws(20000);
    frmStatistiche window(f.app, f.platform);
    if (width > 0) {
        window.resize(width, height);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.refreshStat();
    // This check ensures the counts are really large. Frequencies above 9000 make the labels wide
    // enough to test crowding.
    QVERIFY(f.app.statistics.tables.frequenza[1] > 9000);
    window.optStat_Click(view);
    auto* chart = chartOf(window);
    auto* series = seriesOf(window);
    const int bars = series->barSets().at(0)->count();
    const auto labels = window.barLabels();
    QCOMPARE(static_cast<int>(labels.size()), bars);
    // One font measures every label; the test takes the first label's font for all of them.
    const QFontMetricsF metrics(labels.front()->font());
    const auto sets = series->barSets();
    // Each bar owns an equal slice of the plot width. For example, 20 bars on a 1000 px plot give
    // 50 px columns.
    const auto column = [&] { return chart->plotArea().width() / bars; };
    // Even upright a value is a line high across.
    const auto roomForNone = [&] { return column() < metrics.height() + kBarLabelGap; };
    // Once the chart's layout has settled, the labels sit on its bars, or
    // are hidden where not even an upright value fits.
    const auto placed = [&] {
        // An empty plot area means the chart has not been laid out yet, so nothing can be
        // measured.
        if (chart->plotArea().isEmpty()) {
            return false;
        }
        if (!labels.front()->isVisible()) {
            return roomForNone();
        }
        // This is the x of bar 0 of the first set, where the chart centres the first label.
        const auto centre = chart->mapToPosition(QPointF(0, sets.at(0)->at(0)), series).x();
        return std::abs(labels.front()->sceneBoundingRect().center().x() - centre) < 1.5;
    };
    // The check is retried until the labels have moved onto their bars, since placement follows
    // the chart's asynchronous layout.
    QTRY_VERIFY(placed());
    screenshot(window, QStringLiteral("frmStatistiche-labels-%1").arg(QTest::currentDataTag()));
    // When not even an upright value fits, every label must be hidden, not just the first.
    if (roomForNone()) {
        for (const auto* label : labels) {
            QVERIFY(!label->isVisible());
        }
        return;
    }
    const QRectF plot = chart->plotArea();
    const qreal columnWidth = column();

    const auto* categories = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).at(0));
    std::vector<QString> wholeLabels;
    bool wholeLabelsFit = true;
    // The expected full label is built per bar. For example, category "01" with value 10004 gives
    // "01 -->      10004"; with two sets, " /" and five blanks go before the second value.
    for (int j = 0; j < bars; ++j) {
        QString whole = categories->at(j) + QStringLiteral(" --> ");
        for (int k = 0; k < sets.size(); ++k) {
            // "     0": five blanks before the value; the delays' two apart by " /".
            whole += (k > 0 ? QStringLiteral(" /") : QString()) + QStringLiteral("     ") +
                     QString::number(sets.at(k)->at(j));
        }
        // The full form is all or nothing: if any one bar's text plus the gap overflows its
        // column, no label may use it.
        wholeLabelsFit =
            wholeLabelsFit && metrics.horizontalAdvance(whole) + kBarLabelGap <= columnWidth;
        wholeLabels.push_back(whole);
    }
    for (int j = 0; j < bars; ++j) {
        const auto text = labels[static_cast<std::size_t>(j)]->text();
        if (wholeLabelsFit) {
            QCOMPARE(text, wholeLabels[static_cast<std::size_t>(j)]);
        } else {
            // Otherwise each label must be a shorter form without the arrow.
            QVERIFY2(!text.contains(QStringLiteral("-->")), qPrintable(text));
        }
    }
    for (int j = 0; j < bars; ++j) {
        const auto* label = labels[static_cast<std::size_t>(j)];
        const QRectF box = label->sceneBoundingRect();
        // Centred on the bar, as the chart places it.
        qreal top = 0;
        for (auto* set : sets) {
            top = std::max(top, set->at(j));
        }
        const QPointF bar = chart->mapToPosition(QPointF(j, top), series);
        QVERIFY2(std::abs(box.center().x() - bar.x()) < 1.5, qPrintable(label->text()));
        QVERIFY(label->isVisible());
        // Each label's box must stay inside its own column, from plot.left() + j·column to
        // plot.left() + (j+1)·column.
        QVERIFY(box.left() >= plot.left() + j * columnWidth);
        QVERIFY(box.right() <= plot.left() + (j + 1) * columnWidth);
        QVERIFY(box.top() >= plot.top());
        // Just over the bar's end, or just inside it.
        QVERIFY(std::abs(box.bottom() - bar.y()) < 4 || std::abs(box.top() - bar.y()) < 4);
        if (j + 1 < bars) {
            const QRectF next = labels[static_cast<std::size_t>(j) + 1]->sceneBoundingRect();
            // A strict less-than means labels that merely touch still fail.
            QVERIFY2(box.right() < next.left(),
                     qPrintable(label->text() + QStringLiteral(" touches the next label")));
        }
    }
}

void TestFrmStatistiche::escapeClosesTheWindow() {
    Fixture f;
    frmStatistiche window(f.app, f.platform);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.refreshStat();
    QVERIFY(option(window, 0)->hasFocus());
    // From the focused option, as the user presses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!window.isVisible());
}

void TestFrmStatistiche::escapeWhileRecomputingIsIgnored() {
    Fixture f;
    // No folder for the file: the recomputation stops on its message.
    std::filesystem::remove_all(f.scratch.file("archivio"));
    frmStatistiche window(f.app, f.platform);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    int pressed = 0;
    // The hook runs while the message is up, during refreshStat(), and presses Escape at that
    // moment.
    f.platform.onMessage = [&window, &pressed](const auto&) {
        QTest::keyClick(&window, Qt::Key_Escape);
        ++pressed;
    };
    window.refreshStat();
    // Exactly one message means the recomputation stopped at its first failure.
    QCOMPARE(pressed, 1);
    QVERIFY(window.isVisible());
    // The window stays open, and the chart still has the first statistic's title.
    QCOMPARE(chartOf(window)->title(), QStringLiteral("Consecutivi"));
}

QTEST_MAIN(TestFrmStatistiche)
#include "test_frmStatistiche.moc"
