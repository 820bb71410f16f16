// The question about a system not saved, on every command that replaces the
// system or ends the program: through the recording platform for each
// answer, and once through the real message box.

#include "MainWindowOverFolder.h"
#include "ModalAnswers.h"
#include "QtPlatform.h"
#include "RecordingPlatform.h"

#include <QPushButton>

#include <filesystem>
#include <functional>
#include <map>

using namespace dvx;

namespace {

// Compared verbatim with the recorded messages and with the text of the real box.
const std::string kQuestion = "Il sistema non è stato salvato. Salvarlo?";
const std::string kLeave = "Uscire dall'applicazione?";

using FakeFixture = test::MainWindowOverFolder<test::RecordingPlatform>;

// True when any recorded message, in any position, has exactly this text.
bool asked(const test::RecordingPlatform& platform, const std::string& text) {
    for (const auto& message : platform.messages) {
        if (message.text == text) {
            return true;
        }
    }
    return false;
}

// A request counts when it starts with the given text.
bool requested(const test::RecordingPlatform& platform, const std::string& request) {
    for (const auto& r : platform.fileRequests) {
        if (r.rfind(request, 0) == 0) {
            return true;
        }
    }
    return false;
}

// Each command that replaces the system or ends the program, and what
// shows that it went on with its own work.
struct Command {
    // run issues the command. wentOn reports whether the command then did its own work after the
    // question.
    std::function<void(FakeFixture&)> run;
    std::function<bool(FakeFixture&)> wentOn;
};

// Keyed by the name used in the test rows. Both data functions make rows for every command in this
// table.
const std::map<QString, Command>& commands() {
    static const std::map<QString, Command> table{
        {"Apri",
         {[](FakeFixture& f) { f.trigger("menuapri"); },
          [](FakeFixture& f) {
              // Open went on when it asked for a file in the systems folder.
              return requested(f.platform, "open " + ProgramPaths(f.app.programFolder).systems());
          }}},
        {"Importa Colonne",
         {[](FakeFixture& f) { f.trigger("menuImportaColonne"); },
          [](FakeFixture& f) {
              // Importa Colonne asks for a file in the texts folder instead.
              return requested(f.platform, "open " + ProgramPaths(f.app.programFolder).texts());
          }}},
        {"Cancella Sistema",
         {[](FakeFixture& f) { f.window->findChild<QPushButton*>("cmdCancella")->click(); },
          [](FakeFixture& f) { return f.app.system.sistema.countInPlay == 0; }}},
        {"Adatta Matrice",
         {[](FakeFixture& f) { f.window->findChild<QPushButton*>("cmdAdatta")->click(); },
          [](FakeFixture& f) { return f.windowOpen("frmAdatta"); }}},
        {"Uscita",
         {[](FakeFixture& f) {
              // The leave question answered No keeps the window for the checks.
              f.platform.answers.push_back(Answer::No);
              // The test queues its answer before calling run, so this No comes second. It answers
              // the leave question after the unsaved-work question, or first when nothing is
              // asked.
              f.trigger("menuuscita");
          },
          [](FakeFixture& f) { return asked(f.platform, kLeave); }}},
    };
    return table;
}

} // namespace

class TestUnsavedWork : public QObject {
    Q_OBJECT
private slots:
    void everyReplacingCommandAsksFirst_data();
    void everyReplacingCommandAsksFirst();
    void nothingToLoseAsksNothing_data();
    void nothingToLoseAsksNothing();
    void aSaveNotMadeKeepsTheProgramOpen_data();
    void aSaveNotMadeKeepsTheProgramOpen();
    void theRealBoxAnswersAndEscapeCancels_data();
    void theRealBoxAnswersAndEscapeCancels();
};

// Three rows per command. Sì saves and goes on, No goes on without saving, and Annulla does
// neither. Five commands make fifteen rows.
void TestUnsavedWork::everyReplacingCommandAsksFirst_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saves");
    QTest::addColumn<bool>("goesOn");
    for (const auto& [name, command] : commands()) {
        QTest::addRow("%s, Sì", qPrintable(name)) << name << int(Answer::Yes) << true << true;
        QTest::addRow("%s, No", qPrintable(name)) << name << int(Answer::No) << false << true;
        QTest::addRow("%s, Annulla", qPrintable(name))
            << name << int(Answer::Cancel) << false << false;
    }
}

