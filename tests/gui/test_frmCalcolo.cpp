// The progress dialog: its cancel question and what the answers do, and a
// whole job (development, reduction, optimisation) run in its worker and
// shown on it while the event loop keeps running.

#include "Development.h"
#include "QtPlatform.h"
#include "QtProgressWorker.h"
#include "RecordingPlatform.h"
#include "Ridotto.h"
#include "RidottoOttimizzato.h"
#include "SystemOps.h"
#include "frmCalcolo.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>

using namespace dvx;

class TestFrmCalcolo : public QObject {
    Q_OBJECT
private slots:
    void showsItsControls();
    void cancelBeforeTheFirstReportStillStops();
    void cancelAsksWithTheProcessedCount_data();
    void cancelAsksWithTheProcessedCount();
    void closeBoxAsksLikeCancel();
    void progressDrivesBarCaptionAndAlarm();
    void wholeJobIsOneForwardBarWithItsPhasesNamed();
    void cancelAsksAtOnceWithThePhasesCount_data();
    void cancelAsksAtOnceWithThePhasesCount();
    void eventLoopKeepsRunningThroughAWholeJob();
};

namespace {

constexpr const char* kReducing = "Riduzione in corso....";
constexpr const char* kOptimising = "Ottimizzazione in corso....";

// A system of 14 numbers, sum 70..80, reduced at N-1 by the optimised
// reduction: about a second of work in every phase.
std::unique_ptr<SystemState> optimisedSystem() {
    auto state = std::make_unique<SystemState>();
    for (int x = 1; x <= 14; ++x) {
        selectNumber(*state, x, true);
    }
    auto& c = state->condizioni;
    c.sommaOn = kTrue;
    c.somma = {70, 80};
    c.ridottoOn = kTrue;
    c.ridottoLevel = 1;
    c.ridottoOttimizzato = kTrue;
    return state;
}

// The job as the main window runs it: the progress dialog open, the develop
// command working in its worker and the real message boxes. Every value the
// bar takes and every caption are recorded; the job starts from the event
// loop, so the test can wait for what happens while it runs.
struct Job {
    std::unique_ptr<SystemState> state = optimisedSystem();
    QtPlatform platform{QStringLiteral("Decaventrix")};
    frmCalcolo dialog{platform};
    std::vector<int> values;
    QStringList captions;
    bool developed = false;
    bool done = false;

