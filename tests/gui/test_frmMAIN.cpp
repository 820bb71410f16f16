// The main window: states, grids, price, status bar, develop and discard,
// and the exit confirmation.

#include "AppState.h"
#include "MainWindowRows.h"
#include "MainWindowState.h"
#include "RecordingPlatform.h"
#include "VersionNumbers.h"
#include "WindowHub.h"
#include "frmMAIN.h"
#include "frmSpoglioEstrazioni.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

using namespace dvx;

namespace {

// The members are declared app, platform, window, so the window is built after the state and
// platform it is given and destroyed before them. The constructor also shows the window, so tests
// act on a live widget.
struct Fixture {
    AppState app;
    test::RecordingPlatform platform;
    std::unique_ptr<frmMAIN> window;
    // settingsMessages holds the number of messages shown while the window loaded.
    std::size_t settingsMessages = 0;

    Fixture() {
        window = std::make_unique<frmMAIN>(app, platform);
        window->show();
        // Without a settings file the window says so once as it loads.
        settingsMessages = platform.messages.size();
        platform.messages.clear();
    }
    // Labels are named prefix_i with a zero-based i; cell("grnum", 6), for example, is the label
    // showing "07".
    QLabel* cell(const char* prefix, int i) const {
        return window->findChild<QLabel*>(QStringLiteral("%1_%2").arg(prefix).arg(i));
    }
    // The tests read panel 1 as the file name, 2 as the column count, 3 as the cost and 4 as the
    // kind of development.
    QString panel(int p) const {
        return window->findChild<QLabel*>(QStringLiteral("StBar_%1").arg(p))->text();
    }
    QString labnumeri() const { return window->findChild<QLabel*>("labnumeri")->text(); }
    // The parent of the cells is the widget that takes the grid's mouse presses, moves and keys.
    QWidget* grid() const { return cell("grnum", 0)->parentWidget(); }
    // The range is inclusive and n - 1 turns a number into its zero-based cell. Each call toggles,
    // so clicking a selected number deselects it.
    void selectNumbers(int from, int to) {
        for (int n = from; n <= to; ++n) {
            window->grnum_Click(n - 1);
        }
    }
    // This is a real mouse click, so a disabled button ignores it; developEntersTheDevelopedState
    // relies on that.
    void click(const char* button) {
        QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    bool checked(const char* action) const {
        return window->findChild<QAction*>(action)->isChecked();
    }
};

// A cell looks selected only with all three parts: green background, white text and bold.
bool isSelectedLook(const QLabel* cell) {
    return cell->styleSheet().contains("background: rgb(0,128,0)") &&
           cell->styleSheet().contains("color: rgb(255,255,255)") &&
           cell->styleSheet().contains("font-weight: bold");
}

// The geometry is in the parent's coordinates, which are the grid's, as QTest expects when it
// sends events to the grid.
QPoint centreOf(const QLabel* cell) {
    return cell->geometry().center();
}

} // namespace

class TestFrmMain : public QObject {
    Q_OBJECT
private slots:
    void startsEmptyInTheEditingState();
    void tenthNumberEnablesDevelopment();
    void sweepTogglesEachCellPassedOnce();
    void keysGoOnFromTheCellPressed_data();
    void keysGoOnFromTheCellPressed();
    void numeroneChoiceColoursTheGrid();
    void priceOptionRecomputesTheCost();
    void developEntersTheDevelopedState();
    void viewAndShuffleTheDevelopedColumns();
    void discardAsksAndKeepsTheConditions_data();
    void discardAsksAndKeepsTheConditions();
    void resetClearsNumbersAndMarks();
    void cancelDuringReductionKeepsEditing();
    void exitAsksAndClosesEveryWindow_data();
    void exitAsksAndClosesEveryWindow();
    void controlsShowTheirCaptions();
    void importShowsTheNumbersOfTheFile_data();
    void importShowsTheNumbersOfTheFile();
    void everyNamedControlExists();
    void menusAndButtonsAreTheRows();
    void hubOpensConditionDialogsAndMarksTheMenu();
    void checkWindowsFollowTheSystem();
};

void TestFrmMain::startsEmptyInTheEditingState() {
    Fixture f;
    // The title is built from the three version constants.
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Decaventrix - Ver. %1.%2.%3 - Freeware")
                                          .arg(kVersionMajor)
                                          .arg(kVersionMinor)
                                          .arg(kVersionRevision));
    QCOMPARE(f.panel(1), QStringLiteral("nuovo.dvx"));
    QCOMPARE(f.panel(2), QStringLiteral("0"));
    QCOMPARE(f.panel(4), QStringLiteral(""));
    QCOMPARE(f.labnumeri(), QStringLiteral("Numeri in gioco [0]"));
    // The second price option is the default: 2.0 per column, highlighted in yellow.
    QCOMPARE(f.app.system.pricePerColumn, 2.0f);
    QVERIFY(f.window->findChild<QRadioButton*>("optImporto_1")->isChecked());
    QVERIFY(f.window->findChild<QRadioButton*>("optImporto_1")->styleSheet().contains("255,255,0"));
    QCOMPARE(f.app.system.numerone, 0);
    QCOMPARE(f.app.system.fileName, std::string("nuovo.dvx"));
    // Without a settings file the load shows exactly one message.
    QCOMPARE(f.settingsMessages, std::size_t(1));
    // Both grids hold 20 cells labelled with two digits, "01" to "20".
    for (int i = 0; i < 20; ++i) {
        QCOMPARE(f.cell("grnum", i)->text(), QStringLiteral("%1").arg(i + 1, 2, 10, QChar('0')));
        QCOMPARE(f.cell("grScud", i)->text(), QStringLiteral("%1").arg(i + 1, 2, 10, QChar('0')));
    }
    // These stay disabled until ten numbers are in play.
    for (const char* name : {"menucondizioni", "menuoperazioni", "menustampa", "cmdCalcolo",
                             "cmdAdatta", "cmdModifiche", "cmdVisualizza"}) {
        QVERIFY2(!f.window->isControlEnabled(name), name);
    }
    for (const char* name : {"frameNumeri", "cmdCancella", "menucalcolo", "cmdArchivio"}) {
        QVERIFY2(f.window->isControlEnabled(name), name);
    }
}

