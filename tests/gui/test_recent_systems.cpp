// The recent systems in the File menu: kept across runs, opened as Apri
// opens a file, and dropped once their file is gone.

#include "MainWindowOverFolder.h"
#include "RecordingPlatform.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <filesystem>

using namespace dvx;

namespace {

using Fixture = test::MainWindowOverFolder<test::RecordingPlatform>;

// Text of the question asked before unsaved work is thrown away.
// anEntryOpensLikeApriAfterTheQuestion checks that it is the one message shown.
const std::string kQuestion = "Il sistema non è stato salvato. Salvarlo?";

// The visible File menu from "&Impostazioni" down, separators as "-".
QStringList fileMenuTail(const Fixture& f) {
    QStringList names;
    // Hidden actions are skipped, separators included, so recent slots not in use leave no trace.
    // With no recent systems the tail is Impostazioni, separator, uscita.
    for (auto* action : f.window->findChild<QMenu*>("menufile")->actions()) {
        if (action->isVisible()) {
            names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        }
    }
    return names.mid(names.indexOf("menuImpostazioni"));
}

// Reads the five slots menuRecente_1 to menuRecente_5, skipping missing or hidden ones. Captions
// keep their accelerator, as in "&1 primo.dvx".
QStringList recentCaptions(const Fixture& f) {
    QStringList captions;
    for (int i = 1; i <= 5; ++i) {
        auto* entry = f.window->findChild<QAction*>(QStringLiteral("menuRecente_%1").arg(i));
        if (entry != nullptr && entry->isVisible()) {
            captions << entry->text();
        }
    }
    return captions;
}

// Queues the name the scripted save dialog will return, then runs Salva come.
void saveAs(Fixture& f, const char* name) {
    f.platform.fileNames.push_back(f.folder.file(std::string("sistemi/") + name));
    f.trigger("menusalvacome");
    QVERIFY(f.saved(name));
}

QString panel1(const Fixture& f) {
    return f.window->findChild<QLabel*>("StBar_1")->text();
}

} // namespace

class TestRecentSystems : public QObject {
    Q_OBJECT
private slots:
    void savedAndOpenedSystemsOutliveTheRun();
    void anEntryOpensLikeApriAfterTheQuestion();
    void aSystemGoneLeavesTheList();
};

void TestRecentSystems::savedAndOpenedSystemsOutliveTheRun() {
    test::RecordingPlatform platform;
    Fixture f(platform);
    QCOMPARE(recentCaptions(f), QStringList{});
    QCOMPARE(fileMenuTail(f), (QStringList{"menuImpostazioni", "-", "menuuscita"}));

    f.selectNumbers(10);
    saveAs(f, "primo.dvx");
    saveAs(f, "secondo.dvx");
    // After the two saves the list runs secondo, primo; opening primo again moves it to the top.
    platform.fileNames.push_back(f.folder.file("sistemi/primo.dvx"));
    f.trigger("menuapri");
    QCOMPARE(panel1(f), QStringLiteral("primo.dvx"));
    // primo was just saved, so nothing is unsaved and no question comes.
    QVERIFY(platform.messages.empty());

    f.restart();
    QCOMPARE(recentCaptions(f), (QStringList{"&1 primo.dvx", "&2 secondo.dvx"}));
    QCOMPARE(fileMenuTail(f), (QStringList{"menuImpostazioni", "-", "menuRecente_1",
                                           "menuRecente_2", "-", "menuuscita"}));
    // recenti.txt holds one full path per line, newest first, each line ending in a newline.
    QCOMPARE(QString::fromStdString(f.folder.read("recenti.txt")),
             QString::fromStdString(f.folder.file("sistemi/primo.dvx") + "\n" +
                                    f.folder.file("sistemi/secondo.dvx") + "\n"));
}

void TestRecentSystems::anEntryOpensLikeApriAfterTheQuestion() {
    test::RecordingPlatform platform;
    Fixture f(platform);
    f.selectNumbers(12);
    saveAs(f, "dodici.dvx");
    f.window->findChild<QPushButton*>("cmdCancella")->click();
    f.selectNumbers(15);
    saveAs(f, "quindici.dvx");
    f.window->grnum_Click(19); // work not saved: 16 numbers
    QCOMPARE(recentCaptions(f), (QStringList{"&1 quindici.dvx", "&2 dodici.dvx"}));

    // Cancel on the question leaves the 16-number system in place and opens nothing.
    platform.answers.push_back(Answer::Cancel);
    f.trigger("menuRecente_2");
    QCOMPARE(platform.messages.size(), std::size_t{1});
    QCOMPARE(platform.messages.front().text, kQuestion);
    QCOMPARE(int(f.app.system.sistema.countInPlay), 16);

    // No throws the work away and opens dodici, which goes to the top, so slot 2 now holds
    // quindici.
    platform.answers.push_back(Answer::No);
    f.trigger("menuRecente_2");
    QCOMPARE(int(f.app.system.sistema.countInPlay), 12);
    QCOMPARE(panel1(f), QStringLiteral("dodici.dvx"));
    QCOMPARE(f.app.system.fileName, f.folder.file("sistemi/dodici.dvx"));
    QCOMPARE(recentCaptions(f), (QStringList{"&1 dodici.dvx", "&2 quindici.dvx"}));
    QVERIFY(platform.fileRequests.size() == 2); // the two saves: no open dialog

    // Just opened: nothing to lose, nothing asked.
    platform.messages.clear();
    // Slot 2 is quindici by now, so this opens the 15-number system.
    f.trigger("menuRecente_2");
    QVERIFY(platform.messages.empty());
    QCOMPARE(int(f.app.system.sistema.countInPlay), 15);
}

void TestRecentSystems::aSystemGoneLeavesTheList() {
    test::RecordingPlatform platform;
    Fixture f(platform);
    f.selectNumbers(10);
    saveAs(f, "resta.dvx");
    saveAs(f, "via.dvx");
    const auto gone = f.folder.file("sistemi/via.dvx");
    // via.dvx was saved last, so it is the file behind menuRecente_1.
    std::filesystem::remove(gone);
    f.window->grnum_Click(15); // work not saved: asked about only for a file that is there
    platform.messages.clear();

    // The one message is the missing-file notice; no save question comes first.
    f.trigger("menuRecente_1");
    QCOMPARE(platform.messages.size(), std::size_t{1});
    const auto& told = platform.messages.front();
    QCOMPARE(told.text,
             "Il file [" + gone + "] non esiste più ed è stato tolto dai sistemi recenti");
    QCOMPARE(told.title, std::string("A T T E N Z I O N E"));
    QCOMPARE(int(told.icon), int(Icon::Exclamation));
    // The entry is removed from both the menu and recenti.txt.
    QCOMPARE(recentCaptions(f), QStringList{"&1 resta.dvx"});
    QCOMPARE(f.folder.read("recenti.txt"), f.folder.file("sistemi/resta.dvx") + "\n");
    // The system in memory is kept: 10 numbers plus the one clicked make 11, and the panel still
    // names via.dvx.
    QCOMPARE(int(f.app.system.sistema.countInPlay), 11);
    QCOMPARE(panel1(f), QStringLiteral("via.dvx"));
}

QTEST_MAIN(TestRecentSystems)
#include "test_recent_systems.moc"
