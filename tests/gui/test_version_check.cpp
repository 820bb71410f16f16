// The start-up version check against a web server of the test's own: a
// newer version is offered, the same one is not, a reply too long to be a
// version is refused, nothing is left in the temporary folder, and a silent
// server never holds the start-up back beyond the check's deadline.

#include "QtVersionCheck.h"
#include "RecordingPlatform.h"
#include "ScopedVariable.h"
#include "ScratchFolder.h"
#include "ServerAddress.h"
#include "TestServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <filesystem>

using namespace dvx;
using namespace std::chrono_literals;

namespace {

// Each reply is served at kVersionPath under its own prefix, so a test picks the reply through the
// prefix in its base address.
void versionRoutes(httplib::Server& server, test::TestServer& self) {
    const std::string path(kVersionPath);
    // Each handler captures body by value. path and server are used only while the route is
    // registered.
    const auto reply = [&server, &path](const std::string& route, std::string body) {
        server.Get(route + path, [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "text/plain");
        });
    };
    reply("/same", "1.2.3\r\n");
    reply("/newer", "1.10.0\r\nnote di rilascio\r\n");
    reply("/short", "1.2\r\n");
    // A valid first line followed by 10 << 20, that is 10,485,760, nines: far beyond the 256 bytes
    // the message allows.
    reply("/long", "9.9.9\r\n" + std::string(10 << 20, '9'));
    // The handler holds back for up to 60 s before replying. The tests that use it call release
    // after measuring.
    server.Get("/stall" + path, [&self](const httplib::Request&, httplib::Response& res) {
        self.holdBack(60s);
        res.set_content("9.9.9\r\n", "text/plain");
    });
}

const QString kTooLong = QStringLiteral(
    "Controllo della nuova versione non eseguito: la risposta del server supera i 256 byte.");

} // namespace

class TestVersionCheck : public QObject {
    Q_OBJECT
private slots:
    void replies_data();
    void replies();
    void plantedFixedNamesAreNotWrittenThrough();
    void silentServerIsLeftAtTheDeadline();
    void aSpentDeadlineWaitsForNothing();
};

// An empty offered means no offer is expected, and an empty message means no message at all.
void TestVersionCheck::replies_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("offered"); // "" for none
    QTest::addColumn<QString>("message");
    QTest::newRow("newer") << QStringLiteral("/newer") << QStringLiteral("1.10.0")
                           << QStringLiteral("");
    QTest::newRow("same") << QStringLiteral("/same") << QStringLiteral("") << QStringLiteral("");
    QTest::newRow("missing part")
        << QStringLiteral("/short") << QStringLiteral("")
        << QStringLiteral(
               "Error 9 (Subscript out of range) in procedure NewVersion of Modulo corpo");
    QTest::newRow("ten megabytes") << QStringLiteral("/long") << QStringLiteral("") << kTooLong;
    QTest::newRow("not found") << QStringLiteral("/nothing") << QStringLiteral("")
                               << QStringLiteral("");
    // An empty route points at a closed port, so the connection is refused.
    QTest::newRow("refused") << QStringLiteral("") << QStringLiteral("") << QStringLiteral("");
}