    Job() {
        QObject::connect(dialog.findChild<QProgressBar*>("pb"), &QProgressBar::valueChanged,
                         [this](int value) { values.push_back(value); });
        QObject::connect(&dialog, &QWidget::windowTitleChanged,
                         [this](const QString& title) { captions << title; });
    }
    void start() {
        QTimer::singleShot(0, &dialog, [this] {
            dialog.run([this](ProgressChannel& progress, Platform& workerPlatform) {
                progress.watchCancel(state->cancel);
                developed = runDevelopCommand(*state, workerPlatform, progress,
                                              chosenReducer(state->condizioni, {}));
            });
            done = true;
        });
    }
};

// Work that reports what it is given, then goes on, a unit at a time, until
// it is cancelled; done tells the test it has returned.
WorkerJob reportingUntilCancelled(std::function<void(Progress&)> report, std::atomic<bool>& done) {
    return [report = std::move(report), &done](ProgressChannel& progress, Platform&) {
        bool cancel = false;
        progress.watchCancel(cancel);
        report(progress);
        while (!cancel) {
            progress.yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        done = true;
    };
}

// The developed columns of the system, and how many of them the plain
// greedy keeps: the bounds of what each phase can have dealt with.
std::pair<std::int32_t, std::int32_t> developedAndGreedy() {
    auto state = optimisedSystem();
    state->condizioni.ridottoOn = kFalse;
    test::RecordingPlatform platform;
    Progress quiet;
    runDevelopCommand(*state, platform, quiet, nullptr);
    const std::int32_t developed = state->sistema.columnCount;
    const bool never = false;
    const std::int32_t greedy =
        ridotto(state->colonne, state->candidates.data(), developed, 1, never, quiet);
    return {developed, greedy};
}

} // namespace

void TestFrmCalcolo::showsItsControls() {
    test::RecordingPlatform platform;
    frmCalcolo dialog(platform);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Elaborazione in corso..."));
    QCOMPARE(dialog.findChild<QPushButton*>("cmdSvilAnnulla")->text(), QStringLiteral("&Annulla"));
    QCOMPARE(dialog.findChild<QLabel*>("labAllarm")->text(), QString());
    QStringList scale;
    for (auto* mark : dialog.findChild<QWidget*>("Label1")->findChildren<QLabel*>()) {
        scale << mark->text();
    }
    QCOMPARE(scale, QStringList({"0%", "50%", "100%"}));
    auto* bar = dialog.findChild<QProgressBar*>("pb");
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
}

void TestFrmCalcolo::cancelBeforeTheFirstReportStillStops() {
    // A cancel confirmed as the dialog opens, before the work has reported
    // once, stops the work at its first report: nothing is developed.
    test::RecordingPlatform platform;
    platform.answers.push_back(Answer::Yes);
    frmCalcolo dialog(platform);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdSvilAnnulla"), Qt::LeftButton);
    QVERIFY(dialog.cancelRequested());
    auto state = optimisedSystem();
    bool developed = true;
    dialog.run([&](ProgressChannel& progress, Platform& workerPlatform) {
        progress.watchCancel(state->cancel);
        developed = runDevelopCommand(*state, workerPlatform, progress,
                                      chosenReducer(state->condizioni, {}));
    });
    QVERIFY(!developed);
    QVERIFY(state->cancel);
    QCOMPARE(state->sistema.columnCount, 0);
    QVERIFY(!dialog.isVisible());
}

void TestFrmCalcolo::cancelAsksWithTheProcessedCount_data() {
    QTest::addColumn<int>("processed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("yes") << 185 << int(Answer::Yes)
                         << "Colonne elaborate  185\rUscire dallo sviluppo?" << true;
    QTest::newRow("no") << 184756 << int(Answer::No)
                        << "Colonne elaborate  184756\rUscire dallo sviluppo?" << false;
    QTest::newRow("nothing yet") << 0 << int(Answer::Yes)
                                 << "Colonne elaborate  0\rUscire dallo sviluppo?" << true;
}

void TestFrmCalcolo::cancelAsksWithTheProcessedCount() {
    QFETCH(int, processed);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(bool, cancelled);
    test::RecordingPlatform platform;
    // After the answer under test, a second click ends the work.
    platform.answers = {Answer(answer), Answer::Yes};
    frmCalcolo dialog(platform);
    std::atomic<bool> done{false};
    dialog.start(reportingUntilCancelled(
        [processed](Progress& progress) {
            progress.setCaption("Riduzione in corso....");
            progress.processed = processed;
            progress.yield();
        },
        done));
    QTRY_COMPARE(dialog.windowTitle(), QStringLiteral("Riduzione in corso...."));
    QTRY_COMPARE(dialog.colonneElaborate(), processed);
    auto* cancelButton = dialog.findChild<QPushButton*>("cmdSvilAnnulla");
    QTest::mouseClick(cancelButton, Qt::LeftButton);
    QCOMPARE(platform.beeps, 1);
    QCOMPARE(platform.messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(platform.lastMessage().text), text);
    QCOMPARE(platform.lastMessage().title, std::string("Riduzione in corso...."));
    QCOMPARE(int(platform.lastMessage().icon), int(Icon::Question));
    QCOMPARE(int(platform.lastMessage().buttons), int(Buttons::YesNo));
    QCOMPARE(dialog.cancelRequested(), cancelled);
    if (cancelled) {
        QTRY_VERIFY(!dialog.isVisible());
        QVERIFY(done); // the work's end closes it
        return;
    }
    // No: the work goes on and the dialog stays, until a cancel is confirmed.
    QVERIFY(dialog.isVisible());
    QVERIFY(!done);
    QTest::mouseClick(cancelButton, Qt::LeftButton);
    QTRY_VERIFY(!dialog.isVisible());
    QVERIFY(done);
}

void TestFrmCalcolo::closeBoxAsksLikeCancel() {
    test::RecordingPlatform platform;
    platform.answers = {Answer::No, Answer::Yes};
    frmCalcolo dialog(platform);
    dialog.show();
    dialog.close();
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.cancelRequested());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.cancelRequested());
    QCOMPARE(platform.messages.size(), std::size_t(2));
    dialog.finish();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(platform.messages.size(), std::size_t(2));
}

void TestFrmCalcolo::progressDrivesBarCaptionAndAlarm() {
    // What the worker reports reaches the dialog's parts on the window thread.
    test::RecordingPlatform platform;
    platform.answers = {Answer::Yes};
    frmCalcolo dialog(platform);
    std::atomic<bool> done{false};
    dialog.start(reportingUntilCancelled(
        [](Progress& progress) {
            progress.setPercent(40);
            progress.setAlarm("ATTENZIONE !!! Sviluppo superiore alla capienza della memoria");
            progress.setCaption("Riduzione in corso....");
            progress.processed = 7;
            progress.yield();
        },
        done));
    QTRY_COMPARE(dialog.findChild<QProgressBar*>("pb")->value(), 40);
    QTRY_COMPARE(dialog.findChild<QLabel*>("labAllarm")->text(),
                 QStringLiteral("ATTENZIONE !!! Sviluppo superiore alla capienza della memoria"));
    QTRY_COMPARE(dialog.windowTitle(), QStringLiteral("Riduzione in corso...."));
    QTRY_COMPARE(dialog.colonneElaborate(), 7);
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdSvilAnnulla"), Qt::LeftButton);
    QTRY_VERIFY(!dialog.isVisible());
}

