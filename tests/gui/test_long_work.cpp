// Long work in a worker thread: a worker stopped in the middle of a job
// ends it and waits for it, wherever the job stands; a development started
// from the main window keeps it inactive, cannot be left by closing it, and
// a cancel leaves the system as it was; quitting the program stops a job.

#include "MainWindowOverFolder.h"
#include "QtProgressWorker.h"
#include "RecordingPlatform.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace dvx;

class TestLongWork : public QObject {
    Q_OBJECT
private slots:
    void deletingTheWorkerStopsTheJobAndWaits_data();
    void deletingTheWorkerStopsTheJobAndWaits();
    void aCancelledDevelopmentLeavesTheSystemAsItWas();
    // Quitting ends every event loop of the test program too: keep it last.
    void quittingDuringADevelopmentStopsIt();
};

namespace {

// Where the job stands when its worker goes.
enum class Standing { AtWork, Paused, WaitingForAnAnswer };

// The 14-number system with a sum condition, reduced at N-1 by the
// optimised reduction: seconds of work.
void makeLongWork(SystemState& system) {
    auto& c = system.condizioni;
    c.sommaOn = kTrue;
    c.somma = {70, 80};
    c.ridottoOn = kTrue;
    c.ridottoLevel = 1;
    c.ridottoOttimizzato = kTrue;
}

QWidget* openWindow(const char* name) {
    for (auto* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name) && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

} // namespace

void TestLongWork::deletingTheWorkerStopsTheJobAndWaits_data() {
    QTest::addColumn<int>("standing");
    QTest::newRow("at work") << int(Standing::AtWork);
    QTest::newRow("held by a cancel question") << int(Standing::Paused);
    QTest::newRow("waiting for a message box") << int(Standing::WaitingForAnAnswer);
}

void TestLongWork::deletingTheWorkerStopsTheJobAndWaits() {
    QFETCH(int, standing);
    test::RecordingPlatform platform;
    auto worker = std::make_unique<QtProgressWorker>(platform, ProgressView{});
    if (Standing(standing) == Standing::Paused) {
        worker->channel().pause();
    }
    std::atomic<bool> started{false};
    // Written by the job, read once the worker is gone (its thread joined).
    bool cancelSeen = false;
    bool ended = false;
    Answer answer = Answer::Yes;
    worker->start([&](ProgressChannel& progress, Platform& workerPlatform) {
        bool cancel = false;
        progress.watchCancel(cancel);
        started = true;
        started.notify_one();
        if (Standing(standing) == Standing::WaitingForAnAnswer) {
            // No event loop runs to show it: the worker's end must answer.
            answer = workerPlatform.message("Domanda", "Titolo", Icon::Question, Buttons::YesNo);
        }
        while (!cancel) {
            progress.yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        cancelSeen = cancel;
        ended = true;
    });
    started.wait(false);
    worker.reset();
    QVERIFY(ended);
    QVERIFY(cancelSeen);
    if (Standing(standing) == Standing::WaitingForAnAnswer) {
        QCOMPARE(int(answer), int(Answer::No)); // as a box closed without a choice
        QVERIFY(platform.messages.empty());
    }
}

void TestLongWork::aCancelledDevelopmentLeavesTheSystemAsItWas() {
    test::RecordingPlatform platform;
    platform.answers = {Answer::Yes};
    test::MainWindowOverFolder<test::RecordingPlatform> f(platform);
    f.selectNumbers(14);
    makeLongWork(f.app.system);
    const auto before = f.app.system.sistema;
    // The user, while the work runs: tries to close the main window, then
    // cancels once the reduction is under way.
    bool mainInactive = false;
    bool closeRefused = false;
    bool cancelled = false;
    QTimer user;
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* dialog = openWindow("frmCalcolo");
        if (dialog == nullptr || cancelled) {
            return;
        }
        if (!mainInactive) {
            mainInactive = !f.window->isEnabled();
            closeRefused = !f.window->close() && f.window->isVisible() && dialog->isVisible();
        }
        if (dialog->windowTitle() == QStringLiteral("Riduzione in corso....")) {
            cancelled = true;
            QTest::mouseClick(dialog->findChild<QPushButton*>("cmdSvilAnnulla"), Qt::LeftButton);
        }
    });
    user.start();
    // Returns once the work is over.
    QTest::mouseClick(f.window->findChild<QPushButton*>("cmdCalcolo"), Qt::LeftButton);
    user.stop();
    QVERIFY(mainInactive);
    QVERIFY(closeRefused);
    QVERIFY(cancelled);
    QVERIFY(f.window->isEnabled());
    QVERIFY(openWindow("frmCalcolo") == nullptr);
    QCOMPARE(platform.messages.size(), std::size_t{1});
    QVERIFY(platform.messages[0].text.ends_with("Uscire dallo sviluppo?"));
    QVERIFY(f.app.system.cancel);
    QVERIFY(!f.app.system.developed());
    QCOMPARE(f.app.system.sistema.columnCount, before.columnCount);
    QVERIFY(f.window->isControlEnabled("cmdCalcolo"));
}

void TestLongWork::quittingDuringADevelopmentStopsIt() {
    test::RecordingPlatform platform;
    test::MainWindowOverFolder<test::RecordingPlatform> f(platform);
    f.selectNumbers(14);
    makeLongWork(f.app.system);
    bool quit = false;
    QTimer program;
    program.setInterval(5);
    QObject::connect(&program, &QTimer::timeout, [&] {
        QWidget* dialog = openWindow("frmCalcolo");
        if (!quit && dialog != nullptr && dialog->findChild<QProgressBar*>("pb")->value() > 0) {
            quit = true;
            QCoreApplication::exit(0);
        }
    });
    program.start();
    QTest::mouseClick(f.window->findChild<QPushButton*>("cmdCalcolo"), Qt::LeftButton);
    program.stop();
    QVERIFY(quit);
    // Stopped as by a cancel, without a question, and nothing left running.
    QVERIFY(platform.messages.empty());
    QVERIFY(f.app.system.cancel);
    QVERIFY(!f.app.system.developed());
    QCOMPARE(f.app.system.sistema.columnCount, 0);
    QVERIFY(f.window->isEnabled());
    QVERIFY(openWindow("frmCalcolo") == nullptr);
}

QTEST_MAIN(TestLongWork)
#include "test_long_work.moc"
