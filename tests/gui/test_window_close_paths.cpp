// Every window the main window's rows open, closed every way a user (or the
// program) can close it: afterwards the main window takes input again, no
// hub window is left open or hidden, and nothing is left disabled. Each one
// also opens centred on the screen. What the tests need to know of a window
// (how it treats the main window, what it needs to open, its own way out) is
// in its row, so a new row is covered here as it is.

#include "AppState.h"
#include "ClickProbe.h"
#include "RecordingPlatform.h"
#include "ScratchFolder.h"
#include "TopLevelWindows.h"
#include "WindowHub.h"
#include "frmMAIN.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryFile>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

using namespace dvx;

namespace {

enum class Way { Escape, CloseBox, WindowManager, ExitButton, MainWindowCloses, Deleted };

const std::pair<Way, const char*> kWays[] = {
    {Way::Escape, "Escape"},
    {Way::CloseBox, "close box"},
    {Way::WindowManager, "Alt+F4"},
    {Way::ExitButton, "exit button"},
    {Way::MainWindowCloses, "main window closes"},
    {Way::Deleted, "deleted"},
};

using test::visibleWindows;

// The real main window over a program folder with the shipped matrices, with
// a probe that tells whether it takes a user's click.
struct Fixture {
    test::ScratchFolder folder;
    AppState app;
    test::RecordingPlatform platform;
    std::unique_ptr<frmMAIN> main;
    std::unique_ptr<test::ClickProbe> probe;

    explicit Fixture(Needs needs) {
        namespace fs = std::filesystem;
        app.programFolder = folder.folder();
        fs::copy(fs::path(DVX_SOURCE_DIR) / "data/matrici", folder.file("matrici"));
        main = std::make_unique<frmMAIN>(app, platform);
        probe = std::make_unique<test::ClickProbe>(*main, main->centralWidget());
        main->show();
        if (needs != Needs::Nothing) {
            for (int i = 0; i < 12; ++i) {
                main->grnum_Click(i);
            }
        }
        if (needs == Needs::DevelopedSystem) {
            open(QStringLiteral("cmdCalcolo"));
        }
        platform.messages.clear();
    }

    bool mainTakesClicks() { return probe->windowTakesClicks(); }

    // The enabled state of the main window, its controls and menus.
    std::map<QWidget*, bool> enabledStates() const {
        std::map<QWidget*, bool> states{{main.get(), main->isEnabled()}};
        for (auto* w : main->findChildren<QWidget*>()) {
            states[w] = w->isEnabled();
        }
        return states;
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

using test::WindowLookout;

void closeTheWay(Fixture& f, QWidget* window, Way way, std::string_view exitButton) {
    switch (way) {
    case Way::Escape: {
        QWidget* focus = window->focusWidget();
        QTest::keyClick(focus != nullptr ? focus : window, Qt::Key_Escape);
        break;
    }
    case Way::CloseBox:
        window->close();
        break;
    case Way::WindowManager:
        // What the window manager sends for Alt+F4 or the frame's close box.
        window->windowHandle()->close();
        break;
    case Way::ExitButton:
        QTest::mouseClick(window->findChild<QPushButton*>(QString::fromLatin1(
                              exitButton.data(), static_cast<qsizetype>(exitButton.size()))),
                          Qt::LeftButton);
        break;
    case Way::MainWindowCloses:
        f.main->close();
        break;
    case Way::Deleted:
        delete window;
        break;
    }
}

} // namespace

class TestWindowClosePaths : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void everyWayOfClosingGivesTheMainWindowBack_data();
    void everyWayOfClosingGivesTheMainWindowBack();
    void everyHubWindowOpensCentred_data();
    void everyHubWindowOpensCentred();
    void adaptingRestsEveryOtherWindowUntilItEnds_data();
    void adaptingRestsEveryOtherWindowUntilItEnds();
};

void TestWindowClosePaths::cleanup() {
    test::closeEveryVisibleWindow();
}

void TestWindowClosePaths::everyWayOfClosingGivesTheMainWindowBack_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("way");
    for (const auto control : hubControls()) {
        const auto* window = hubWindowOf(control);
        if (window == nullptr || window->opening == Opening::Progress) {
            continue;
        }
        for (const auto& [way, name] : kWays) {
            if (way == Way::ExitButton && window->exitButton.empty()) {
                continue;
            }
            // A modal dialog belongs to the function that runs it: nothing
            // else can delete it.
            if (way == Way::Deleted && window->opening == Opening::Modal) {
                continue;
            }
            const QString text = QString::fromLatin1(control.data(), control.size());
            QTest::addRow("%s, %s", qPrintable(text), name) << text << int(way);
        }
    }
}

