// The saved system survives every way the user can answer the question about
// unsaved work, and a system begun again from nothing never lands on it
// unasked. Questions come up in the real message box; the file dialogs are
// scripted, so each case checks the files on disk afterwards.

#include "MainWindowOverFolder.h"
#include "ModalAnswers.h"
#include "QtPlatform.h"

#include "SystemFile.h"
#include "SystemFileIO.h"
#include "SystemOps.h"

#include <QLabel>
#include <QPushButton>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

using namespace dvx;

namespace {

const QString kQuestion = QStringLiteral("Il sistema non è stato salvato. Salvarlo?");
const QString kLeave = QStringLiteral("Uscire dall'applicazione?");

// Real message boxes; file dialogs answered from a script and noted.
class RealBoxesScriptedFiles final : public Platform {
public:
    std::deque<std::optional<std::string>> fileNames;
    std::vector<std::string> fileRequests; // "open <folder>" or "save <folder>"

    Answer message(std::string_view text, std::string_view title, Icon icon,
                   Buttons buttons) override {
        return real_.message(text, title, icon, buttons);
    }
    std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                     std::string_view defaultText) override {
        return real_.input(prompt, title, defaultText);
    }
    std::optional<std::string> openFileName(std::string_view folder, std::string_view) override {
        fileRequests.push_back("open " + std::string(folder));
        return next();
    }
    std::optional<std::string> saveFileName(std::string_view folder, std::string_view,
                                            std::string_view) override {
        fileRequests.push_back("save " + std::string(folder));
        return next();
    }
    void beep() override {}
    void setBusy(bool busy) override { real_.setBusy(busy); }
    bool openExternal(std::string_view) override { return false; }
    std::int32_t secondsSinceMidnight() override { return real_.secondsSinceMidnight(); }

    bool requested(const std::string& request) const {
        return std::find(fileRequests.begin(), fileRequests.end(), request) != fileRequests.end();
    }

private:
    std::optional<std::string> next() {
        if (fileNames.empty()) {
            return std::nullopt;
        }
        auto name = fileNames.front();
        fileNames.pop_front();
        return name;
    }

    QtPlatform real_{QStringLiteral("Decaventrix")};
};

using Fixture = test::MainWindowOverFolder<RealBoxesScriptedFiles>;

constexpr int kSavedColumns = 3;

// A developed system of 12 numbers, the sum condition and three columns,
// written where the user keeps systems.
std::string writeSavedSystem(const test::ScratchFolder& folder) {
    auto state = std::make_unique<SystemState>();
    for (int n = 1; n <= 12; ++n) {
        selectNumber(*state, n, true);
    }
    rebuildNumbersInPlay(*state);
    state->condizioni.sommaOn = kTrue;
    state->condizioni.somma = {60, 80};
    for (int r = 1; r <= kSavedColumns; ++r) {
        for (int i = 0; i < kColumnSize; ++i) {
            state->colonne.row(r)[i] = static_cast<std::uint8_t>(r + i);
        }
    }
    state->sistema.columnCount = kSavedColumns;
    state->sistema.typeText = "Condizionato";
    state->developedMark = kDeveloped;
    return folder.write("sistemi/pieno.dvx", systemFileBytes(*state));
}

// Opens the saved system and drops its columns with Modifica Sistema → Sì.
void openAndDropColumns(Fixture& f, const std::string& path) {
    f.platform.fileNames.push_back(path);
    f.trigger("menuapri");
    QCOMPARE(f.app.system.sistema.columnCount, kSavedColumns);
    test::ModalAnswers answers({test::press(QStringLiteral("&Sì"))});
    f.window->findChild<QPushButton*>("cmdModifiche")->click();
    QVERIFY2(answers.allAnswered() && answers.problem().isEmpty(), qPrintable(answers.problem()));
    QCOMPARE(f.app.system.sistema.columnCount, 0);
}

// Each path to the question; what it does when it goes on, and what shows
// that it did.
struct Path {
    std::function<void(Fixture&, const std::string& saved)> run;
    std::function<bool(Fixture&)> wentOn;
};

