// Every window on the screens players have: it opens within the screen's
// available area, and every button it has can be seen and clicked. ctest runs
// this program once per screen (DVX_TEST_SCREEN, with QT_SCALE_FACTOR or
// QT_FONT_DPI for the scaled ones).

#include "Calibration.h"
#include "MainWindowControls.h"
#include "MainWindowOverFolder.h"
#include "QtPrinter.h"
#include "RecordingPlatform.h"
#include "SlipPlan.h"
#include "StatViews.h"
#include "TopLevelWindows.h"
#include "WindowHub.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QtTest>

#include <set>
#include <string>
#include <vector>

using namespace dvx;

namespace {

using Fixture = test::MainWindowOverFolder<test::RecordingPlatform>;

// The control of whichever window shows it: the main window's menu entries
// and buttons, or a button of the window opened last.
void activate(const QString& control) {
    for (auto* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) {
            continue;
        }
        if (auto* action = window->findChild<QAction*>(control); action != nullptr) {
            action->trigger();
            return;
        }
        if (auto* button = window->findChild<QPushButton*>(control); button != nullptr) {
            button->click();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no control ") + control));
}

QWidget* shownWindow(const QString& name) {
    for (auto* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What keeps the window from fitting: empty when it lies within its screen's
// available area and each of its buttons shows whole on that screen.
QString misfit(const QWidget& window) {
    const QRect available = window.screen()->availableGeometry();
    if (!available.contains(window.frameGeometry())) {
        return QStringLiteral("window %1 outside the screen's %2")
            .arg(describe(window.frameGeometry()), describe(available));
    }
    for (const auto* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&window)) {
            continue;
        }
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (button->visibleRegion().boundingRect() != button->rect() ||
            !available.contains(onScreen)) {
            return QStringLiteral("button %1 (\"%2\") at %3 is cut")
                .arg(button->objectName(), button->text(), describe(onScreen));
        }
    }
    return {};
}

// Each window once, with the controls that open it from the main window.
struct WindowPath {
    QString window;
    QStringList controls;
    bool developed = true; // a matrix is adapted before developing
};

std::vector<WindowPath> everyWindow() {
    std::vector<WindowPath> paths;
    std::set<std::string_view> seen;
    for (const auto control : hubControls()) {
        const auto window = hubWindowOf(control)->name;
        // The progress window goes when the development ends.
        if (window == "frmCalcolo" || !seen.insert(window).second) {
            continue;
        }
        paths.push_back({QString::fromLatin1(window.data(), static_cast<int>(window.size())),
                         {QString::fromLatin1(control.data(), static_cast<int>(control.size()))},
                         window != "frmAdatta"});
    }
    paths.push_back({QStringLiteral("frmTaratura"), {"cmdSchedine", "cmdTaratura"}});
    return paths;
}

// Draws enough for every statistic to have figures: each number comes out
// in turn.
void fillArchive(AppState& app, int draws) {
    app.archivio.resize(draws);
    for (int i = 1; i <= draws; ++i) {
        app.archivio[i] = {"10/12/2026", "14:00", 100 + i, 0x3FF << (i % 11),
                           static_cast<std::uint8_t>(1 + i % 20)};
    }
}

// The texts the chart shows: titles and the axes' labels.
QStringList chartTexts(const QChart& chart) {
    QStringList texts;
    for (const auto* item : chart.scene()->items()) {
        const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
        if (text != nullptr && text->isVisible()) {
            texts << text->toPlainText();
        }
    }
    return texts;
}

// Those the axes cut short.
QStringList cutTexts(const QChart& chart) {
    QStringList cut;
    for (const auto& text : chartTexts(chart)) {
        if (text.contains(QStringLiteral("...")) || text.contains(QChar(0x2026))) {
            cut << text;
        }
    }
    return cut;
}

// A developed system of 12 numbers, so that every window opens.
void develop(Fixture& f) {
    f.selectNumbers(12);
    activate(QStringLiteral("cmdCalcolo"));
    QTRY_VERIFY_WITH_TIMEOUT(f.app.system.developed(), 20000);
    QTRY_VERIFY(f.window->isEnabled());
    f.platform.messages.clear();
}

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { test::closeEveryVisibleWindow(); }
    void theMainWindowFits();
    void everyWindowFits_data();
    void everyWindowFits();
    void thePrintPreviewFits();
    void aCheckFillingTheGridStaysOnScreen();
    void theMatricesListShowsWholeLines();
    void theStatisticsReadWhole_data();
    void theStatisticsReadWhole();
};

void TestScreenFit::theMainWindowFits() {
    test::RecordingPlatform platform;
    Fixture f(platform);
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QCOMPARE(misfit(*f.window), QString());
    // The status bar's panels whole, frames included, down to the window's edge.
    const auto* bar = f.window->findChild<QStatusBar*>(QStringLiteral("StBar"));
    for (const auto* panel : bar->findChildren<QLabel*>()) {
        QVERIFY2(panel->visibleRegion().boundingRect() == panel->rect(),
                 qPrintable(panel->objectName()));
        QVERIFY(f.window->rect().contains(
            QRect(panel->mapTo(f.window.get(), QPoint(0, 0)), panel->size())));
    }
}

void TestScreenFit::everyWindowFits_data() {
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<bool>("developed");
    for (const auto& path : everyWindow()) {
        QTest::newRow(qPrintable(path.window)) << path.controls << path.developed;
    }
}

void TestScreenFit::everyWindowFits() {
    QFETCH(QStringList, controls);
    QFETCH(bool, developed);
    test::RecordingPlatform platform;
    Fixture f(platform);
    if (developed) {
        develop(f);
    } else {
        f.selectNumbers(12);
    }
    // Away from the screen's centre, so that centring on the screen and on
    // the opener differ.
    f.window->move(f.window->screen()->availableGeometry().topLeft());
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // A slip printed with the calibration all zero asks first.
    platform.answers = {Answer::Yes};
    for (qsizetype i = 0; i + 1 < controls.size(); ++i) {
        activate(controls[i]);
    }
    QTRY_VERIFY(QApplication::activeWindow() != nullptr);
    const QWidget* opener = QApplication::activeWindow();
    const QRect openerFrame = opener->frameGeometry();
    QString found;
    QRect frame;
    test::WindowLookout lookout([&](QWidget* opened) {
        found = misfit(*opened);
        frame = opened->frameGeometry();
        opened->close();
    });
    activate(controls.back());
    QTRY_VERIFY(lookout.acted);
    QCOMPARE(found, QString());
    // Centred on the window that opened it, where it fits there.
    QRect centred = frame;
    centred.moveCenter(openerFrame.center());
    if (QGuiApplication::primaryScreen()->availableGeometry().contains(centred)) {
        QVERIFY2((frame.center() - openerFrame.center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("at %1, its opener at %2")
                                .arg(describe(frame), describe(openerFrame))));
    }
}

// The preview as the print button opens it over an installed printer (this
// machine may have none, and then the button says so and shows no preview).
void TestScreenFit::thePrintPreviewFits() {
    test::RecordingPlatform platform;
    Fixture f(platform);
    develop(f);
    activate(QStringLiteral("cmdSchedine"));
    QWidget* stampa = shownWindow(QStringLiteral("frmStampa"));
    QVERIFY(stampa != nullptr);
    QString found;
    test::WindowLookout lookout([&](QWidget* opened) {
        found = misfit(*opened);
        opened->close();
    });
    static_cast<void>(
        QtPrinter(stampa).preview(testSlipDocument(startingCalibration(), "", 1.0f), ""));
    QTRY_VERIFY(lookout.acted);
    QCOMPARE(found, QString());
}

// The check shows its progress and fills the grid: the window that grew
// stays on the screen, its export button with it.
void TestScreenFit::aCheckFillingTheGridStaysOnScreen() {
    test::RecordingPlatform platform;
    Fixture f(platform);
    develop(f);
    fillArchive(f.app, 60);
    activate(QStringLiteral("menuSpoglioEstrazioni"));
    QWidget* window = shownWindow("frmSpoglioEstrazioni");
    QVERIFY(window != nullptr);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
    auto* model = window->findChild<QAbstractItemView*>(QStringLiteral("flexGrid"))->model();
    QTRY_VERIFY(model->rowCount() > 0);
    QTRY_VERIFY(
        window->findChild<QPushButton*>(QStringLiteral("cmdSpoglioEstrazioni"))->isEnabled());
    QCOMPARE(misfit(*window), QString());
}

// Every line of the list, or as many as the screen holds, and no line cut
// at the bottom.
void TestScreenFit::theMatricesListShowsWholeLines() {
    test::RecordingPlatform platform;
    Fixture f(platform);
    activate(QStringLiteral("mnu_Elenco"));
    QWidget* window = shownWindow("frmMatDisp");
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const auto* list = window->findChild<QListWidget*>(QStringLiteral("listbox"));
    QVERIFY(list->count() > 0);
    const QRect viewport = list->viewport()->rect();
    int whole = 0;
    for (int i = 0; i < list->count(); ++i) {
        const QRect line = list->visualItemRect(list->item(i));
        QVERIFY2(viewport.contains(line) || !viewport.intersects(line),
                 qPrintable(QStringLiteral("line %1 cut").arg(i + 1)));
        whole += viewport.contains(line) ? 1 : 0;
    }
    const int lineHeight = list->visualItemRect(list->item(0)).height();
    const bool roomForAnother = window->frameGeometry().height() + lineHeight <=
                                window->screen()->availableGeometry().height();
    QVERIFY2(whole == list->count() || !roomForAnother,
             qPrintable(QStringLiteral("%1 of %2 lines").arg(whole).arg(list->count())));
    QCOMPARE(misfit(*window), QString());
}

void TestScreenFit::theStatisticsReadWhole_data() {
    QTest::addColumn<int>("view");
    for (int i = 0; i < kStatViews; ++i) {
        QTest::newRow(kStatViewCaptions[static_cast<std::size_t>(i)].data()) << i;
    }
}

// Every axis label reads whole at the size the window opens.
void TestScreenFit::theStatisticsReadWhole() {
    QFETCH(int, view);
    test::RecordingPlatform platform;
    Fixture f(platform);
    fillArchive(f.app, 400);
    activate(QStringLiteral("menuStatistiche"));
    QWidget* window = shownWindow("frmStatistiche");
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->findChild<QRadioButton*>(QStringLiteral("optStat_%1").arg(view))->click();
    const auto* chart = window->findChild<QChartView*>(QStringLiteral("MSChart1"))->chart();
    const auto* categories = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    QVERIFY(categories != nullptr);
    // Laid out: a label for every bar.
    QTRY_VERIFY(chartTexts(*chart).size() >= categories->count());
    QTRY_VERIFY2(cutTexts(*chart).isEmpty(),
                 qPrintable(cutTexts(*chart).join(QStringLiteral(" | "))));
    QCOMPARE(misfit(*window), QString());
}

// The screen of this run, as the offscreen platform's only one.
int main(int argc, char** argv) {
    QTemporaryFile screens;
    const QByteArray size = qgetenv("DVX_TEST_SCREEN");
    const auto parts = size.split('x');
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && parts.size() == 2 && screens.open()) {
        screens.write(QStringLiteral(R"({"screens": [{"name": "desktop", "x": 0, "y": 0,)"
                                     R"( "width": %1, "height": %2, "logicalDpi": 96,)"
                                     R"( "logicalBaseDpi": 96, "dpr": 1}]})")
                          .arg(QString::fromLatin1(parts[0]), QString::fromLatin1(parts[1]))
                          .toUtf8());
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    TestScreenFit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_screen_fit.moc"