void TestFrmMain::tenthNumberEnablesDevelopment() {
    Fixture f;
    f.selectNumbers(1, 9);
    // The count in the label is zero-padded to two digits: nine shows as "09".
    QCOMPARE(f.labnumeri(), QStringLiteral("Numeri in gioco [09]"));
    QVERIFY(!f.window->isControlEnabled("cmdCalcolo"));
    // Cell 9 is number 10, the tenth selected, which enables development.
    f.window->grnum_Click(9);
    QCOMPARE(f.labnumeri(), QStringLiteral("Numeri in gioco [10]"));
    for (const char* name : {"menucondizioni", "menuoperazioni", "cmdAdatta", "cmdCalcolo"}) {
        QVERIFY2(f.window->isControlEnabled(name), name);
    }
    // A second click deselects 10 and returns to nine numbers, which disables the same controls
    // again.
    f.window->grnum_Click(9);
    QCOMPARE(f.app.system.sistema.countInPlay, 9);
    for (const char* name : {"menucondizioni", "menuoperazioni", "cmdAdatta", "cmdCalcolo"}) {
        QVERIFY2(!f.window->isControlEnabled(name), name);
    }
}

// pressed and picked are zero-based cells; a key of 0 means no arrow is sent. Down moves five
// cells, 7 to 12, and Right moves one.
void TestFrmMain::keysGoOnFromTheCellPressed_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("picked"); // the cell Space then acts on
    QTest::newRow("numbers, same cell") << "grnum" << 7 << 0 << 7;
    QTest::newRow("numbers, one down") << "grnum" << 7 << int(Qt::Key_Down) << 12;
    QTest::newRow("numerone, one right") << "grScud" << 4 << int(Qt::Key_Right) << 5;
}

void TestFrmMain::keysGoOnFromTheCellPressed() {
    QFETCH(QString, grid);
    QFETCH(int, pressed);
    QFETCH(int, key);
    QFETCH(int, picked);
    Fixture f;
    const auto name = grid.toLatin1();
    auto* cells = f.cell(name.constData(), 0)->parentWidget();
    f.window->activateWindow();
    // The window must be active before the key clicks can reach the focused grid.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::mouseClick(cells, Qt::LeftButton, {}, centreOf(f.cell(name.constData(), pressed)));
    // A click on a cell gives the focus to the grid widget itself.
    QVERIFY(cells->hasFocus());
    if (key != 0) {
        QTest::keyClick(cells, Qt::Key(key));
    }
    QTest::keyClick(cells, Qt::Key_Space);
    // numerone is one-based: cell 4 and then Right picks cell 5, so numerone is 6.
    if (grid == "grScud") {
        QCOMPARE(int(f.app.system.numerone), picked + 1);
        return;
    }
    // The press picked one number; Space toggles the cell with the focus.
    for (int i = 0; i < kNumbers; ++i) {
        // The press toggles the pressed cell and Space toggles the picked one. With the same cell
        // both toggles cancel and nothing is selected; otherwise both cells are selected.
        const bool expected = (i == pressed) != (i == picked);
        QCOMPARE(bool(f.app.system.selected[static_cast<std::size_t>(i)]), expected);
    }
}