const std::map<QString, Path>& paths() {
    static const std::map<QString, Path> table{
        {"Apri",
         {[](Fixture& f, const std::string&) { f.trigger("menuapri"); },
          [](Fixture& f) {
              return f.platform.requested("open " + ProgramPaths(f.app.programFolder).systems());
          }}},
        {"recent entry",
         {[](Fixture& f, const std::string& saved) {
              auto* entry = f.action("menuRecente_1"); // the system just opened
              QCOMPARE(entry->toolTip(), QString::fromStdString(saved));
              entry->trigger();
          },
          [](Fixture& f) { return f.app.system.sistema.columnCount == kSavedColumns; }}},
        {"Importa Colonne",
         {[](Fixture& f, const std::string&) { f.trigger("menuImportaColonne"); },
          [](Fixture& f) {
              return f.platform.requested("open " + ProgramPaths(f.app.programFolder).texts());
          }}},
        {"Cancella Sistema",
         {[](Fixture& f, const std::string&) {
              f.window->findChild<QPushButton*>("cmdCancella")->click();
          },
          [](Fixture& f) { return f.app.system.sistema.countInPlay == 0; }}},
        {"Adatta Matrice",
         {[](Fixture& f, const std::string&) {
              f.window->findChild<QPushButton*>("cmdAdatta")->click();
          },
          [](Fixture& f) { return f.windowOpen("frmAdatta"); }}},
        {"leaving", {[](Fixture& f, const std::string&) { f.window->close(); }, nullptr}},
    };
    return table;
}

struct Reply {
    test::BoxStep step;
    bool saves; // through the save dialog, under another name
    bool goesOn;
};

const std::map<QString, Reply>& replies() {
    static const std::map<QString, Reply> table{
        {"Sì", {test::press(QStringLiteral("&Sì")), true, true}},
        {"Return on the default", {{test::Ending::Return, {}}, true, true}},
        {"No", {test::press(QStringLiteral("&No")), false, true}},
        {"Annulla", {test::press(QStringLiteral("&Annulla")), false, false}},
        {"Escape", {{test::Ending::Escape, {}}, false, false}},
        {"close box", {{test::Ending::CloseBox, {}}, false, false}},
    };
    return table;
}

} // namespace

class TestSavePaths : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void droppedColumnsAloneAskNothing_data();
    void droppedColumnsAloneAskNothing();
    void everyAnswerKeepsTheSavedFile_data();
    void everyAnswerKeepsTheSavedFile();
    void aSystemBegunAgainAsksWhereToSave();
};

void TestSavePaths::droppedColumnsAloneAskNothing_data() {
    QTest::addColumn<QString>("path");
    for (const auto& [name, path] : paths()) {
        QTest::newRow(qPrintable(name)) << name;
    }
}

// After Modifica Sistema the user has agreed to lose the columns: what is
// left is what the file holds, so no path asks.
void TestSavePaths::droppedColumnsAloneAskNothing() {
    QFETCH(QString, path);
    RealBoxesScriptedFiles platform;
    Fixture f(platform);
    const auto saved = writeSavedSystem(f.folder);
    const auto before = f.folder.read("sistemi/pieno.dvx");
    openAndDropColumns(f, saved);

    const bool leaving = path == "leaving";
    std::vector<test::BoxStep> steps;
    if (leaving) {
        steps.push_back(test::press(QStringLiteral("&No"))); // stay, for the checks
    }
    test::ModalAnswers answers(steps);
    paths().at(path).run(f, saved);
    QVERIFY2(answers.problem().isEmpty(), qPrintable(answers.problem()));
    for (const auto& box : answers.seen()) {
        QVERIFY(box.text != kQuestion);
    }
    if (leaving) {
        QCOMPARE(answers.seen().size(), std::size_t{1});
        QCOMPARE(answers.seen().front().text, kLeave);
    } else {
        QVERIFY(paths().at(path).wentOn(f));
    }
    QCOMPARE(f.folder.read("sistemi/pieno.dvx"), before);
}

void TestSavePaths::everyAnswerKeepsTheSavedFile_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reply");
    for (const auto& [pathName, path] : paths()) {
        for (const auto& [replyName, reply] : replies()) {
            QTest::addRow("%s, %s", qPrintable(pathName), qPrintable(replyName))
                << pathName << replyName;
        }
    }
}

