// The guided calibration from the calibration window: it prints the test
// slip with the window's values, shows the new values once the eight
// measurements are typed, refuses what cannot be, and fills the window's
// fields only when applied (the save stays the window's own button).

#include "GuidedCalibrationDialog.h"
#include "ModalAnswers.h"
#include "PrintWindowTools.h"
#include "QtPlatform.h"
#include "frmTaratura.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <variant>

using namespace dvx;
using test::child;
using test::PrintFixture;

namespace {

// Clicks "Taratura guidata..." and hands its dialog, once up, to act;
// whatever act leaves open is cancelled, so a failed check cannot leave the
// test waiting on the dialog. True when the dialog came up modal.
bool withGuidedDialog(frmTaratura& w, const std::function<void(GuidedCalibrationDialog&)>& act) {
    bool seen = false;
    QTimer::singleShot(0, &w, [&] {
        auto* dialog = w.findChild<GuidedCalibrationDialog*>();
        if (dialog == nullptr) {
            if (auto* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
            return;
        }
        seen = dialog->isVisible() && dialog->isModal();
        act(*dialog);
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    child<QPushButton>(w, "cmdGuidata")->click();
    return seen;
}

const char* const kFieldNames[] = {"firstMarkX", "firstMarkY", "firstBoxX", "firstBoxY",
                                   "farMarkX",   "farMarkY",   "farBoxX",   "farBoxY"};

// Measured on a slip printed with Left 20, Top 60, Xdist 5, Ydist 6: the
// marks' centres at 21, 61 and 86, 133, their boxes' at 23, 60 and 87.3, 139.
const double kMeasured[] = {21, 61, 23, 60, 86, 133, 87.3, 139};

// The first value typed key by key, as a user does; the others set.
void typeMeasurements(GuidedCalibrationDialog& d, const double (&values)[8]) {
    auto* first = child<QDoubleSpinBox>(d, kFieldNames[0]);
    first->setFocus();
    first->selectAll();
    QTest::keyClicks(first, QString::number(values[0]));
    QCOMPARE(first->value(), values[0]);
    for (int i = 1; i < 8; ++i) {
        child<QDoubleSpinBox>(d, kFieldNames[i])->setValue(values[i]);
    }
}

QString resultText(GuidedCalibrationDialog& d) {
    return child<QLabel>(d, "result")->text();
}

QStringList shownValues(frmTaratura& w) {
    QStringList shown;
    for (const char* name : {"labLeft", "labTop", "labX", "labY"}) {
        shown << child<QLineEdit>(w, name)->text();
    }
    for (const char* name : {"vsLeft", "VsTop", "VsX", "VsY"}) {
        shown << QString::number(child<QScrollBar>(w, name)->value());
    }
    return shown;
}

} // namespace

class TestGuidedCalibration : public QObject {
    Q_OBJECT
private slots:
    void printsTheTestSlipWithTheWindowsValues();
    void typedMeasurementsGiveValuesThatApplyOrNot_data();
    void typedMeasurementsGiveValuesThatApplyOrNot();
    void measurementsOffTheSlipCannotBeApplied();
    void closingWithAppliedValuesAsksFirst_data();
    void closingWithAppliedValuesAsksFirst();
};

void TestGuidedCalibration::printsTheTestSlipWithTheWindowsValues() {
    PrintFixture f;
    auto stored = startingCalibration();
    stored.printer = "Cantina";
    f.storeCalibration(stored);
    frmTaratura w(*f.app, f.platform, f.printer);
    child<QScrollBar>(w, "VsTop")->setValue(6250); // unsaved: the slip shows it
    const bool seen = withGuidedDialog(w, [&](GuidedCalibrationDialog& d) {
        QVERIFY(d.windowTitle() == QString("Taratura guidata"));
        QCOMPARE(resultText(d), QString("Scrivere le otto misure."));
        QVERIFY(!child<QPushButton>(d, "apply")->isEnabled());
        child<QPushButton>(d, "printTestSlip")->click();
    });
    QVERIFY(seen);
    QCOMPARE(f.printer.jobs.size(), std::size_t{1});
    const auto& job = f.printer.jobs.front();
    QCOMPARE(job.target, std::string("Cantina"));
    QCOMPARE(job.document.title, std::string("Test Taratura"));
    const auto page = job.document.page(0);
    const auto firstMark = std::find_if(page.items.begin(), page.items.end(), [](const auto& item) {
        return std::holds_alternative<RectItem>(item);
    });
    QVERIFY(firstMark != page.items.end());
    QCOMPARE(std::get<RectItem>(*firstMark).x, 20.0);
    QCOMPARE(std::get<RectItem>(*firstMark).y, 62.5);
}

void TestGuidedCalibration::typedMeasurementsGiveValuesThatApplyOrNot_data() {
    QTest::addColumn<bool>("apply");
    QTest::addColumn<QStringList>("shownAfter");
    QTest::newRow("applied") << true << QStringList{"22",   "59",   "4.95", "6.58",
                                                    "2200", "5900", "495",  "658"};
    QTest::newRow("cancelled") << false
                               << QStringList{"20", "60", "5", "6", "2000", "6000", "500", "600"};
}

void TestGuidedCalibration::typedMeasurementsGiveValuesThatApplyOrNot() {
    QFETCH(bool, apply);
    QFETCH(QStringList, shownAfter);
    PrintFixture f;
    f.storeCalibration(startingCalibration());
    const auto savedBytes = f.folder.read("print.cfg");
    frmTaratura w(*f.app, f.platform, f.printer);
    const bool seen = withGuidedDialog(w, [&](GuidedCalibrationDialog& d) {
        typeMeasurements(d, kMeasured);
        // 20 + (23 - 21) and 60 + (60 - 61); (87.3 - 23) / 13 and (139 - 60) / 12.
        QCOMPARE(resultText(d), QString("Nuovi valori:\n"
                                        "Numero 5  X: 20 \u2192 22  Y: 60 \u2192 59\n"
                                        "Distanza tra Numeri  X: 5 \u2192 4.95  Y: 6 \u2192 6.58"));
        auto* button = child<QPushButton>(d, apply ? "apply" : "cancel");
        QVERIFY(button->isEnabled());
        button->click();
    });
    QVERIFY(seen);
    QCOMPARE(shownValues(w), shownAfter);
    QCOMPARE(w.calibration().xDist, apply ? 4.95f : 5.0f);
    // Applying fills the window; only "Salva Taratura" writes the file.
    QCOMPARE(f.folder.read("print.cfg"), savedBytes);
    child<QPushButton>(w, "cmdSalva")->click();
    QCOMPARE(LeggiTaratura(f.app->programFolder).left, apply ? 22.0f : 20.0f);
    QCOMPARE(LeggiTaratura(f.app->programFolder).yDist, apply ? 6.58f : 6.0f);
}

void TestGuidedCalibration::measurementsOffTheSlipCannotBeApplied() {
    PrintFixture f;
    f.storeCalibration(startingCalibration());
    frmTaratura w(*f.app, f.platform, f.printer);
    const auto before = shownValues(w);
    const bool seen = withGuidedDialog(w, [&](GuidedCalibrationDialog& d) {
        typeMeasurements(d, kMeasured);
        auto* apply = child<QPushButton>(d, "apply");
        // The first box 0.5 mm from the slip's left edge puts Left at -0.5.
        child<QDoubleSpinBox>(d, "firstBoxX")->setValue(0.5);
        QVERIFY(resultText(d).startsWith("Taratura non valida: Left = -0.5 mm"));
        QVERIFY(!apply->isEnabled());
        QVERIFY(!d.calibration());
        // The far mark typed where the first one is: no test slip prints so.
        child<QDoubleSpinBox>(d, "firstBoxX")->setValue(23);
        child<QDoubleSpinBox>(d, "farMarkX")->setValue(21);
        QVERIFY(resultText(d).startsWith(
            "Le misure dei due segni non corrispondono alla scheda di prova"));
        QVERIFY(!apply->isEnabled());
        // A field back at 0 (shown blank) is a measurement missing.
        child<QDoubleSpinBox>(d, "farMarkX")->setValue(86);
        QVERIFY(apply->isEnabled());
        child<QDoubleSpinBox>(d, "farBoxY")->setValue(0);
        QCOMPARE(resultText(d), QString("Scrivere le otto misure."));
        QVERIFY(!apply->isEnabled());
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
    });
    QVERIFY(seen);
    QCOMPARE(shownValues(w), before);
}

void TestGuidedCalibration::closingWithAppliedValuesAsksFirst_data() {
    QTest::addColumn<bool>("applied");
    QTest::addColumn<bool>("byCloseBox"); // else Escape
    QTest::addColumn<int>("ending");      // how the question is answered
    QTest::addColumn<QString>("pressed"); //
    QTest::addColumn<bool>("closes");     // the window goes
    QTest::addColumn<float>("savedLeft"); // what "print.cfg" holds afterwards
    const auto press = int(test::Ending::Press);
    QTest::newRow("Escape, Sì saves") << true << false << press << "&Sì" << true << 22.0f;
    QTest::newRow("Escape, No drops") << true << false << press << "&No" << true << 20.0f;
    QTest::newRow("Escape, Annulla stays")
        << true << false << press << "&Annulla" << false << 20.0f;
    QTest::newRow("Escape, box escaped stays")
        << true << false << int(test::Ending::Escape) << "" << false << 20.0f;
    QTest::newRow("close box, Sì saves") << true << true << press << "&Sì" << true << 22.0f;
    QTest::newRow("close box, No drops") << true << true << press << "&No" << true << 20.0f;
    QTest::newRow("close box, box closed stays")
        << true << true << int(test::Ending::CloseBox) << "" << false << 20.0f;
    QTest::newRow("nothing applied, no question") << false << false << press << "" << true << 20.0f;
}

// The real question, answered as a person would.
void TestGuidedCalibration::closingWithAppliedValuesAsksFirst() {
    QFETCH(bool, applied);
    QFETCH(bool, byCloseBox);
    QFETCH(int, ending);
    QFETCH(QString, pressed);
    QFETCH(bool, closes);
    QFETCH(float, savedLeft);
    PrintFixture f;
    auto stored = startingCalibration();
    stored.printer = "Ufficio"; // installed: no printer warning to answer
    f.storeCalibration(stored);
    QtPlatform realBoxes(QStringLiteral("Decaventrix"));
    frmTaratura w(*f.app, realBoxes, f.printer);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (applied) {
        QVERIFY(withGuidedDialog(w, [](GuidedCalibrationDialog& d) {
            typeMeasurements(d, kMeasured);
            child<QPushButton>(d, "apply")->click();
        }));
        QCOMPARE(w.calibration().left, 22.0f);
    }
    std::vector<test::BoxStep> steps;
    if (applied) {
        steps.push_back({test::Ending(ending), pressed});
    }
    test::ModalAnswers answers(steps);
    if (byCloseBox) {
        w.close();
    } else {
        QTest::keyClick(&w, Qt::Key_Escape);
    }
    QVERIFY2(answers.allAnswered() && answers.problem().isEmpty(), qPrintable(answers.problem()));
    if (applied) {
        QCOMPARE(answers.seen().front().text,
                 QString("I valori della taratura guidata non sono stati salvati. Salvarli?"));
        QCOMPARE(answers.seen().front().title, QString("Taratura Scheda"));
    }
    QCOMPARE(w.isVisible(), !closes);
    QCOMPARE(LeggiTaratura(f.app->programFolder).left, savedLeft);
    if (!closes) {
        QCOMPARE(w.calibration().left, 22.0f); // still there to save
        w.hide();
    }
}

QTEST_MAIN(TestGuidedCalibration)
#include "test_guided_calibration.moc"