void TestFrmMain::sweepTogglesEachCellPassedOnce() {
    Fixture f;
    auto* grid = f.grid();
    // Press on 01, sweep through 02..05 (crossing the gaps between cells).
    QTest::mousePress(grid, Qt::LeftButton, {}, centreOf(f.cell("grnum", 0)));
    // Four moves per gap bring the pointer across the space between cells. A cell must toggle once
    // however many moves land on it.
    for (int i = 1; i < 5; ++i) {
        const auto from = centreOf(f.cell("grnum", i - 1));
        const auto to = centreOf(f.cell("grnum", i));
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(grid, from + (to - from) * step / 4);
        }
    }
    QTest::mouseRelease(grid, Qt::LeftButton, {}, centreOf(f.cell("grnum", 4)));
    QCOMPARE(f.app.system.sistema.countInPlay, 5);
    for (int i = 0; i < 5; ++i) {
        QVERIFY(f.app.system.selected[static_cast<std::size_t>(i)]);
        QVERIFY(isSelectedLook(f.cell("grnum", i)));
    }
    // The sweep stopped at 05, so 06 keeps its plain look.
    QVERIFY(!isSelectedLook(f.cell("grnum", 5)));

    // Sweeping back over them deselects them.
    QTest::mousePress(grid, Qt::LeftButton, {}, centreOf(f.cell("grnum", 4)));
    for (int i = 3; i >= 0; --i) {
        QTest::mouseMove(grid, centreOf(f.cell("grnum", i)));
    }
    QTest::mouseRelease(grid, Qt::LeftButton, {}, centreOf(f.cell("grnum", 0)));
    QCOMPARE(f.app.system.sistema.countInPlay, 0);

    // Moving without the button held paints nothing.
    QTest::mouseMove(grid, centreOf(f.cell("grnum", 7)));
    QTest::mouseMove(grid, centreOf(f.cell("grnum", 8)));
    QCOMPARE(f.app.system.sistema.countInPlay, 0);
}

void TestFrmMain::numeroneChoiceColoursTheGrid() {
    Fixture f;
    // Cell 6 is number 7.
    QTest::mouseClick(f.cell("grScud", 6)->parentWidget(), Qt::LeftButton, {},
                      centreOf(f.cell("grScud", 6)));
    QCOMPARE(f.app.system.numerone, 7);
    QVERIFY(f.cell("grScud", 6)->styleSheet().contains("background: rgb(255,255,0)"));
    QVERIFY(f.cell("grScud", 6)->styleSheet().contains("font-weight: bold"));
    // The cells not chosen show grey text.
    QVERIFY(f.cell("grScud", 0)->styleSheet().contains("color: rgb(192,192,192)"));
    // Cancel clears the numerone, and the chosen cell returns to green text.
    f.click("cmdCancella");
    QCOMPARE(f.app.system.numerone, 0);
    QVERIFY(f.cell("grScud", 6)->styleSheet().contains("color: rgb(0,128,0)"));
}

void TestFrmMain::priceOptionRecomputesTheCost() {
    Fixture f;
    // The count is set directly, so only the price changes: 184756 × 1.0 is "€ 184,756.00", and at
    // 2.0 it is "€ 369,512.00".
    f.app.system.sistema.columnCount = 184756;
    f.window->findChild<QRadioButton*>("optImporto_0")->click();
    QCOMPARE(f.app.system.pricePerColumn, 1.0f);
    QCOMPARE(f.panel(3), QStringLiteral("€ 184,756.00"));
    QVERIFY(f.window->findChild<QRadioButton*>("optImporto_0")->styleSheet().contains("255,255,0"));
    // The other option: the button face and the grey of disabled text.
    const auto rgb = [](const QColor& c) {
        return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
    };
    const auto palette = f.window->palette();
    const auto other = f.window->findChild<QRadioButton*>("optImporto_1")->styleSheet();
    QVERIFY(!other.contains("255,255,0"));
    QVERIFY2(
        other.contains("background: " + rgb(palette.color(QPalette::Active, QPalette::Button))),
        qPrintable(other));
    QVERIFY2(
        other.contains("color: " + rgb(palette.color(QPalette::Disabled, QPalette::WindowText))),
        qPrintable(other));
    f.window->findChild<QRadioButton*>("optImporto_1")->click();
    QCOMPARE(f.panel(3), QStringLiteral("€ 369,512.00"));
}