void TestUnsavedWork::everyReplacingCommandAsksFirst() {
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, saves);
    QFETCH(bool, goesOn);
    test::RecordingPlatform platform;
    FakeFixture f(platform);
    // A fresh fixture has shown nothing, so any message after makeWork comes from the command.
    QVERIFY(platform.messages.empty());
    f.makeWork();
    platform.answers.push_back(Answer(answer));
    commands().at(command).run(f);

    QVERIFY(!platform.messages.empty());
    // The question must be the first message, ahead of anything the command itself shows.
    const auto& first = platform.messages.front();
    QCOMPARE(first.text, kQuestion);
    QCOMPARE(QString::fromStdString(first.title), f.window->windowTitle());
    QCOMPARE(int(first.icon), int(Icon::Question));
    // The recording platform must see the same title, icon and three buttons that the real box
    // shows.
    QCOMPARE(int(first.buttons), int(Buttons::YesNoCancel));
    QCOMPARE(f.saved("nuovo.dvx"), saves);
    QCOMPARE(commands().at(command).wentOn(f), goesOn);
    QVERIFY(f.window->isVisible());
    // After Annulla, no other message follows. The system still has 12 numbers in play, and its
    // sommaOn condition is not kFalse.
    if (!goesOn) {
        QCOMPARE(platform.messages.size(), std::size_t{1});
        QCOMPARE(int(f.app.system.sistema.countInPlay), 12);
        QVERIFY(f.app.system.condizioni.sommaOn != kFalse);
    }
}

// Two rows per command: a fresh program, and one whose work was just saved.
void TestUnsavedWork::nothingToLoseAsksNothing_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("saveFirst");
    for (const auto& [name, command] : commands()) {
        QTest::addRow("%s, new program", qPrintable(name)) << name << false;
        QTest::addRow("%s, just saved", qPrintable(name)) << name << true;
    }
}

void TestUnsavedWork::nothingToLoseAsksNothing() {
    QFETCH(QString, command);
    QFETCH(bool, saveFirst);
    test::RecordingPlatform platform;
    FakeFixture f(platform);
    if (saveFirst) {
        f.makeWork();
        f.trigger("menusalva");
        QVERIFY(f.saved("nuovo.dvx"));
    } else if (command == "Adatta Matrice") {
        // An adaptation keeps the numbers in play: numbers alone lose nothing.
        f.selectNumbers(12);
    }
    // The save's own messages are cleared so that only the command's messages are checked.
    platform.messages.clear();
    commands().at(command).run(f);
    // Only the unsaved-work question must be absent. Other messages, such as Uscita's leave
    // question, are allowed.
    QVERIFY(!asked(platform, kQuestion));
    QVERIFY(commands().at(command).wentOn(f));
}

// messages is the count expected after closing: the question plus an error, or the question alone.
void TestUnsavedWork::aSaveNotMadeKeepsTheProgramOpen_data() {
    QTest::addColumn<bool>("imported");
    QTest::addColumn<int>("messages");
    // Salva writes "nuovo.dvx" into "sistemi", here a file: an error message.
    QTest::newRow("write fails") << false << 2;
    // After an import Salva asks for a name first: the dialog is cancelled.
    QTest::newRow("name not given") << true << 1;
}

