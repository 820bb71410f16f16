// Every control a user can operate is named for a screen reader: the main
// window, every window its hub opens, and the dialogs those open without a
// printer. The check walks what Qt hands a screen reader (the accessibility
// tree, item views' cells included), not the widgets, so it sees what a
// screen reader would read.

#include "AppState.h"
#include "ArchiveFixtures.h"
#include "Calibration.h"
#include "GuidedCalibrationDialog.h"
#include "MainWindowRows.h"
#include "QtPrinter.h"
#include "RecordingPlatform.h"
#include "RecordingPrinter.h"
#include "ScratchFolder.h"
#include "SlipPlan.h"
#include "TopLevelWindows.h"
#include "WindowHub.h"
#include "frmCalcolo.h"
#include "frmMAIN.h"
#include "frmNewVersion.h"
#include "frmPrnInCorso.h"
#include "frmTaratura.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QMetaEnum>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>

using namespace dvx;

namespace {

// What a user operates: the roles of controls, and whatever takes the focus.
bool interactive(QAccessibleInterface& iface) {
    switch (iface.role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::Cell:
    case QAccessible::ListItem:
    case QAccessible::TreeItem:
    case QAccessible::PageTab:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::HotkeyField:
        return true;
    default:
        return iface.state().focusable;
    }
}

QString roleName(QAccessible::Role role) {
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// Adds to unnamed each interactive control under iface without a name, as
// "window: objectName (Role)"; a cell of an item view has no object, and is
// named by its view and its place.
void collectUnnamed(QAccessibleInterface* iface, const QString& owner, QStringList& unnamed) {
    if (iface == nullptr || !iface->isValid() || iface->state().invisible) {
        return;
    }
    QString here = owner;
    if (const auto* object = iface->object();
        object != nullptr && !object->objectName().isEmpty()) {
        here = object->objectName();
    }
    if (interactive(*iface) && iface->text(QAccessible::Name).trimmed().isEmpty()) {
        QString where = here;
        if (auto* cell = iface->tableCellInterface()) {
            where += QStringLiteral(" cell %1,%2").arg(cell->rowIndex()).arg(cell->columnIndex());
        } else if (iface->object() == nullptr || iface->object()->objectName().isEmpty()) {
            where += QStringLiteral(" > unnamed object");
        }
        unnamed.append(where + QStringLiteral(" (") + roleName(iface->role()) + u')');
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        collectUnnamed(iface->child(i), here, unnamed);
    }
}

QStringList unnamedControls(QWidget* window) {
    QStringList unnamed;
    collectUnnamed(QAccessible::queryAccessibleInterface(window), window->objectName(), unnamed);
    for (auto& entry : unnamed) {
        entry.prepend(window->objectName() + QStringLiteral(": "));
    }
    return unnamed;
}

// Opens a window, walks it, lets inside() open what it opens, closes it.
bool walkWindowOpenedBy(const std::function<void()>& open, QStringList& unnamed,
                        const std::function<void(QWidget*)>& inside = {}) {
    test::WindowLookout lookout([&](QWidget* window) {
        unnamed += unnamedControls(window);
        if (inside) {
            inside(window);
        }
        window->close();
    });
    open();
    return QTest::qWaitFor([&] { return lookout.acted; }, 10000);
}

// The real main window over a program folder with the shipped matrices and
// a small archive, its twelve numbers picked, developed unless asked not to.
struct Fixture {
    test::ScratchFolder folder;
    AppState app;
    test::RecordingPlatform platform;
    std::unique_ptr<frmMAIN> main;

    explicit Fixture(bool develop = true) {
        namespace fs = std::filesystem;
        app.programFolder = folder.folder();
        fs::copy(fs::path(DVX_SOURCE_DIR) / "data/matrici", folder.file("matrici"));
        app.archivio = test::archiveOf({
            test::draw("09/12/2026", "21:00", 70001, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5),
            test::draw("09/12/2026", "22:00", 70002, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}, 7),
        });
        main = std::make_unique<frmMAIN>(app, platform);
        main->show();
        for (int i = 0; i < 12; ++i) {
            main->grnum_Click(i);
        }
        main->grScud_Click(4);
        if (develop) {
            main->findChild<QPushButton*>(QStringLiteral("cmdCalcolo"))->click();
        }
        platform.messages.clear();
    }

    void open(const QString& control) {
        if (auto* action = main->findChild<QAction*>(control)) {
            action->trigger();
        } else if (auto* button = main->findChild<QPushButton*>(control)) {
            button->click();
        } else {
            qFatal("no control %s", qPrintable(control));
        }
    }
};

void click(QWidget* window, const char* button) {
    auto* found = window->findChild<QPushButton*>(QString::fromLatin1(button));
    if (found == nullptr) {
        qFatal("no button %s in %s", button, qPrintable(window->objectName()));
    }
    found->click();
}

} // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void everyControlOfTheMainWindowHasAName();
    void everyControlOfEveryHubWindowHasAName_data();
    void everyControlOfEveryHubWindowHasAName();
    void printingWindowsAndTheirDialogsHaveNames();
    void progressAndNoticeWindowsHaveNames();
    void checkGridCellsReadTheirColumn();
    void statisticsChartIsNamedByItsTitle();
};

void TestAccessibleNames::cleanup() {
    test::closeEveryVisibleWindow();
}