void TestFrmMain::developEntersTheDevelopedState() {
    Fixture f;
    // Twelve numbers in columns of ten give C(12,10) = 66 columns, which at 2.0 each cost 132.00.
    f.selectNumbers(1, 12);
    f.click("cmdCalcolo");
    // The window is enabled again once development ends.
    QVERIFY(f.window->isEnabled());
    QCOMPARE(f.app.system.sistema.columnCount, 66);
    QCOMPARE(f.panel(2), QStringLiteral("66"));
    QCOMPARE(f.panel(3), QStringLiteral("€ 132.00"));
    QCOMPARE(f.panel(4), QStringLiteral("Integrale"));
    for (const char* name :
         {"cmdModifiche", "cmdVisualizza", "menuMescola", "menustampa", "menucondizioni"}) {
        QVERIFY2(f.window->isControlEnabled(name), name);
    }
    for (const char* name : {"frameNumeri", "cmdCancella", "cmdCalcolo", "menucalcolo"}) {
        QVERIFY2(!f.window->isControlEnabled(name), name);
    }
    // The frozen grid and the disabled button change nothing.
    QTest::mouseClick(f.grid(), Qt::LeftButton, {}, centreOf(f.cell("grnum", 15)));
    QCOMPARE(f.app.system.sistema.countInPlay, 12);
    f.click("cmdCancella");
    QCOMPARE(f.app.system.sistema.columnCount, 66);
    QVERIFY(f.platform.messages.empty());
}

void TestFrmMain::viewAndShuffleTheDevelopedColumns() {
    Fixture f;
    f.selectNumbers(1, 12);
    f.click("cmdCalcolo");
    QString panelShown;
    // The one-shot timer runs inside the view's modal loop. It reads the sheet number and closes
    // the view so that the click returns.
    QTimer::singleShot(0, [&panelShown] {
        auto* view = QApplication::activeModalWidget();
        QVERIFY(view != nullptr && view->objectName() == "frmVisualizza");
        panelShown = view->findChild<QLabel*>("labNscheda")->text();
        view->close();
    });
    f.click("cmdVisualizza");
    QCOMPARE(panelShown, QStringLiteral("1"));

    // Columns are read as rows 1 to 66, ten numbers each, and compared as a multiset.
    std::multiset<std::vector<std::uint8_t>> before;
    for (int r = 1; r <= 66; ++r) {
        before.emplace(f.app.system.colonne.row(r), f.app.system.colonne.row(r) + 10);
    }
    // Yes answers the shuffle question. A shuffle only reorders: the count and the multiset of
    // columns stay the same.
    f.platform.answers.push_back(Answer::Yes);
    f.window->findChild<QAction*>("menuMescola")->trigger();
    QCOMPARE(f.platform.lastMessage().text, std::string("Vuoi mescolare le colonne"));
    QVERIFY(f.window->isControlEnabled("menuMescola"));
    std::multiset<std::vector<std::uint8_t>> after;
    for (int r = 1; r <= 66; ++r) {
        after.emplace(f.app.system.colonne.row(r), f.app.system.colonne.row(r) + 10);
    }
    QCOMPARE(f.app.system.sistema.columnCount, 66);
    QVERIFY(after == before);
}

void TestFrmMain::discardAsksAndKeepsTheConditions_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("discarded");
    QTest::newRow("yes") << int(Answer::Yes) << true;
    QTest::newRow("no") << int(Answer::No) << false;
}

void TestFrmMain::discardAsksAndKeepsTheConditions() {
    QFETCH(int, answer);
    QFETCH(bool, discarded);
    Fixture f;
    f.selectNumbers(1, 12);
    // The condition and its menu mark are set directly, so the development is a conditioned one.
    f.app.system.condizioni.sommaOn = kTrue;
    f.app.system.condizioni.somma = {60, 120};
    f.window->findChild<QAction*>("menuSomma")->setChecked(true);
    f.click("cmdCalcolo");
    const auto developedCount = f.app.system.sistema.columnCount;
    QCOMPARE(f.panel(4), QStringLiteral("Condizionato"));
    f.platform.answers.push_back(Answer(answer));
    f.click("cmdModifiche");
    // Modify asks exactly one question. Yes goes back to editing with no columns; No keeps the
    // development.
    QCOMPARE(f.platform.messages.size(), std::size_t(1));
    QCOMPARE(f.platform.lastMessage().title, std::string("Attenzione"));
    QCOMPARE(f.app.system.developed(), !discarded);
    QCOMPARE(f.app.system.sistema.columnCount, discarded ? 0 : developedCount);
    QCOMPARE(f.window->isControlEnabled("cmdCalcolo"), discarded);
    QCOMPARE(f.window->isControlEnabled("cmdModifiche"), !discarded);
    QCOMPARE(f.window->isControlEnabled("frameNumeri"), discarded);
    QCOMPARE(f.panel(2), discarded ? QStringLiteral("0") : QString::number(developedCount));
    // With either answer, the condition's mark and its switch stay on.
    QVERIFY(f.checked("menuSomma"));
    QVERIFY(f.app.system.condizioni.sommaOn != kFalse);
}

