// The archive window: its list of draws, taking a draw as the winning
// column, and the update through the window against a web server of the
// test's own (good reply, fault, cancel, closing while busy).

#include "AppState.h"
#include "ArchiveFile.h"
#include "ArchiveFixtures.h"
#include "DownloadReader.h"
#include "ModalAnswers.h"
#include "ModelessWindows.h"
#include "QtPlatform.h"
#include "RecordingPlatform.h"
#include "ScratchFolder.h"
#include "ServerAddress.h"
#include "TestServer.h"
#include "WindowContext.h"
#include "frmUpdate.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace dvx;
using namespace std::chrono_literals;
using test::archiveOf;
using test::draw;

namespace {

// The leading space belongs to the caption; the window title and box titles are compared with it
// exactly.
const std::string kCaption = " Archivio Estrazioni - Decaventrix";
// The header line is followed by three draws. Each has ten numbers, the numerone and the concorso,
// with the lines ending in CR LF. Concorso 70003 is last and is listed first.
const std::string kReply = "Data|Ora|Numeri|Numerone|Concorso\r\n"
                           "10/12/2026|12:00|1|2|3|4|5|6|7|8|9|10|5|70001\r\n"
                           "10/12/2026|13:00|20|19|18|17|16|15|14|13|12|11|20|70002\r\n"
                           "10/12/2026|14:00|1|3|5|7|9|11|13|15|17|19|1|70003\r\n";

// Each route sits under its own prefix. Any other prefix, such as /missing, has no route, so the
// server answers not found; the failed-download test relies on this.
void routes(httplib::Server& server, test::TestServer& self) {
    const std::string archive(kArchivePath);
    server.Get("/good" + archive, [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kReply, "text/plain");
    });
    // A reply of one draw, fewer than the two the fixture's archive holds.
    server.Get("/fewer" + archive, [](const httplib::Request&, httplib::Response& res) {
        res.set_content("10/12/2026|12:00|1|2|3|4|5|6|7|8|9|10|5|70001\r\n", "text/plain");
    });
    // The reply is held back for up to 60 seconds so the window can be seen busy. The tests
    // release the server once the update has ended.
    server.Get("/stall" + archive, [&self](const httplib::Request&, httplib::Response& res) {
        self.holdBack(60s);
        res.set_content(kReply, "text/plain");
    });
}

// A modeless window that counts the times it was asked to show the state
// again, as the single check does.
class Watcher final : public QWidget {
    Q_OBJECT
public:
    // Counts calls to refreshFromState, which is the slot the update window uses to ask a modeless
    // window to show the state again.
    int refreshed = 0;
public slots:
    void refreshFromState() { ++refreshed; }
};

// The program's state with an archive of two draws, and the window over it;
// its messages are recorded, or shown in real boxes.
struct Fixture {
    test::ScratchFolder scratch;
    test::RecordingPlatform platform;
    // Real message boxes are used only by Fixture(true), where ModalAnswers answers them as a
    // person would.
    QtPlatform realBoxes{QStringLiteral("Decaventrix")};
    AppState app;
    ModelessWindows modeless;
    QWidget mainWindow;
    WindowContext context;
    Watcher* spoglio = nullptr;

    // The platform is chosen at construction: the recording one by default, or the real boxes. The
    // last argument is an empty callback.
    explicit Fixture(bool showRealBoxes = false)
        : context{app, showRealBoxes ? static_cast<Platform&>(realBoxes) : platform, &mainWindow,
                  modeless, [] {}} {
        app.programFolder = scratch.folder();
        std::filesystem::create_directories(scratch.file("archivio"));
        // There are two draws, concorso 7 and 8. Draw 7's numbers are unsorted, so its messages
        // show whether the window sorts them.
        app.archivio = archiveOf({
            draw("09/12/2026", "22:00", 7, {1, 3, 20, 4, 5, 6, 7, 8, 9, 10}, 5),
            draw("10/12/2026", "23:00", 8, {11, 12, 13, 14, 15, 16, 17, 18, 19, 2}, 20),
        });
        // The archive is written to disk so that tests can compare the file's bytes before and
        // after an update.
        SaveDVXArchive(archivePath(app.programFolder), app.archivio, platform);
        // The Watcher is opened under the name frmSpoglio, so the test can count how often the
        // update asks that window to refresh.
        spoglio =
            modeless.openOrRaise<Watcher>(QStringLiteral("frmSpoglio"), [] { return new Watcher; });
    }
    // All modeless windows, the Watcher included, are closed before the members they refer to are
    // destroyed.
    ~Fixture() { modeless.closeAll(); }
};

