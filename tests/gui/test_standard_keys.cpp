// The desktop's standard keys on the main window's menu entries: each runs
// its entry, and none runs an entry that cannot be chosen.

#include "MainWindowOverFolder.h"
#include "RecordingPlatform.h"
#include "StandardKeys.h"

#include <QKeySequence>
#include <QPushButton>

#include <functional>
#include <map>

using namespace dvx;

namespace {

using Fixture = test::MainWindowOverFolder<test::RecordingPlatform>;

// A request counts when it starts with the given text, so "open " plus the systems folder matches
// whatever the platform recorded after that folder.
bool requested(const Fixture& f, const std::string& request) {
    for (const auto& r : f.platform.fileRequests) {
        if (r.rfind(request, 0) == 0) {
            return true;
        }
    }
    return false;
}

// One menu entry with its standard key. needsColumns marks an entry that can only be chosen once a
// system is developed. ran checks, after the key press, whether the entry's own effect appeared.
struct KeyedEntry {
    QKeySequence::StandardKey key;
    bool needsColumns;
    std::function<bool(Fixture&)> ran; // what shows that the entry ran
};

// Keyed by the action's object name and built on the first call. The map must name the same
// entries, with the same keys, as standardKeyRows.
const std::map<QString, KeyedEntry>& keyedEntries() {
    static const std::map<QString, KeyedEntry> entries{
        {"menuapri",
         {QKeySequence::Open, false,
          [](Fixture& f) {
              // Open ran when the platform was asked for a file in the program's systems folder.
              return requested(f, "open " + ProgramPaths(f.app.programFolder).systems());
          }}},
        {"menusalva", {QKeySequence::Save, false, [](Fixture& f) { return f.saved("nuovo.dvx"); }}},
        {"menusalvacome",
         {QKeySequence::SaveAs, false,
          [](Fixture& f) {
              // Save As also asks for a name in the systems folder, but with a save request.
              return requested(f, "save " + ProgramPaths(f.app.programFolder).systems());
          }}},
        {"menuschedine",
         {QKeySequence::Print, true, [](Fixture& f) { return f.windowOpen("frmStampa"); }}},
        {"menuuscita",
         {QKeySequence::Quit, false,
          [](Fixture& f) {
              // Quit ran when the last message is the leave question. The test queues No for it,
              // so the window stays open.
              return !f.platform.messages.empty() &&
                     f.platform.messages.back().text == "Uscire dall'applicazione?";
          }}},
    };
    return entries;
}

} // namespace

class TestStandardKeys : public QObject {
    Q_OBJECT
private slots:
    void everyTableRowIsAnEntry();
    void eachKeyRunsItsEntryOnlyWhenItCanBeChosen_data();
    void eachKeyRunsItsEntryOnlyWhenItCanBeChosen();
};

// The sizes must match, and each row must name an action in the main window and an entry of this
// map with the same key.
void TestStandardKeys::everyTableRowIsAnEntry() {
    test::RecordingPlatform platform;
    Fixture f(platform);
    QCOMPARE(standardKeyRows().size(), keyedEntries().size());
    for (const auto& row : standardKeyRows()) {
        const auto name = QString::fromUtf8(row.control.data(), qsizetype(row.control.size()));
        QVERIFY2(f.window->findChild<QAction*>(name) != nullptr, qPrintable(name));
        QVERIFY2(keyedEntries().count(name) == 1, qPrintable(name));
        QCOMPARE(int(keyedEntries().at(name).key), int(row.key));
    }
}

// Each entry gets a row where it must run and a row with the main window disabled where it must
// not. An entry that needs columns also gets a row without a developed system. With five entries
// and one needing columns, that makes eleven rows.
void TestStandardKeys::eachKeyRunsItsEntryOnlyWhenItCanBeChosen_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("runs");
    for (const auto& [name, entry] : keyedEntries()) {
        QTest::addRow("%s", qPrintable(name)) << name << "usable" << true;
        QTest::addRow("%s, main window disabled", qPrintable(name))
            << name << "window disabled" << false;
        if (entry.needsColumns) {
            QTest::addRow("%s, no columns", qPrintable(name)) << name << "no columns" << false;
        }
    }
}

void TestStandardKeys::eachKeyRunsItsEntryOnlyWhenItCanBeChosen() {
    QFETCH(QString, entry);
    QFETCH(QString, state);
    QFETCH(bool, runs);
    const auto& keyed = keyedEntries().at(entry);
    test::RecordingPlatform platform;
    Fixture f(platform);
    // Every entry has a key, the desktop's or ours where it has none.
    const auto bindings = f.action(qPrintable(entry))->shortcuts();
    QVERIFY(!bindings.isEmpty());
    // The system is left undeveloped in the "no columns" row, so the entry stays unavailable
    // there.
    if (keyed.needsColumns && state != "no columns") {
        f.selectNumbers(12);
        f.window->findChild<QPushButton*>("cmdCalcolo")->click();
        // No wait follows the click, so the development must be finished when the click returns.
        QVERIFY(f.app.system.developed());
    }
    // Keys reach the entries of the window in front.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // The window is disabled after it became active, so the key reaches an active window whose
    // entries cannot be chosen.
    if (state == "window disabled") {
        f.window->setEnabled(false);
    }
    platform.messages.clear();
    // No answers the leave question if the key asks it. Entries that ask nothing leave the answer
    // unused.
    platform.answers.push_back(Answer::No); // stay, when the key asks to leave

    // The first binding is pressed, whether it is the desktop's standard key or the program's own.
    QTest::keySequence(f.window.get(), bindings.first());
    QCOMPARE(keyed.ran(f), runs);
    // An entry that must not run may also show no message and make no file request.
    if (!runs) {
        QVERIFY(platform.messages.empty());
        QVERIFY(platform.fileRequests.empty());
    }
    QVERIFY(f.window->isVisible());
}

QTEST_MAIN(TestStandardKeys)
#include "test_standard_keys.moc"