void TestFrmMain::resetClearsNumbersAndMarks() {
    Fixture f;
    // Numbers 3 to 14 make twelve in play; cell 2, number 3, must lose its selected look.
    f.selectNumbers(3, 14);
    f.window->findChild<QAction*>("menuSomma")->setChecked(true);
    f.window->findChild<QAction*>("menuRidotto")->setChecked(true);
    // Cancel asks one question, and No leaves the numbers unsaved.
    f.platform.answers.push_back(Answer::No); // the numbers go unsaved
    f.click("cmdCancella");
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    QCOMPARE(f.app.system.sistema.countInPlay, 0);
    QCOMPARE(f.labnumeri(), QStringLiteral("Numeri in gioco [0]"));
    QVERIFY(!f.checked("menuSomma"));
    QVERIFY(!f.checked("menuRidotto"));
    QVERIFY(!f.window->isControlEnabled("cmdCalcolo"));
    QVERIFY(!isSelectedLook(f.cell("grnum", 2)));
}

void TestFrmMain::cancelDuringReductionKeepsEditing() {
    Fixture f;
    // All 20 numbers with reduction level 1; the queued Yes answers the question asked before the
    // work starts.
    f.selectNumbers(1, 20);
    f.app.system.condizioni.ridottoOn = kTrue;
    f.app.system.condizioni.ridottoLevel = 1;
    f.platform.answers.push_back(Answer::Yes);
    bool sawDisabledMain = false;
    // Once the reduction runs, press the progress dialog's cancel button:
    // the window must keep answering while the work goes on.
    QTimer timer;
    // The click blocks while the reduction runs, so a zero-interval timer polls each pass of the
    // event loop. It finds the progress window by name, visibility and title, then stops itself
    // before clicking so it acts only once.
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (auto* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "frmCalcolo" && w->isVisible() &&
                w->windowTitle() == "Riduzione in corso....") {
                // The main window must be disabled while the reduction runs, and enabled again
                // afterwards.
                sawDisabledMain = !f.window->isEnabled();
                timer.stop();
                QTest::mouseClick(w->findChild<QPushButton*>("cmdSvilAnnulla"), Qt::LeftButton);
            }
        }
    });
    timer.start();
    f.click("cmdCalcolo");
    QVERIFY(sawDisabledMain);
    QVERIFY(f.window->isEnabled());
    // A cancel gives one beep and a closing message titled like the progress window. It sets the
    // cancel flag and leaves no developed system, so the window stays in editing.
    QCOMPARE(f.platform.beeps, 1);
    QVERIFY(
        QString::fromStdString(f.platform.lastMessage().text).startsWith("Colonne elaborate  "));
    QCOMPARE(f.platform.lastMessage().title, std::string("Riduzione in corso...."));
    QVERIFY(f.app.system.cancel);
    QVERIFY(!f.app.system.developed());
    QCOMPARE(f.app.system.sistema.columnCount, 0);
    QVERIFY(f.window->isControlEnabled("cmdCalcolo"));
    QVERIFY(!f.window->isControlEnabled("cmdModifiche"));
}

void TestFrmMain::exitAsksAndClosesEveryWindow_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("yes") << int(Answer::Yes) << true;
    QTest::newRow("no") << int(Answer::No) << false;
}

void TestFrmMain::exitAsksAndClosesEveryWindow() {
    QFETCH(int, answer);
    QFETCH(bool, closes);
    Fixture f;
    // A second top-level window, which a Yes must close too.
    QWidget other; // a modeless window of another subsystem
    other.show();
    f.platform.answers.push_back(Answer(answer));
    f.window->findChild<QAction*>("menuuscita")->trigger();
    // Exit asks exactly one Yes/No question, with the window's title and a question icon.
    QCOMPARE(f.platform.messages.size(), std::size_t(1));
    const auto& asked = f.platform.lastMessage();
    QCOMPARE(asked.text, std::string("Uscire dall'applicazione?"));
    QCOMPARE(QString::fromStdString(asked.title), f.window->windowTitle());
    QCOMPARE(int(asked.icon), int(Icon::Question));
    QCOMPARE(int(asked.buttons), int(Buttons::YesNo));
    QCOMPARE(f.window->isVisible(), !closes);
    QCOMPARE(other.isVisible(), !closes);
}

