// The progress dialog: its cancel question and what the answers do, and a
// whole job (development, reduction, optimisation) shown on it.

#include "Development.h"
#include "QtPlatform.h"
#include "QtProgress.h"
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
#include <memory>

using namespace dvx;

class TestFrmCalcolo : public QObject {
    Q_OBJECT
private slots:
    void showsItsControls();
    void openingClearsAnEarlierCancel();
    void cancelAsksWithTheProcessedCount_data();
    void cancelAsksWithTheProcessedCount();
    void closeBoxAsksLikeCancel();
    void progressDrivesBarCaptionAndAlarm();
    void wholeJobIsOneForwardBarWithItsPhasesNamed();
    void cancelAsksAtOnceWithThePhasesCount_data();
    void cancelAsksAtOnceWithThePhasesCount();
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
// command working through it and the real message boxes. Every value the
// bar takes and every caption are recorded; the job starts from the event
// loop, so the test can wait for what happens while it runs.
struct Job {
    std::unique_ptr<SystemState> state = optimisedSystem();
    QtPlatform platform{QStringLiteral("Decaventrix")};
    frmCalcolo dialog{platform, state->cancel};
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
        dialog.show();
        QTimer::singleShot(0, &dialog, [this] {
            developed = runDevelopCommand(*state, platform, dialog.progress(),
                                          chosenReducer(state->condizioni, {}));
            dialog.finish();
            done = true;
        });
    }
};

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
    bool cancel = false;
    frmCalcolo dialog(platform, cancel);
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

void TestFrmCalcolo::openingClearsAnEarlierCancel() {
    // The previous run ended on a cancel; the flag is cleared when the new
    // run's dialog opens, so a cancel confirmed right after still counts.
    test::RecordingPlatform platform;
    platform.answers.push_back(Answer::Yes);
    bool cancel = true;
    frmCalcolo dialog(platform, cancel);
    QVERIFY(!cancel);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdSvilAnnulla"), Qt::LeftButton);
    QVERIFY(cancel);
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
    platform.answers.push_back(Answer(answer));
    bool cancel = false;
    frmCalcolo dialog(platform, cancel);
    dialog.show();
    dialog.progress().setCaption("Riduzione in corso....");
    dialog.progress().processed = processed;
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdSvilAnnulla"), Qt::LeftButton);
    QCOMPARE(platform.beeps, 1);
    QCOMPARE(platform.messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(platform.lastMessage().text), text);
    QCOMPARE(platform.lastMessage().title, std::string("Riduzione in corso...."));
    QCOMPARE(int(platform.lastMessage().icon), int(Icon::Question));
    QCOMPARE(int(platform.lastMessage().buttons), int(Buttons::YesNo));
    QCOMPARE(cancel, cancelled);
    QVERIFY(dialog.isVisible()); // the running work closes it, not the answer
}

void TestFrmCalcolo::closeBoxAsksLikeCancel() {
    test::RecordingPlatform platform;
    platform.answers = {Answer::No, Answer::Yes};
    bool cancel = false;
    frmCalcolo dialog(platform, cancel);
    dialog.show();
    dialog.close();
    QVERIFY(dialog.isVisible());
    QVERIFY(!cancel);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(cancel);
    QCOMPARE(platform.messages.size(), std::size_t(2));
    dialog.finish();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(platform.messages.size(), std::size_t(2));
}

void TestFrmCalcolo::progressDrivesBarCaptionAndAlarm() {
    test::RecordingPlatform platform;
    bool cancel = false;
    frmCalcolo dialog(platform, cancel);
    auto& progress = dialog.progress();
    progress.setPercent(40);
    QCOMPARE(dialog.findChild<QProgressBar*>("pb")->value(), 40);
    progress.setAlarm("ATTENZIONE !!! Sviluppo superiore alla capienza della memoria");
    QCOMPARE(dialog.findChild<QLabel*>("labAllarm")->text(),
             QStringLiteral("ATTENZIONE !!! Sviluppo superiore alla capienza della memoria"));
    progress.setCaption("Riduzione in corso....");
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Riduzione in corso...."));
    progress.processed = 7;
    QCOMPARE(dialog.colonneElaborate(), 7);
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
    // As the phase's caption shows, the user clicks Annulla; the click waits
    // in the queue for the work to let events run. Then the question is
    // answered Yes with the mouse.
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

QTEST_MAIN(TestFrmCalcolo)
#include "test_frmCalcolo.moc"