// With columns dropped and a condition changed the question comes; a save
// then would hold fewer columns than the file, so Sì asks for a name and the
// opened file stays as it was, whatever the answer.
void TestSavePaths::everyAnswerKeepsTheSavedFile() {
    QFETCH(QString, path);
    QFETCH(QString, reply);
    RealBoxesScriptedFiles platform;
    Fixture f(platform);
    const auto saved = writeSavedSystem(f.folder);
    const auto before = f.folder.read("sistemi/pieno.dvx");
    openAndDropColumns(f, saved);
    f.app.system.condizioni.somma = {70, 90};

    const auto& answer = replies().at(reply);
    const auto copy = f.folder.file("sistemi/copia.dvx");
    if (answer.saves) {
        platform.fileNames.push_back(copy); // the name given in the save dialog
    }
    platform.fileRequests.clear();
    const bool leaving = path == "leaving";
    std::vector<test::BoxStep> steps{answer.step};
    if (leaving && answer.goesOn) {
        steps.push_back(test::press(QStringLiteral("&No"))); // stay, for the checks
    }
    test::ModalAnswers answers(steps);
    paths().at(path).run(f, saved);
    QVERIFY2(answers.allAnswered() && answers.problem().isEmpty(), qPrintable(answers.problem()));

    const auto& question = answers.seen().front();
    QCOMPARE(question.text, kQuestion);
    QCOMPARE(question.title, f.window->windowTitle());
    QCOMPARE(f.folder.read("sistemi/pieno.dvx"), before);
    QCOMPARE(platform.requested("save " + ProgramPaths(f.app.programFolder).systems()),
             answer.saves);
    QCOMPARE(std::filesystem::exists(copy), answer.saves);
    if (answer.saves) {
        std::error_code ec;
        const auto written = readSystemFile(copy, ec);
        QVERIFY(!ec && written.ok());
        QCOMPARE(written.content.condizioni.somma[1], std::int16_t{90});
    }
    const bool wentOn = leaving ? answers.seen().size() == 2 && answers.seen()[1].text == kLeave
                                : paths().at(path).wentOn(f);
    QCOMPARE(wentOn, answer.goesOn);
    QVERIFY(f.window->isVisible());
    if (!answer.goesOn) {
        QCOMPARE(int(f.app.system.sistema.countInPlay), 12);
        QCOMPARE(f.app.system.condizioni.somma[1], std::int16_t{90});
    }
}

// Cancella Sistema begins a system from nothing; the status bar still names
// the file last opened, but the first Salva asks where to write.
void TestSavePaths::aSystemBegunAgainAsksWhereToSave() {
    RealBoxesScriptedFiles platform;
    Fixture f(platform);
    const auto saved = writeSavedSystem(f.folder);
    const auto before = f.folder.read("sistemi/pieno.dvx");
    openAndDropColumns(f, saved);
    f.window->findChild<QPushButton*>("cmdCancella")->click();
    f.selectNumbers(11);
    auto* panel1 = f.window->findChild<QLabel*>("StBar_1");
    QCOMPARE(panel1->text(), QStringLiteral("pieno.dvx"));

    const auto systems = "save " + ProgramPaths(f.app.programFolder).systems();
    platform.fileRequests.clear();
    f.trigger("menusalva"); // the dialog is cancelled
    QCOMPARE(platform.fileRequests, std::vector<std::string>{systems});
    QCOMPARE(f.folder.read("sistemi/pieno.dvx"), before);
    QCOMPARE(panel1->text(), QStringLiteral("pieno.dvx"));

    const auto other = f.folder.file("sistemi/undici.dvx");
    platform.fileNames.push_back(other);
    f.trigger("menusalva");
    QVERIFY(std::filesystem::exists(other));
    QCOMPARE(panel1->text(), QStringLiteral("undici.dvx"));
    // Once named, Salva writes there without asking again.
    platform.fileRequests.clear();
    f.window->grnum_Click(11);
    f.trigger("menusalva");
    QVERIFY(platform.fileRequests.empty());
    std::error_code ec;
    QCOMPARE(int(readSystemFile(other, ec).content.sistema.countInPlay), 12);
    QCOMPARE(f.folder.read("sistemi/pieno.dvx"), before);
}

QTEST_MAIN(TestSavePaths)
#include "test_save_paths.moc"