void TestVersionCheck::replies() {
    QFETCH(QString, route);
    QFETCH(QString, offered);
    QFETCH(QString, message);
    test::TestServer server(versionRoutes);
    test::ScratchFolder temporary;
    test::ScopedVariable tmpdir("TMPDIR", temporary.folder());
    test::RecordingPlatform platform;
    const auto base = route.isEmpty() ? "http://127.0.0.1:" + std::to_string(test::closedPort())
                                      : server.base() + route.toStdString();
    // The 10 s deadline is far longer than any reply here takes, so gaveUp must stay false on
    // every row.
    QtVersionCheck check({base, "1.2.3", QDeadlineTimer(10s)});
    check.start();
    const auto offer = check.finish(platform);
    QCOMPARE(offer.has_value(), !offered.isEmpty());
    if (offer) {
        QCOMPARE(QString::fromStdString(offer->remoteVersion), offered);
        QCOMPARE(QString::fromStdString(offer->localVersion), QStringLiteral("1.2.3"));
    }
    if (message.isEmpty()) {
        QVERIFY(platform.messages.empty());
    } else {
        QCOMPARE(platform.messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(platform.lastMessage().text), message);
    }
    QVERIFY(!check.gaveUp());
    // The reply was read and its file removed, whatever it said.
    QCOMPARE(QDir(QString::fromStdString(temporary.folder()))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

// Links named like the check's files point at a user's file, and the check must neither follow nor
// remove them.
void TestVersionCheck::plantedFixedNamesAreNotWrittenThrough() {
    // Another user's links under the names a fixed-name check would use.
    test::TestServer server(versionRoutes);
    test::ScratchFolder temporary;
    test::ScratchFolder victim;
    test::ScopedVariable tmpdir("TMPDIR", temporary.folder());
    const auto target = victim.write("lavoro.dvx", "dati dell'utente");
    // Each link points at lavoro.dvx in another folder.
    for (const char* name : {"dvxlocver.txt", "decavx_download.dat"}) {
        std::filesystem::create_symlink(target, temporary.file(name));
    }
    test::RecordingPlatform platform;
    QtVersionCheck check({server.base() + "/newer", "1.2.3", QDeadlineTimer(10s)});
    check.start();
    QVERIFY(check.finish(platform).has_value());
    // The target's contents are unchanged.
    QCOMPARE(victim.read("lavoro.dvx"), std::string("dati dell'utente"));
    // Exactly two entries remain, the planted links, so the check left no file of its own and
    // removed neither link.
    QCOMPARE(QDir(QString::fromStdString(temporary.folder()))
                 .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                 .size(),
             2);
}

void TestVersionCheck::silentServerIsLeftAtTheDeadline() {
    test::TestServer server(versionRoutes);
    test::RecordingPlatform platform;
    // The deadline starts before start is called, so its 300 ms cover the whole check.
    const QDeadlineTimer deadline(300ms);
    QtVersionCheck check({server.base() + "/stall", "1.2.3", deadline});
    QElapsedTimer clock;
    clock.start();
    check.start();
    const auto offer = check.finish(platform);
    const auto waited = clock.elapsed();
    // Releasing after the measurement lets the stalled handler finish before the server is
    // destroyed.
    server.release();
    QVERIFY(!offer.has_value());
    QVERIFY(platform.messages.empty());
    // It waited for the deadline, not for the server, and went on then.
    QVERIFY(check.gaveUp());
    QVERIFY(deadline.hasExpired());
    // With 300 ms of deadline and 2500 ms of slack, any wait above 2800 ms fails. That is still
    // far below the server's 60 s.
    QVERIFY2(waited < 300 + 2500, qPrintable(QString::number(waited)));
}

void TestVersionCheck::aSpentDeadlineWaitsForNothing() {
    // The deadline counts from the program's start: when the start-up before
    // the check has used it up, the check does not wait at all.
    test::TestServer server(versionRoutes);
    test::RecordingPlatform platform;
    // A zero deadline has already expired when the check starts.
    QtVersionCheck check({server.base() + "/stall", "1.2.3", QDeadlineTimer(0ms)});
    QElapsedTimer clock;
    clock.start();
    check.start();
    const auto offer = check.finish(platform);
    const auto waited = clock.elapsed();
    server.release();
    QVERIFY(!offer.has_value());
    QVERIFY(check.gaveUp());
    // The check must give up within 2500 ms, although the server would stall for 60 s.
    QVERIFY2(waited < 2500, qPrintable(QString::number(waited)));
}

QTEST_MAIN(TestVersionCheck)
#include "test_version_check.moc"