void TestWindowClosePaths::everyWayOfClosingGivesTheMainWindowBack() {
    QFETCH(QString, control);
    QFETCH(int, way);
    const auto& hub = *hubWindowOf(control.toStdString());
    Fixture f(hub.needs);
    const auto statesBefore = f.enabledStates();

    bool tookClicksWhileOpen = false;
    WindowLookout lookout([&](QWidget* opened) {
        tookClicksWhileOpen = f.mainTakesClicks();
        closeTheWay(f, opened, Way(way), hub.exitButton);
    });
    f.open(control);
    QTRY_VERIFY(lookout.acted);
    QCOMPARE(tookClicksWhileOpen, hub.opening == Opening::Modeless);
    const auto& window = lookout.window;

    // Gone, not merely hidden, and no other window left behind.
    QTRY_VERIFY(window.isNull());
    for (auto* w : QApplication::topLevelWidgets()) {
        QVERIFY2(w == f.main.get() || !w->isVisible(), qPrintable(w->objectName()));
    }
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(f.main->isEnabled());
    QCOMPARE(f.enabledStates(), statesBefore);
    if (Way(way) == Way::MainWindowCloses) {
        QVERIFY(!f.main->isVisible());
        return;
    }
    QVERIFY(f.main->isVisible());
    QVERIFY(f.mainTakesClicks());
}

void TestWindowClosePaths::everyHubWindowOpensCentred_data() {
    QTest::addColumn<QString>("control");
    for (const auto control : hubControls()) {
        const auto* window = hubWindowOf(control);
        if (window != nullptr && window->opening != Opening::Progress) {
            const QString text = QString::fromLatin1(control.data(), control.size());
            QTest::newRow(qPrintable(text)) << text;
        }
    }
}

void TestWindowClosePaths::everyHubWindowOpensCentred() {
    QFETCH(QString, control);
    const auto& hub = *hubWindowOf(control.toStdString());
    Fixture f(hub.needs);
    QPoint centre;
    QPoint screenCentre;
    QString opened;
    WindowLookout lookout([&](QWidget* window) {
        opened = window->objectName();
        centre = window->frameGeometry().center();
        screenCentre = window->screen()->availableGeometry().center();
        window->close();
    });
    f.open(control);
    QTRY_VERIFY(lookout.acted);
    QTRY_VERIFY(lookout.window.isNull());
    // The row names the window its open function shows.
    QCOMPARE(opened.toStdString(), std::string(hub.name));
    QVERIFY2(std::abs(centre.x() - screenCentre.x()) <= 2 &&
                 std::abs(centre.y() - screenCentre.y()) <= 2,
             qPrintable(QStringLiteral("window centre %1,%2, screen centre %3,%4")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(screenCentre.x())
                            .arg(screenCentre.y())));
}

void TestWindowClosePaths::adaptingRestsEveryOtherWindowUntilItEnds_data() {
    QTest::addColumn<int>("fixed"); // fixed positions of the matrix chosen
    QTest::newRow("no fixed position") << 0;
    // Its window hides while the fixed numbers are asked for.
    QTest::newRow("one fixed position") << 1;
}

void TestWindowClosePaths::adaptingRestsEveryOtherWindowUntilItEnds() {
    QFETCH(int, fixed);
    Fixture f(Needs::NumbersInPlay);
    f.open(QStringLiteral("mnu_Elenco"));
    QPointer<QWidget> catalogue;
    for (auto* w : visibleWindows()) {
        if (w->objectName() == QStringLiteral("frmMatDisp")) {
            catalogue = w;
        }
    }
    QVERIFY(catalogue);
    f.open(QStringLiteral("cmdAdatta"));
    QPointer<QWidget> adatta = QApplication::activeModalWidget();
    QVERIFY(adatta && adatta->objectName() == QStringLiteral("frmAdatta"));
    QVERIFY(adatta->isEnabled());
    QVERIFY(!catalogue->isEnabled());
    QVERIFY(!f.mainTakesClicks());

    auto* list = adatta->findChild<QListWidget*>(QStringLiteral("listbox"));
    // A line: type, fixed positions, description...
    const QRegularExpression withFixed(QStringLiteral("^\\S+\\s+%1\\s").arg(fixed));
    QListWidgetItem* line = nullptr;
    for (int i = 0; i < list->count() && line == nullptr; ++i) {
        if (withFixed.match(list->item(i)->text()).hasMatch()) {
            line = list->item(i);
        }
    }
    QVERIFY(line != nullptr);
    list->setCurrentItem(line);
    f.platform.inputs = {std::string("5")};
    f.platform.answers = {Answer::Ok, Answer::No}; // the fixed numbers (if any), no shuffle
    if (fixed == 0) {
        f.platform.answers.pop_front();
    }
    int questions = 0;
    bool othersRested = true;
    f.platform.onMessage = [&](const test::ShownMessage&) {
        ++questions;
        othersRested = othersRested && !f.mainTakesClicks() && !catalogue->isEnabled();
    };
    QTest::mouseClick(adatta->findChild<QPushButton*>(QStringLiteral("cmdAdatta")), Qt::LeftButton);
    QCOMPARE(questions, fixed + 1);
    QVERIFY(othersRested);

    QTRY_VERIFY(adatta.isNull());
    QVERIFY(f.app.system.developed());
    QVERIFY(f.main->isControlEnabled("cmdSchedine"));
    QVERIFY(catalogue->isEnabled());
    QVERIFY(f.mainTakesClicks());
}

// The offscreen platform's screen (800 × 800) is smaller than some windows,
// which no placement can centre: give it a desktop's size.
int main(int argc, char** argv) {
    QTemporaryFile screens;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.open()) {
        screens.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920,
                          "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    TestWindowClosePaths test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_window_close_paths.moc"