void TestAccessibleNames::everyControlOfTheMainWindowHasAName() {
    for (const bool developed : {false, true}) {
        Fixture f(developed);
        const auto unnamed = unnamedControls(f.main.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        // The number cells are among what was walked, with their state.
        auto* cell = QAccessible::queryAccessibleInterface(f.main->findChild<QWidget*>("grnum_6"));
        QVERIFY(cell != nullptr);
        QCOMPARE(cell->role(), QAccessible::CheckBox);
        QCOMPARE(cell->text(QAccessible::Name), QString("Numero 7, scelto"));
    }
}

void TestAccessibleNames::everyControlOfEveryHubWindowHasAName_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("developed");
    for (const auto& row : mainWindowRows()) {
        // A progress window closes itself when the work ends; it is walked
        // with the other progress windows.
        if (!row.opensWindow() || row.window.opening == Opening::Progress) {
            continue;
        }
        const auto name = row.entry.name.empty() ? row.button.name : row.entry.name;
        const auto control = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
        // A developed system has its columns to show, unless the window
        // works on the numbers in play alone (adapting a matrix).
        QTest::newRow(qPrintable(control)) << control << (row.window.needs != Needs::NumbersInPlay);
    }
}

void TestAccessibleNames::everyControlOfEveryHubWindowHasAName() {
    QFETCH(QString, control);
    QFETCH(bool, developed);
    Fixture f(developed);
    QStringList unnamed;
    QVERIFY(walkWindowOpenedBy([&] { f.open(control); }, unnamed));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
}

void TestAccessibleNames::printingWindowsAndTheirDialogsHaveNames() {
    Fixture f;
    QStringList unnamed;
    QStringList walked;
    const auto walk = [&](QWidget* window) { walked.append(window->objectName()); };
    QVERIFY(
        walkWindowOpenedBy([&] { f.open(QStringLiteral("menuschedine")); }, unnamed,
                           [&](QWidget* stampa) {
                               walk(stampa);
                               // The preview, as the print button opens it over an installed
                               // printer (without one the button says so and shows none).
                               QVERIFY(walkWindowOpenedBy(
                                   [&] {
                                       static_cast<void>(QtPrinter(stampa).preview(
                                           testSlipDocument(startingCalibration(), "", 1.0f), ""));
                                   },
                                   unnamed, walk));
                               // The calibration, and its guided dialog.
                               QVERIFY(walkWindowOpenedBy(
                                   [&] { click(stampa, "cmdTaratura"); }, unnamed,
                                   [&](QWidget* taratura) {
                                       walk(taratura);
                                       QVERIFY(walkWindowOpenedBy(
                                           [&] { click(taratura, "cmdGuidata"); }, unnamed, walk));
                                   }));
                           }));
    QCOMPARE(walked.size(), 4);
    QCOMPARE(walked.front(), QString("frmStampa"));
    QVERIFY(walked.contains("frmTaratura"));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
}

void TestAccessibleNames::progressAndNoticeWindowsHaveNames() {
    test::RecordingPlatform platform;
    frmCalcolo calcolo(platform);
    frmPrnInCorso printing(platform);
    frmNewVersion notice(platform, NewVersionOffer{"1.0.0", "1.1.0"},
                         QStringLiteral("http://127.0.0.1/"));
    GuidedCalibrationDialog guided(Calibration{}, [] {});
    QStringList unnamed;
    for (QWidget* window : std::initializer_list<QWidget*>{&calcolo, &printing, &notice, &guided}) {
        window->show();
        unnamed += unnamedControls(window);
        window->hide();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
}

void TestAccessibleNames::checkGridCellsReadTheirColumn() {
    Fixture f;
    QStringList unnamed;
    QString firstCell;
    QVERIFY(walkWindowOpenedBy(
        [&] { f.open(QStringLiteral("menuSpoglioEstrazioni")); }, unnamed,
        [&](QWidget* window) {
            click(window, "cmdSpoglioEstrazioni");
            auto* grid = window->findChild<QTableView*>("flexGrid");
            QTRY_VERIFY(grid->model()->rowCount() > 0);
            // Walked again, now that the grid has cells.
            unnamed = unnamedControls(window);
            auto* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
            QVERIFY(table != nullptr);
            firstCell = table->cellAt(0, 0)->text(QAccessible::Name);
        }));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    QVERIFY2(firstCell.startsWith(QStringLiteral("Concorso: 7000")), qPrintable(firstCell));
}

void TestAccessibleNames::statisticsChartIsNamedByItsTitle() {
    Fixture f;
    QStringList unnamed; // the hub walk above reports them
    QStringList titles;
    QStringList names;
    QVERIFY(walkWindowOpenedBy(
        [&] { f.open(QStringLiteral("menuStatistiche")); }, unnamed,
        [&](QWidget* window) {
            auto* chart = window->findChild<QChartView*>("MSChart1");
            for (int view = 0; view < 2; ++view) {
                window->findChild<QRadioButton*>(QStringLiteral("optStat_%1").arg(view))->click();
                names.append(QAccessible::queryAccessibleInterface(chart)->text(QAccessible::Name));
                titles.append(chart->chart()->title());
            }
        }));
    QCOMPARE(names, titles);
    QCOMPARE(titles.size(), 2);
    QVERIFY(!titles[0].isEmpty());
    QVERIFY(titles[0] != titles[1]);
}

QTEST_MAIN(TestAccessibleNames)
#include "test_accessible_names.moc"
