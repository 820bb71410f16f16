// The main window from the keyboard as a desktop user expects it: Return and
// keypad Enter press the focused button as Space does, and F10 opens the
// menu bar.

#include "MainWindowOverFolder.h"
#include "RecordingPlatform.h"
#include "TopLevelWindows.h"

#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace dvx;

using Fixture = test::MainWindowOverFolder<test::RecordingPlatform>;

// Each slot builds its own main window over a scratch folder, and cleanup then closes whatever is
// still visible, so no window or menu from one test, or one data row, is left for the next.
class TestMainWindowKeys : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { test::closeEveryVisibleWindow(); }
    void aKeyOnTheFocusedButtonPressesIt_data();
    void aKeyOnTheFocusedButtonPressesIt();
    void f10OpensTheMenuBar();
};

// Each row pairs a key with the modifiers Qt reports for it. Keypad Enter arrives as Key_Enter
// with KeypadModifier, while Return and Space come with no modifier.
void TestMainWindowKeys::aKeyOnTheFocusedButtonPressesIt_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

void TestMainWindowKeys::aKeyOnTheFocusedButtonPressesIt() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    test::RecordingPlatform platform;
    Fixture f(platform);
    f.selectNumbers(12);
    // Focus goes only to a widget in the active window, so the window has to be active before the
    // button can take the key.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    auto* develop = f.window->findChild<QPushButton*>(QStringLiteral("cmdCalcolo"));
    develop->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(develop->hasFocus());
    // The key goes to the focused button, not the window, so the test passes only if the button
    // itself acts on it.
    QTest::keyClick(develop, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Passes only once a whole development of the 12 numbers has finished. The 20-second timeout
    // replaces QTRY's default of 5 seconds, leaving time for the work.
    QTRY_VERIFY_WITH_TIMEOUT(f.app.system.developed(), 20000);
}

void TestMainWindowKeys::f10OpensTheMenuBar() {
    test::RecordingPlatform platform;
    Fixture f(platform);
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keyClick(f.window.get(), Qt::Key_F10);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    // The popup must be the File menu, the one the recent-systems tests read as "menufile".
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("menufile"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

QTEST_MAIN(TestMainWindowKeys)
#include "test_main_window_keys.moc"