// Sì with a save that is not made: the work stays, and so does the program.
void TestUnsavedWork::aSaveNotMadeKeepsTheProgramOpen() {
    QFETCH(bool, imported);
    QFETCH(int, messages);
    test::RecordingPlatform platform;
    FakeFixture f(platform);
    // The imported file is handed to the open dialog through fileNames. The import must leave a
    // developed system, which is the work to lose.
    if (imported) {
        const auto columns =
            f.folder.write("txt/colonne.txt", " 01 02 03 04 05 06 07 08 09 10 \r\n");
        platform.fileNames.push_back(columns);
        f.trigger("menuImportaColonne");
        QVERIFY(f.app.system.developed());
    } else {
        f.makeWork();
        // The systems folder is replaced by a plain file, so writing "nuovo.dvx" into it fails.
        std::filesystem::remove_all(f.folder.file("sistemi"));
        f.folder.write("sistemi", "not a folder");
    }
    // Counts and requests start at the close, without the messages and requests of the set-up.
    platform.messages.clear();
    platform.fileRequests.clear();
    platform.answers.push_back(Answer::Yes);
    // Closing the window must ask the same question as quitting. With Sì and a save not made, the
    // window must stay visible.
    f.window->close();
    QVERIFY(f.window->isVisible());
    QCOMPARE(int(platform.messages.size()), messages);
    QCOMPARE(platform.messages[0].text, kQuestion);
    if (imported) {
        // A single request, and it must be a save.
        QCOMPARE(platform.fileRequests.size(), std::size_t{1});
        QVERIFY(platform.fileRequests[0].rfind("save ", 0) == 0);
    } else {
        QVERIFY2(platform.messages[1].text.rfind("Error ", 0) == 0,
                 platform.messages[1].text.c_str());
    }
    // The leave question is never reached, because the failed save stops the close first.
    QVERIFY(!asked(platform, kLeave));
}

// For each box: how it is ended, and the button text pressed, which is empty for Escape. Both
// lists must have the same length.
void TestUnsavedWork::theRealBoxAnswersAndEscapeCancels_data() {
    QTest::addColumn<QList<int>>("endings"); // test::Ending of each box
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("saves");
    QTest::addColumn<int>("boxes");
    const int press = int(test::Ending::Press);
    QTest::newRow("Escape is Annulla")
        << QList<int>{int(test::Ending::Escape)} << QStringList{""} << false << 1;
    QTest::newRow("Annulla") << QList<int>{press} << QStringList{"&Annulla"} << false << 1;
    QTest::newRow("No, then stay")
        << QList<int>{press, press} << QStringList{"&No", "&No"} << false << 2;
    QTest::newRow("Sì, then stay")
        << QList<int>{press, press} << QStringList{"&Sì", "&No"} << true << 2;
}

// QtPlatform shows real message boxes, and ModalAnswers ends each box as its step says.
void TestUnsavedWork::theRealBoxAnswersAndEscapeCancels() {
    QFETCH(QList<int>, endings);
    QFETCH(QStringList, values);
    QFETCH(bool, saves);
    QFETCH(int, boxes);
    QtPlatform platform(QStringLiteral("Decaventrix"));
    test::MainWindowOverFolder<QtPlatform> f(platform);
    f.makeWork();
    std::vector<test::BoxStep> steps;
    for (int i = 0; i < endings.size(); ++i) {
        steps.push_back({test::Ending(endings[i]), values[i]});
    }
    // The answers are set up before close, which is what shows the boxes.
    test::ModalAnswers answers(steps);
    f.window->close();
    QVERIFY2(answers.allAnswered() && answers.problem().isEmpty(), qPrintable(answers.problem()));
    QCOMPARE(int(answers.seen().size()), boxes);
    const auto& question = answers.seen().front();
    QCOMPARE(question.text, QString::fromStdString(kQuestion));
    QCOMPARE(question.title, f.window->windowTitle());
    QCOMPARE(question.icon, QMessageBox::Question);
    auto buttons = question.buttons;
    // The buttons are sorted, so their order on screen does not affect the comparison.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"&Annulla", "&No", "&Sì"}));
    // A second box can only be the leave question. Both two-box rows answer it No, so the window
    // stays.
    if (boxes == 2) {
        QCOMPARE(answers.seen()[1].text, QString::fromStdString(kLeave));
    }
    QCOMPARE(f.saved("nuovo.dvx"), saves);
    QVERIFY(f.window->isVisible());
}

QTEST_MAIN(TestUnsavedWork)
#include "test_unsaved_work.moc"