void TestFrmMain::controlsShowTheirCaptions() {
    Fixture f;
    // Captions keep their & accelerator markers.
    const std::pair<const char*, const char*> captions[] = {
        {"menuapri", "&Apri"},
        {"menusalvacome", "Salva &come..."},
        {"menuMescola", "Mescola &Colonne"},
        {"menuSpoglioEstrazioni", "Spoglio Est&razioni"},
        {"menuConsecutivi", "C&onsecutivi"},
        {"menuschedine", "Stampa &Schedine"},
        {"menuinfo", "&Info"},
        {"menuuscita", "&Uscita"}};
    for (const auto& [name, caption] : captions) {
        auto* action = f.window->findChild<QAction*>(name);
        QVERIFY2(action != nullptr, name);
        QCOMPARE(action->text(), QString::fromUtf8(caption));
    }
    QCOMPARE(f.window->findChild<QMenu*>("menucondizioni")->title(), QStringLiteral("&Condizioni"));
    // Every condition entry can be checked.
    for (const char* name : {"menuColonnaFiltro", "menuConsecutivi", "menuFisse", "menuPariDispari",
                             "menuSomma", "menuRidotto"}) {
        QVERIFY2(f.window->findChild<QAction*>(name)->isCheckable(), name);
    }
    // The buttons show their plain captions, with no Alt letter that could
    // take one from the menu bar.
    const std::pair<const char*, const char*> buttons[] = {
        {"cmdArchivio", "Archivio Estrazioni"},  {"cmdModifiche", "Modifica Sistema"},
        {"cmdAdatta", "Adatta Matrice"},         {"cmdSpoglio", "Spoglio Sistema"},
        {"cmdVisualizza", "Visualizza Sistema"}, {"cmdCancella", "Cancella Sistema"},
        {"cmdCalcolo", "Elabora Sistema"},       {"cmdTabulato", "Stampa Tabulato"},
        {"cmdSchedine", "Stampa Schedine"}};
    for (const auto& [name, caption] : buttons) {
        auto* button = f.window->findChild<QPushButton*>(name);
        QVERIFY2(button != nullptr, name);
        QCOMPARE(button->text(), QString::fromUtf8(caption));
    }
    // Every menu of the bar has an Alt letter of its own.
    QSet<QChar> letters;
    const auto menus = f.window->menuBar()->actions();
    for (auto* action : menus) {
        const auto amp = action->text().indexOf('&');
        QVERIFY2(amp >= 0, qPrintable(action->text()));
        letters.insert(action->text().at(amp + 1).toLower());
    }
    QCOMPARE(letters.size(), menus.size());
}

void TestFrmMain::importShowsTheNumbersOfTheFile_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("developed");
    // An empty file leaves no numbers in play and nothing developed. Two overlapping columns give
    // the union of 1 to 12, twelve numbers.
    QTest::newRow("no columns") << QByteArray() << "Numeri in gioco [0]" << false;
    QTest::newRow("one column") << QByteArray(" 01 02 03 04 05 06 07 08 09 10 \r\n")
                                << "Numeri in gioco [10]" << true;
    QTest::newRow("two columns") << QByteArray(" 01 02 03 04 05 06 07 08 09 10 \r\n"
                                               " 03 04 05 06 07 08 09 10 11 12 \r\n")
                                 << "Numeri in gioco [12]" << true;
}