template <class T> T* child(QWidget& window, const char* name) {
    auto* found = window.findChild<T*>(QString::fromLatin1(name));
    // A missing control stops the test at once instead of letting it dereference a null pointer.
    if (found == nullptr) {
        qFatal("no control %s", name);
    }
    return found;
}

void screenshot(QWidget& window, const QString& name) {
    const auto folder = qEnvironmentVariable("DVX_SCREENSHOTS");
    // Screenshots are saved only when DVX_SCREENSHOTS names a folder; otherwise this does nothing.
    if (!folder.isEmpty()) {
        window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

// Lets the event loop run until the window's update ends.
UpdateOutcome waitForUpdate(frmUpdate& window, QSignalSpy& finished) {
    // The signal may already have come before this call, so the spy is checked first. Otherwise it
    // waits up to 20 seconds. The outcome is the first argument of the earliest emission.
    if (finished.isEmpty() && !finished.wait(20000)) {
        qFatal("the update never ended");
    }
    Q_UNUSED(window);
    return finished.takeFirst().at(0).value<UpdateOutcome>();
}

} // namespace

class TestFrmUpdate : public QObject {
    Q_OBJECT
private slots:
    // The outcome type is registered so that QSignalSpy can record the signal's argument and
    // convert it back.
    void initTestCase() { qRegisterMetaType<UpdateOutcome>("dvx::UpdateOutcome"); }
    void listsTheDrawsLastFirst();
    void emptyArchiveKeepsTheInitialTexts();
    void doubleClickTakesTheDrawAsWinningColumn();
    void enterDoesWhatDoubleClickDoes();
    void goodReplyReplacesListFileAndStatistics();
    void failedDownloadChangesNothingButTheStatistics();
    void cancelStopsTheUpdateAndTheWindowStaysResponsive();
    void closingWhileBusyIsRefused();
    void fewerDrawsReplaceTheArchiveOnlyOnYes_data();
    void fewerDrawsReplaceTheArchiveOnlyOnYes();
};

void TestFrmUpdate::listsTheDrawsLastFirst() {
    Fixture f;
    frmUpdate window(f.context);
    QCOMPARE(window.windowTitle(), QString::fromStdString(kCaption));
    auto* lst = child<QListWidget>(window, "lst");
    QCOMPARE(lst->count(), 2);
    // Draw 8 is on top. Its concorso is padded to five digits, and its numbers are sorted and
    // shown with two digits, so 2 becomes "02" ahead of 11. The numerone 20 comes last.
    QCOMPARE(lst->item(0)->text(),
             QStringLiteral("  00008     |   10/12/2026   |   23:00   |   02   11   12   13   "
                            "14   15   16   17   18   19   |   20"));
    QCOMPARE(lst->currentRow(), 0);
    QCOMPARE(lst->toolTip(), QStringLiteral("Doppio Click x Colonna di Spoglio"));
    // The last-draw label repeats the text of the first row.
    QCOMPARE(child<QLabel>(window, "lbLast")->text(), lst->item(0)->text());
    QCOMPARE(child<QLabel>(window, "lbTotale")->text(), QStringLiteral("2"));
    QStringList labels;
    // The texts of all labels are gathered, and each fixed caption must appear among them.
    for (auto* label : window.findChildren<QLabel*>()) {
        labels << label->text();
    }
    for (const char* text :
         {"Concorso", "Data", "Ora", "Colonna Vincente", "Numerone", " Estrazioni Totali"}) {
        QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
    }
    QCOMPARE(window.findChild<QGroupBox*>()->title(), QStringLiteral("Ultima Estrazione"));
    auto* update = child<QPushButton>(window, "cmdUpdate");
    // The ampersand marks the button's shortcut, so it is removed before comparing.
    QCOMPARE(update->text().remove(QLatin1Char('&')), QStringLiteral("Aggiorna"));
    QCOMPARE(update->toolTip(), QStringLiteral("Click per iniziare l'aggiornamento"));
    QCOMPARE(child<QPushButton>(window, "cmdStatistiche")->toolTip(),
             QStringLiteral("Click per visualizzare le statistiche"));
    window.show();
    screenshot(window, QStringLiteral("frmUpdate"));
}

void TestFrmUpdate::emptyArchiveKeepsTheInitialTexts() {
    Fixture f;
    // The archive is emptied only in memory, after the fixture wrote its file. The window builds
    // from memory and keeps its placeholder texts.
    f.app.archivio = Archivio{};
    frmUpdate window(f.context);
    QCOMPARE(child<QListWidget>(window, "lst")->count(), 0);
    QCOMPARE(child<QLabel>(window, "lbLast")->text(), QStringLiteral("ultima estrazione"));
    QCOMPARE(child<QLabel>(window, "lbTotale")->text(), QStringLiteral("00000000"));
    // A double click with no draws shows nothing and leaves the winning column empty.
    window.lst_DblClick(); // nothing to take
    QVERIFY(f.platform.messages.empty());
    QCOMPARE(f.app.winning, WinningColumn{});
}

void TestFrmUpdate::doubleClickTakesTheDrawAsWinningColumn() {
    Fixture f;
    frmUpdate window(f.context);
    window.show();
    auto* lst = child<QListWidget>(window, "lst");
    // Row 1 is draw 7, the older one.
    lst->setCurrentRow(1); // the older draw
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto rect = lst->visualItemRect(lst->item(1));
    // A double click is a press and release, then a second press.
    QTest::mouseClick(lst->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(lst->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    const auto& shown = f.platform.lastMessage();
    // The message lists draw 7's numbers sorted with two digits, then its date and time, separated
    // by CR LF.
    QCOMPARE(QString::fromStdString(shown.text),
             QStringLiteral("La Colonna \r\n01 03 04 05 06 07 08 09 10 20\r\ndel 09/12/2026 alle "
                            "ore 22:00\r\nè stata impostata come nuova colonna di Spoglio"));
    QCOMPARE(shown.title, kCaption);
    QCOMPARE(shown.icon, Icon::Information);
    // The winning column is the ten sorted numbers followed by the numerone 5.
    const WinningColumn expected{{1, 3, 4, 5, 6, 7, 8, 9, 10, 20, 5}};
    QCOMPARE(f.app.winning, expected);
    // Taking a column refreshes the frmSpoglio window once.
    QCOMPARE(f.spoglio->refreshed, 1);
    QCOMPARE(lst->currentRow(), 1); // the list keeps the user's place
}

void TestFrmUpdate::enterDoesWhatDoubleClickDoes() {
    Fixture f;
    frmUpdate window(f.context);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* lst = child<QListWidget>(window, "lst");
    lst->setFocus();
    // Return on the focused list takes row 0, which is draw 8, so the numerone becomes 20.
    QTest::keyClick(lst, Qt::Key_Return);
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    QCOMPARE(f.app.winning.at(kNumeronePosition), 20);
}

void TestFrmUpdate::goodReplyReplacesListFileAndStatistics() {
    Fixture f;
    test::TestServer server(routes);
    frmUpdate window(f.context);
    window.setUpdateUrl(serverUrl(server.base() + "/good", kArchivePath));
    window.show();
    QSignalSpy finished(&window, &frmUpdate::updateFinished);
    child<QPushButton>(window, "cmdUpdate")->click();
    // While busy, the update button is disabled, cancel is shown, and the list gives way to the
    // processing label.
    QVERIFY(window.busy());
    QVERIFY(!child<QPushButton>(window, "cmdUpdate")->isEnabled());
    QVERIFY(child<QPushButton>(window, "cmdAnnulla")->isVisible());
    QVERIFY(!child<QListWidget>(window, "lst")->isVisible());
    QVERIFY(child<QLabel>(window, "lbElaborazione")->isVisible());
    screenshot(window, QStringLiteral("frmUpdate-busy"));
    QCOMPARE(waitForUpdate(window, finished), UpdateOutcome::Updated);

    QVERIFY(f.platform.messages.empty());
    // The expected archive is parsed from the same reply text, and both memory and disk must match
    // it.
    const auto expected = LoadArchivioTMP(kReply).archivio;
    QCOMPARE(f.app.archivio, expected);
    Archivio onDisk;
    QVERIFY(LoadArchivioDVX(archivePath(f.app.programFolder), onDisk, f.platform));
    QCOMPARE(onDisk, expected);
    auto* lst = child<QListWidget>(window, "lst");
    QVERIFY(lst->isVisible());
    QCOMPARE(lst->count(), 3);
    QVERIFY(lst->item(0)->text().startsWith(QStringLiteral("  70003")));
    QCOMPARE(child<QLabel>(window, "lbTotale")->text(), QStringLiteral("3"));
    QVERIFY(child<QPushButton>(window, "cmdUpdate")->isEnabled());
    QVERIFY(!child<QPushButton>(window, "cmdAnnulla")->isVisible());
    // The statistics follow the new archive, on disk and in memory.
    QCOMPARE(f.app.statistics.draws, 3);
    // Number 1 is drawn in 70001 and 70003 but not in 70002, so its frequency is 2.
    QCOMPARE(f.app.statistics.tables.frequenza[1], 2);
    // Each statistics row starts with the concorso, date and time, then the numbers with two
    // digits.
    QVERIFY(f.scratch.read("archivio/stat.csv").find("70003;10/12/2026;14:00;01;03") !=
            std::string::npos);
    QCOMPARE(f.spoglio->refreshed, 1);
}

void TestFrmUpdate::failedDownloadChangesNothingButTheStatistics() {
    Fixture f;
    test::TestServer server(routes);
    const auto before = f.app.archivio;
    const auto fileBefore = f.scratch.read("archivio/decaventrix.dat");
    frmUpdate window(f.context);
    // The path has no route, so the download fails. The archive, its file and the list keep their
    // two draws.
    window.setUpdateUrl(serverUrl(server.base() + "/missing", kArchivePath));
    QSignalSpy finished(&window, &frmUpdate::updateFinished);
    window.cmdUpdate_Click();
    QCOMPARE(waitForUpdate(window, finished), UpdateOutcome::DownloadFailed);
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    QCOMPARE(f.platform.lastMessage().text,
             std::string("Errore durante il download dell'aggiornamento"));
    QCOMPARE(f.platform.lastMessage().title, kCaption);
    QCOMPARE(f.platform.lastMessage().icon, Icon::Critical);
    QCOMPARE(f.app.archivio, before);
    QCOMPARE(f.scratch.read("archivio/decaventrix.dat"), fileBefore);
    QCOMPARE(child<QListWidget>(window, "lst")->count(), 2);
    QCOMPARE(f.app.statistics.draws, 2);
    QVERIFY(!window.busy());
}

void TestFrmUpdate::cancelStopsTheUpdateAndTheWindowStaysResponsive() {
    Fixture f;
    test::TestServer server(routes);
    const auto before = f.app.archivio;
    frmUpdate window(f.context);
    window.setUpdateUrl(serverUrl(server.base() + "/stall", kArchivePath));
    window.show();
    QSignalSpy finished(&window, &frmUpdate::updateFinished);
    window.cmdUpdate_Click();
    // While the server keeps quiet the window still answers: a resize is
    // laid out and painted.
    QTRY_VERIFY(server.heldBack() > 0);
    window.resize(window.width() + 40, window.height());
    bool answered = false;
    // A zero-delay timer fires only if the event loop runs, which shows the loop is not blocked by
    // the download.
    QTimer::singleShot(0, &window, [&answered] { answered = true; });
    QTRY_VERIFY(answered);
    QVERIFY(finished.isEmpty());
    // Escape cancels the update rather than closing the window, which stays visible.
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(waitForUpdate(window, finished), UpdateOutcome::Cancelled);
    // The server is released only after the window has given up, so its thread can finish and shut
    // down.
    server.release();
    QVERIFY(f.platform.messages.empty());
    QCOMPARE(f.app.archivio, before);
    QVERIFY(!window.busy());
    QVERIFY(window.isVisible());
    QCOMPARE(child<QListWidget>(window, "lst")->count(), 2);
}

void TestFrmUpdate::closingWhileBusyIsRefused() {
    Fixture f;
    test::TestServer server(routes);
    frmUpdate window(f.context);
    window.setUpdateUrl(serverUrl(server.base() + "/stall", kArchivePath));
    window.show();
    QSignalSpy finished(&window, &frmUpdate::updateFinished);
    window.cmdUpdate_Click();
    // Closing is refused while busy, with an information box asking the user to wait.
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    QCOMPARE(f.platform.lastMessage().text,
             std::string("Aggiornamento Archivio in corso...attendere"));
    QCOMPARE(f.platform.lastMessage().title, kCaption);
    QCOMPARE(f.platform.lastMessage().icon, Icon::Information);
    // Cancelling and waiting for the end is needed before close is accepted.
    child<QPushButton>(window, "cmdAnnulla")->click();
    waitForUpdate(window, finished);
    server.release();
    QVERIFY(window.close());
}

void TestFrmUpdate::fewerDrawsReplaceTheArchiveOnlyOnYes_data() {
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<bool>("replaced");
    // The ending is stored as an int for the data column. Return, Escape, the close box and No all
    // keep the archive; only Yes replaces it.
    QTest::newRow("Return") << int(test::Ending::Return) << QString() << false;
    QTest::newRow("Escape") << int(test::Ending::Escape) << QString() << false;
    QTest::newRow("close box") << int(test::Ending::CloseBox) << QString() << false;
    QTest::newRow("No") << int(test::Ending::Press) << QStringLiteral("&No") << false;
    QTest::newRow("Yes") << int(test::Ending::Press) << QStringLiteral("&Sì") << true;
}

// The real question, answered as a person would: only a Yes lets a reply of
// one draw replace the two the archive holds.
void TestFrmUpdate::fewerDrawsReplaceTheArchiveOnlyOnYes() {
    QFETCH(int, ending);
    QFETCH(QString, pressed);
    QFETCH(bool, replaced);
    // Real boxes are used so that ModalAnswers can answer an actual modal question.
    Fixture f(true);
    test::TestServer server(routes);
    const auto before = f.app.archivio;
    const auto fileBefore = f.scratch.read("archivio/decaventrix.dat");
    frmUpdate window(f.context);
    window.setUpdateUrl(serverUrl(server.base() + "/fewer", kArchivePath));
    window.show();
    QSignalSpy finished(&window, &frmUpdate::updateFinished);
    // The answers are set up before the click because the question appears while the update runs.
    test::ModalAnswers answers({{test::Ending(ending), pressed}});
    window.cmdUpdate_Click();
    const auto outcome = waitForUpdate(window, finished);
    // Every prepared answer must be used, with no problem recorded; otherwise the problem is
    // printed.
    QVERIFY2(answers.allAnswered() && answers.problem().isEmpty(), qPrintable(answers.problem()));
    QCOMPARE(answers.seen().front().title, QString::fromStdString(kCaption));
    QVERIFY(answers.seen().front().text.startsWith(
        QStringLiteral("Il file scaricato contiene 1 estrazioni, meno delle 2")));
    if (replaced) {
        QCOMPARE(outcome, UpdateOutcome::Updated);
        QCOMPARE(f.app.archivio.drawCount(), 1);
        // On Yes, both memory and the file hold the single downloaded draw.
        QVERIFY(f.scratch.read("archivio/decaventrix.dat") != fileBefore);
    } else {
        QCOMPARE(outcome, UpdateOutcome::Kept);
        QCOMPARE(f.app.archivio, before);
        // Any other ending leaves the file byte for byte as it was.
        QCOMPARE(f.scratch.read("archivio/decaventrix.dat"), fileBefore);
    }
}

QTEST_MAIN(TestFrmUpdate)
#include "test_frmUpdate.moc"