void TestFrmCalcolo::wholeJobIsOneForwardBarWithItsPhasesNamed() {
    Job job;
    job.start();
    QTRY_VERIFY_WITH_TIMEOUT(job.done, 120000);
    QVERIFY(job.developed);
    QVERIFY(!job.values.empty());
    QVERIFY2(std::is_sorted(job.values.begin(), job.values.end()), "the bar went back");
    QCOMPARE(job.values.back(), 100);
    QCOMPARE(job.captions, QStringList({kReducing, kOptimising}));
}

void TestFrmCalcolo::cancelAsksAtOnceWithThePhasesCount_data() {
    QTest::addColumn<QString>("phase");
    QTest::newRow("reduction") << QString(kReducing);
    QTest::newRow("optimisation") << QString(kOptimising);
}

void TestFrmCalcolo::cancelAsksAtOnceWithThePhasesCount() {
    QFETCH(QString, phase);
    const auto [developedCount, greedyCount] = developedAndGreedy();
    Job job;
    auto* cancelButton = job.dialog.findChild<QPushButton*>("cmdSvilAnnulla");
    // As the phase's caption shows, the user clicks Annulla; then the
    // question is answered Yes with the mouse.
    bool clicked = false;
    QString asked;
    QString askedTitle;
    QTimer user;
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!clicked && job.dialog.windowTitle() == phase) {
            clicked = true;
            QMetaObject::invokeMethod(
                cancelButton, [cancelButton] { QTest::mouseClick(cancelButton, Qt::LeftButton); },
                Qt::QueuedConnection);
        }
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && asked.isEmpty()) {
            asked = box->text();
            askedTitle = box->windowTitle();
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        }
    });
    user.start();
    job.start();
    QTRY_VERIFY_WITH_TIMEOUT(!asked.isEmpty(), 120000);
    QTRY_VERIFY_WITH_TIMEOUT(job.done, 120000);

    QCOMPARE(askedTitle, phase);
    const auto match =
        QRegularExpression(
            QStringLiteral("^Colonne elaborate  (\\d+)\\s+Uscire dallo sviluppo\\?$"))
            .match(asked);
    QVERIFY2(match.hasMatch(), qPrintable(asked));
    // The count of the phase at work: columns reduced so far, or the
    // columns of the cover being optimised; never the combinations developed.
    const int count = match.captured(1).toInt();
    if (phase == kReducing) {
        QVERIFY2(count < developedCount, qPrintable(asked));
    } else {
        QVERIFY2(count >= 1 && count <= greedyCount, qPrintable(asked));
    }
    // The work stopped in that phase: nothing developed, no later phase, the
    // bar short of its end.
    QVERIFY(!job.developed);
    QCOMPARE(job.state->sistema.columnCount, 0);
    QCOMPARE(job.captions.last(), phase);
    QVERIFY(job.values.empty() || job.values.back() < 100);
}

void TestFrmCalcolo::eventLoopKeepsRunningThroughAWholeJob() {
    // A timer on the window thread ticks all through a job of several
    // seconds; between two ticks the window thread may not work longer than
    // a user would notice. Its own processor time is what it spent between
    // them: a machine busy elsewhere stretches the wall clock, not that.
    constexpr qint64 kLongestBusyMs = 100;
    const auto threadMs = [] {
        timespec now{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
    };
    Job job;
    qint64 lastTick = threadMs();
    qint64 longestBusy = 0;
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = threadMs();
        longestBusy = std::max(longestBusy, now - lastTick);
        lastTick = now;
        ++ticks;
    });
    ticker.start();
    job.start();
    QTRY_VERIFY_WITH_TIMEOUT(job.done, 120000);
    ticker.stop();
    QVERIFY(job.developed);
    QVERIFY2(ticks > 10, "the job ended before it could be watched");
    QVERIFY2(
        longestBusy <= kLongestBusyMs,
        qPrintable(
            QStringLiteral("the window thread worked %1 ms between two ticks").arg(longestBusy)));
}

QTEST_MAIN(TestFrmCalcolo)
#include "test_frmCalcolo.moc"