void TestFrmMain::importShowsTheNumbersOfTheFile() {
    QFETCH(QByteArray, text);
    QFETCH(QString, label);
    QFETCH(bool, developed);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto path = folder.filePath("colonne.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    Fixture f;
    // The fifteen numbers selected first must give way to the file's numbers.
    f.selectNumbers(1, 15); // replaced by the file's numbers, unsaved
    // No answers the question about saving those numbers; the path is queued for the open-file
    // dialog.
    f.platform.answers.push_back(Answer::No);
    f.platform.fileNames.push_back(path.toStdString());
    f.window->findChild<QAction*>("menuImportaColonne")->trigger();
    QCOMPARE(f.labnumeri(), label);
    // Panel 1 shows only the file's name, not its folder.
    QCOMPARE(f.panel(1), QStringLiteral("colonne.txt"));
    QCOMPARE(f.window->findChild<QPushButton*>("cmdVisualizza")->isEnabled(), developed);
}

// The rows name controls by text: a misspelt or renamed control would
// silently never be enabled, marked or opened.
void TestFrmMain::everyNamedControlExists() {
    Fixture f;
    std::vector<std::string_view> names;
    const auto rows = mainWindowRows();
    for (const auto& control : mainWindowControls(rows)) {
        names.push_back(control.name);
    }
    for (const auto menu : conditionMenus(rows)) {
        names.push_back(menu);
    }
    for (const auto control : tenNumberControls(rows)) {
        names.push_back(control);
    }
    // Every hub control must also have a window the hub can open.
    for (const auto control : hubControls()) {
        names.push_back(control);
        QVERIFY(hubWindowFor(control) != nullptr);
    }
    // This keeps an empty list from passing the loop below without checking anything.
    QVERIFY(!names.empty());
    for (const auto name : names) {
        const auto text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        // A name passes if it belongs to an action or a widget.
        const auto* control = f.window->findChild<QObject*>(text);
        QVERIFY2(qobject_cast<const QAction*>(control) != nullptr ||
                     qobject_cast<const QWidget*>(control) != nullptr,
                 qPrintable(text));
    }
}

// The menu bar, its menus and the command buttons are what the rows say, in
// their order: names, texts, separators and check marks.
void TestFrmMain::menusAndButtonsAreTheRows() {
    Fixture f;
    const auto text = [](std::string_view s) {
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    };
    // What the rows ask for, one line per item: "name|caption|checkable",
    // "-" for a separator, an indented line for an entry of a menu.
    QStringList expected;
    for (const auto& row : mainWindowRows()) {
        // Rows without a name, and Body rows, make no menu item.
        if (row.entry.name.empty() || row.place == Place::Body) {
            continue;
        }
        // An item is checkable exactly when its row has a condition mark.
        const auto item = text(row.entry.name) + '|' + text(row.entry.caption) + '|' +
                          QString::number(row.conditionMark != nullptr);
        if (row.place == Place::MenuBar) {
            expected << item;
            continue;
        }
        // The menu's entries follow it; find where they end.
        const auto menuLine = text(row.menu) + '|';
        // This finds the line of the entry's menu, then skips past the indented entries already
        // below it. Each entry thus lands after its menu's earlier entries even when rows of
        // different menus are interleaved.
        auto at = static_cast<qsizetype>(
            std::find_if(expected.begin(), expected.end(),
                         [&](const QString& line) { return line.startsWith(menuLine); }) -
            expected.begin());
        // A menu's own row must come before any of its entries.
        QVERIFY2(at < expected.size(), qPrintable(text(row.menu)));
        ++at;
        while (at < expected.size() && expected[at].startsWith(' ')) {
            ++at;
        }
        if (row.separatorBefore) {
            expected.insert(at++, QStringLiteral(" -"));
        }
        expected.insert(at, ' ' + item);
    }
    QStringList built;
    for (auto* barAction : f.window->menuBar()->actions()) {
        auto* menu = barAction->menu();
        // A menu in the bar is named by the menu's object name; a plain bar action by its own.
        const auto name = menu != nullptr ? menu->objectName() : barAction->objectName();
        built << name + '|' + barAction->text() + '|' + QString::number(barAction->isCheckable());
        if (menu == nullptr) {
            continue;
        }
        for (auto* action : menu->actions()) {
            // The recent systems' entries are no row; hidden while the list is empty.
            if (!action->isVisible()) {
                continue;
            }
            built << (action->isSeparator() ? QStringLiteral(" -")
                                            : ' ' + action->objectName() + '|' + action->text() +
                                                  '|' + QString::number(action->isCheckable()));
        }
    }
    QCOMPARE(built, expected);

    QStringList expectedButtons;
    for (const auto* row : buttonRows(mainWindowRows())) {
        expectedButtons << text(row->button.name) + '|' + text(row->button.caption);
    }
    auto* layout = f.window->findChild<QWidget*>("Frame1")->layout();
    QStringList builtButtons;
    // The layout's order is the button order, and items that are not buttons are skipped.
    for (int i = 0; i < layout->count(); ++i) {
        if (auto* button = qobject_cast<QPushButton*>(layout->itemAt(i)->widget())) {
            builtButtons << button->objectName() + '|' + button->text();
        }
    }
    QCOMPARE(builtButtons, expectedButtons);
}

// A condition dialog opened through the hub is modal over the main window;
// closing it marks the menu entry from the condition's switch.
void TestFrmMain::hubOpensConditionDialogsAndMarksTheMenu() {
    Fixture f;
    f.selectNumbers(1, 12);
    QVERIFY(!f.checked("menuSomma"));
    bool seen = false;
    // The one-shot timer runs inside the modal dialog's loop. It checks the dialog's name, clicks
    // the first option and rejects the dialog.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        seen = dialog->objectName() == QLatin1String("frmSomma");
        QTest::mouseClick(dialog->findChild<QRadioButton*>("optCondSomma_0"), Qt::LeftButton);
        dialog->reject();
    });
    f.window->findChild<QAction*>("menuSomma")->trigger();
    QVERIFY(seen);
    // Even after a reject, the menu mark must match the condition's switch.
    QCOMPARE(f.checked("menuSomma"), f.app.system.condizioni.sommaOn != 0);
}

