// The new-version window and the about box: their texts, their links, the
// announcement at start-up, and the system-information tool.

#include "AboutBox.h"
#include "ModalAnswers.h"
#include "QtPlatform.h"
#include "RecordingPlatform.h"
#include "ScopedVariable.h"
#include "ScratchFolder.h"
#include "VersionWindows.h"
#include "frmAbout.h"
#include "frmNewVersion.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

using namespace dvx;

namespace {

// Finds the QLabel by object name anywhere among the window's descendants, because findChild
// searches recursively, and returns its current text. Callers pass only names that the window
// under test defines.
QString labelText(QWidget& window, const char* name) {
    return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// Saves a PNG of the window's rendering into the folder named by DVX_SCREENSHOTS, using the given
// name plus ".png". For example, folder /tmp/shots and name frmAbout give /tmp/shots/frmAbout.png.
// When the variable is unset or empty, nothing is grabbed, so ordinary runs write no files.
void screenshot(QWidget& window, const QString& name) {
    const auto folder = qEnvironmentVariable("DVX_SCREENSHOTS");
    if (!folder.isEmpty()) {
        window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

} // namespace

// Qt Test runs each private slot as a separate test function, in declaration order, under the
// application object that QTEST_MAIN creates.
class TestVersionWindows : public QObject {
    Q_OBJECT
private slots:
    void newVersionShowsBothVersionsAndTheLink();
    void linkOpensThePageAndCloses();
    void linkWithoutABrowserGivesTheAddressAndStays();
    void announcementShowsOnlyForAnOffer();
    void aboutShowsTitleVersionEdition();
    void sysInfoWithoutAToolSaysSo();
    void sysInfoStartsTheToolFoundOnThePath();
};

// The window is built directly from an offer and a page address. The versions must reach both the
// properties and the labels exactly as given, for example 1.10.0 unchanged.
void TestVersionWindows::newVersionShowsBothVersionsAndTheLink() {
    test::RecordingPlatform platform;
    frmNewVersion window(platform, NewVersionOffer{"1.0.0", "1.10.0"},
                         QStringLiteral("http://127.0.0.1:1/decavx/"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Nuova Versione Disponibile!!"));
    QCOMPARE(window.property("localVersion").toString(), QStringLiteral("1.0.0"));
    QCOMPARE(window.property("remoteVersion").toString(), QStringLiteral("1.10.0"));
    // The offer is the window's for good: the properties cannot be set.
    QVERIFY(!window.setProperty("remoteVersion", QStringLiteral("9.9.9")));
    // setProperty returning false on a QObject means the property is declared but has no setter. A
    // dynamic property would have been accepted.
    window.show();
    QCOMPARE(labelText(window, "lbLocalVersion"), QStringLiteral("1.0.0"));
    QCOMPARE(labelText(window, "lbRemoteVersion"), QStringLiteral("1.10.0"));
    auto* url = window.findChild<QLabel*>(QStringLiteral("lbURL"));
    // Only containment is checked, so the label may wrap the address in other text, such as link
    // markup.
    QVERIFY(url->text().contains(QStringLiteral("http://127.0.0.1:1/decavx/")));
    QCOMPARE(url->toolTip(), QStringLiteral("Click per aprire la pagina"));
    // Every label's text is gathered so that the two captions are found whatever their object
    // names are.
    QStringList texts;
    for (auto* label : window.findChildren<QLabel*>()) {
        texts << label->text();
    }
    QVERIFY(texts.contains(QStringLiteral("Versione Locale")));
    QVERIFY(texts.contains(QStringLiteral("Versione sul Server")));
    screenshot(window, QStringLiteral("frmNewVersion"));
}

// Emitting linkActivated drives the same slot that a click on the link would. The platform must
// have been asked to open exactly that one address, and the window must be hidden afterwards.
void TestVersionWindows::linkOpensThePageAndCloses() {
    test::RecordingPlatform platform;
    frmNewVersion window(platform, NewVersionOffer{"1.2.3", "1.3"},
                         QStringLiteral("https://example.org/decavx/"));
    window.show();
    QVERIFY(window.isVisible());
    auto* url = window.findChild<QLabel*>(QStringLiteral("lbURL"));
    emit url->linkActivated(QStringLiteral("https://example.org/decavx/"));
    QCOMPARE(platform.opened, std::vector<std::string>{"https://example.org/decavx/"});
    QVERIFY(!window.isVisible());
}

// The real platform where nothing opens an address (the offscreen desktop of
// the tests has no such service; on a real one the path holds no browser):
// one message with the address, and the window stays, since closing it would
// end the program.
void TestVersionWindows::linkWithoutABrowserGivesTheAddressAndStays() {
    // PATH points at an empty scratch folder, and BROWSER and DEFAULT_BROWSER are unset, so the
    // real platform has no program to open the address with.
    test::ScratchFolder emptyPath;
    const test::ScopedVariable path("PATH", emptyPath.folder());
    const test::ScopedVariable browser("BROWSER", std::nullopt);
    const test::ScopedVariable defaultBrowser("DEFAULT_BROWSER", std::nullopt);
    QtPlatform platform("Decaventrix");
    frmNewVersion window(platform, NewVersionOffer{"1.2.3", "1.3"},
                         QStringLiteral("https://example.org/decavx/"));
    window.show();
    // The answer is queued before the signal is emitted, because the message appears while the
    // emit is still running. The only button it presses is OK.
    test::ModalAnswers answers({test::press(QStringLiteral("OK"))});
    emit window.findChild<QLabel*>(QStringLiteral("lbURL"))
        ->linkActivated(QStringLiteral("https://example.org/decavx/"));
    // On failure, QVERIFY2 prints whatever problem ModalAnswers recorded, such as a message it had
    // no answer for.
    QVERIFY2(answers.allAnswered() && answers.problem().isEmpty(), qPrintable(answers.problem()));
    QCOMPARE(answers.seen().size(), std::size_t{1});
    QCOMPARE(answers.seen().front().title, QStringLiteral("A T T E N Z I O N E"));
    QCOMPARE(answers.seen().front().text,
             QStringLiteral("Impossibile aprire il browser.\nAprire questo indirizzo:\n"
                            "https://example.org/decavx/"));
    QVERIFY(window.isVisible());
}

// With no offer, nothing is shown and the call returns false. With an offer, the window runs
// modally, so a zero-delay timer queued beforehand inspects it from inside that modal loop and
// closes it, which lets announceNewVersion return true.
void TestVersionWindows::announcementShowsOnlyForAnOffer() {
    test::RecordingPlatform platform;
    QVERIFY(!announceNewVersion(std::nullopt, platform, "http://127.0.0.1:1"));

    QString shownLocal;
    QString shownRemote;
    QString shownTitle;
    bool fired = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<frmNewVersion*>(QApplication::activeModalWidget());
        QVERIFY(window != nullptr);
        fired = true;
        shownTitle = window->windowTitle();
        shownLocal = labelText(*window, "lbLocalVersion");
        shownRemote = labelText(*window, "lbRemoteVersion");
        window->close();
    });
    QVERIFY(announceNewVersion(NewVersionOffer{"1.2.3", "1.10.0"}, platform, "http://127.0.0.1:1"));
    // fired can only be true if the timer ran while the new-version window was the active modal
    // widget.
    QVERIFY(fired);
    QCOMPARE(shownTitle, QStringLiteral("Nuova Versione Disponibile!!"));
    QCOMPARE(shownLocal, QStringLiteral("1.2.3"));
    QCOMPARE(shownRemote, QStringLiteral("1.10.0"));
}

// The last constructor argument is the search path for the system-information tool, as the two
// tests below show. It is empty here because that button is never clicked.
void TestVersionWindows::aboutShowsTitleVersionEdition() {
    test::RecordingPlatform platform;
    frmAbout about(platform, aboutTexts("Decaventrix", "1.0.0", "Freeware", "https://example.org"),
                   "");
    QCOMPARE(about.windowTitle(), QStringLiteral("Informazioni su Decaventrix"));
    QCOMPARE(labelText(about, "lblTitle"), QStringLiteral("Decaventrix"));
    QCOMPARE(labelText(about, "lblVersion"), QStringLiteral("Versione 1.0.0"));
    QCOMPARE(labelText(about, "lblDescription"), QStringLiteral("Versione Freeware"));
    // The address is given without a trailing slash, but it is shown, and below opened, with one.
    QVERIFY(labelText(about, "lbURL").contains(QStringLiteral("https://example.org/")));
    // An empty link string still opens the box's own address, so the slot does not use the link
    // argument.
    emit about.findChild<QLabel*>(QStringLiteral("lbURL"))->linkActivated({});
    QCOMPARE(platform.opened, std::vector<std::string>{"https://example.org/"});
    about.show();
    screenshot(about, QStringLiteral("frmAbout"));
    about.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    QVERIFY(!about.isVisible());
}

// An empty scratch folder as the search path means no tool is found. The platform receives exactly
// one message, with an empty title and no icon.
void TestVersionWindows::sysInfoWithoutAToolSaysSo() {
    test::RecordingPlatform platform;
    test::ScratchFolder empty;
    frmAbout about(platform, aboutTexts("Decaventrix", "1.0.0", "Freeware", "x"), empty.folder());
    about.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->click();
    QCOMPARE(platform.messages.size(), std::size_t{1});
    QCOMPARE(platform.lastMessage().text,
             std::string("Le informazioni sul sistema non sono disponibili in questa fase"));
    QCOMPARE(platform.lastMessage().title, std::string());
    QCOMPARE(platform.lastMessage().icon, Icon::None);
}

void TestVersionWindows::sysInfoStartsTheToolFoundOnThePath() {
    test::RecordingPlatform platform;
    test::ScratchFolder bin;
    // A stand-in for the desktop's tool that leaves a mark when it runs.
    const auto mark = bin.file("started");
    // The script writes its arguments into the mark file inside the same scratch folder.
    const auto tool = bin.write("hardinfo", "#!/bin/sh\necho \"$@\" > '" + mark + "'\n");
    ::chmod(tool.c_str(), 0755);
    // The missing folder listed first shows that the colon-separated entries are walked until the
    // tool turns up. Because the tool runs as a separate process, the mark is polled for up to ten
    // seconds.
    StartSysInfo(platform, "/nonexistent:" + bin.folder());
    QVERIFY(platform.messages.empty());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QString::fromStdString(mark)), 10000);

    // A tool that cannot start is as good as none.
    StartSysInfo(platform, bin.folder(), [](const SystemInfoTool&) { return false; });
    QCOMPARE(platform.messages.size(), std::size_t{1});
}

// QTEST_MAIN supplies main(), creating the application object that the widgets need before the
// test slots run.
QTEST_MAIN(TestVersionWindows)
#include "test_version_windows.moc"
