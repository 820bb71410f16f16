// What a second start brings to the front of the running program: never a
// main window that has not shown yet, always the window the user can use.

#include "QtSingleInstance.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QtTest>

#include <memory>

using namespace dvx;

class TestBringToFront : public QObject {
    Q_OBJECT
private slots:
    void theWindowInUseComesToTheFront_data();
    void theWindowInUseComesToTheFront();
};

void TestBringToFront::theWindowInUseComesToTheFront_data() {
    QTest::addColumn<bool>("mainShown");
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("dialogShown");
    QTest::addColumn<bool>("mainInFront");
    // The new-version window shows before the main window ever does.
    QTest::newRow("new-version window, main window not shown yet")
        << false << false << true << false;
    QTest::newRow("main window minimised") << true << true << false << true;
    QTest::newRow("main window with a question over it") << true << false << true << false;
}

void TestBringToFront::theWindowInUseComesToTheFront() {
    QFETCH(bool, mainShown);
    QFETCH(bool, minimised);
    QFETCH(bool, dialogShown);
    QFETCH(bool, mainInFront);
    QMainWindow mainWindow;
    mainWindow.resize(400, 300);
    if (mainShown) {
        minimised ? mainWindow.showMinimized() : mainWindow.show();
    }
    // Modal without an owner, as the new-version window and the boxes are.
    auto dialog = std::make_unique<QDialog>();
    dialog->setModal(true);
    dialog->resize(200, 100);
    if (dialogShown) {
        dialog->show();
    }

    bringProgramToFront(mainWindow);

    QCOMPARE(mainWindow.isVisible(), mainShown);
    QVERIFY(!mainWindow.isMinimized());
    QWidget* expected = mainInFront ? static_cast<QWidget*>(&mainWindow) : dialog.get();
    QTRY_COMPARE(QApplication::activeWindow(), expected);
}

QTEST_MAIN(TestBringToFront)
#include "test_bring_to_front.moc"