// The open check windows follow every change of the system: without a
// developed one they say so and their check buttons are off; developed
// again, the archive check scores the new columns.
void TestFrmMain::checkWindowsFollowTheSystem() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // This returns the file's path, or an empty string if it could not be fully written.
    const auto writeColumns = [&](const char* name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        const bool written = file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
        return written ? folder.filePath(name).toStdString() : std::string();
    };
    const auto oneColumn = writeColumns("una.txt", " 01 02 03 04 05 06 07 08 09 10 \r\n");
    const auto noColumn = writeColumns("nessuna.txt", QByteArray());
    QVERIFY(!oneColumn.empty() && !noColumn.empty());

    Fixture f;
    f.app.archivio.resize(2);
    f.app.archivio[1] = {"10/12/2026", "14:00", 101, 0b1111111111, 5};       // 1..10
    f.app.archivio[2] = {"10/12/2026", "15:00", 102, 0b1111111111 << 10, 7}; // 11..20
    f.selectNumbers(1, 12);
    f.click("cmdCalcolo");
    // Both check windows are modeless, so the triggers return and the windows stay open for the
    // steps below.
    f.window->findChild<QAction*>("menuSpoglio")->trigger();
    f.window->findChild<QAction*>("menuSpoglioEstrazioni")->trigger();
    QPointer<QWidget> single;
    QPointer<QWidget> archive;
    // The windows are found among the top-level widgets by object name.
    for (auto* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "frmSpoglio") {
            single = window;
        } else if (window->objectName() == "frmSpoglioEstrazioni") {
            archive = window;
        }
    }
    QVERIFY(single && archive);
    auto* singleCheck = single->findChild<QPushButton*>("cmdSpoglio");
    auto* archiveCheck = archive->findChild<QPushButton*>("cmdSpoglioEstrazioni");
    auto* singleNote = single->findChild<QLabel*>("lblSistema");
    auto* archiveNote = archive->findChild<QLabel*>("lblSistema");
    QVERIFY(singleCheck && archiveCheck && singleNote && archiveNote);
    // ready and saysNoSystem check both windows together: button state and the visibility of the
    // note.
    const auto ready = [&] {
        return singleCheck->isEnabled() && archiveCheck->isEnabled() && !singleNote->isVisible() &&
               !archiveNote->isVisible();
    };
    const auto saysNoSystem = [&] {
        return !singleCheck->isEnabled() && !archiveCheck->isEnabled() && singleNote->isVisible() &&
               archiveNote->isVisible();
    };
    QVERIFY(ready());

    struct Step {
        const char* name;
        std::function<void()> act;
        bool developed;
    };
    // The steps alternate between states. Discard and reset leave no system; importing one column
    // develops one. The empty import asks to save, because the numbers of the previous import are
    // still in play; its No answers that. Selecting 11 to 20 and developing leaves a system again.
    const std::vector<Step> steps{
        {"discard",
         [&] {
             f.platform.answers.push_back(Answer::Yes);
             f.click("cmdModifiche");
         },
         false},
        {"reset",
         [&] {
             f.platform.answers.push_back(Answer::No); // the numbers go unsaved
             f.click("cmdCancella");
         },
         false},
        {"import one column",
         [&] {
             f.platform.fileNames.push_back(oneColumn);
             f.window->findChild<QAction*>("menuImportaColonne")->trigger();
         },
         true},
        {"discard again",
         [&] {
             f.platform.answers.push_back(Answer::Yes);
             f.click("cmdModifiche");
         },
         false},
        {"import no column",
         [&] {
             f.platform.answers.push_back(Answer::No); // the imported numbers go unsaved
             f.platform.fileNames.push_back(noColumn);
             f.window->findChild<QAction*>("menuImportaColonne")->trigger();
         },
         false},
        {"develop",
         [&] {
             f.selectNumbers(11, 20);
             f.click("cmdCalcolo");
         },
         true},
    };
    for (const auto& step : steps) {
        step.act();
        // After each step the app's state and both windows must agree with the step's expectation.
        QCOMPARE(f.app.system.developed(), step.developed);
        QVERIFY2(step.developed ? ready() : saysNoSystem(), step.name);
    }

    // Ten numbers 11..20 in play: the first draw scores 0 on every column,
    // the second 10, where no columns would have given max 0 and min 10.
    auto* check = qobject_cast<frmSpoglioEstrazioni*>(archive.data());
    QVERIFY(check != nullptr);
    QTest::mouseClick(check->findChild<QPushButton*>("cmdSpoglioEstrazioni"), Qt::LeftButton);
    QCOMPARE(check->result().size(), std::size_t{2});
    // The first draw is 1 to 10 and shares no number with 11 to 20, so every column scores 0. The
    // second draw matches all ten.
    QCOMPARE(int(check->result()[0].max), 0);
    QCOMPARE(int(check->result()[0].min), 0);
    QCOMPARE(int(check->result()[1].max), 10);
    QCOMPARE(int(check->result()[1].min), 10);

    single->close();
    archive->close();
    // QTRY_VERIFY waits until both QPointers are null, meaning that closing the windows deleted
    // them.
    QTRY_VERIFY(!single && !archive);
}

QTEST_MAIN(TestFrmMain)
#include "test_frmMAIN.moc"
