// The program's icon is inside the program: a window run from anywhere shows
// it, sharp on a screen scaled up to 200 %.

#include "ProgramIcon.h"

#include <QApplication>
#include <QtTest>

using namespace dvx;

class TestProgramIcon : public QObject {
    Q_OBJECT
private slots:
    void theIconComesWithTheProgram_data();
    void theIconComesWithTheProgram();
};

void TestProgramIcon::theIconComesWithTheProgram_data() {
    QTest::addColumn<int>("side");
    QTest::newRow("title bar") << 16;
    QTest::newRow("task bar") << 32;
    QTest::newRow("task bar at 200 %") << 64;
    QTest::newRow("switcher at 200 %") << 256;
}

void TestProgramIcon::theIconComesWithTheProgram() {
    QFETCH(int, side);
    const QIcon icon = programIcon();
    const QPixmap pixmap = icon.pixmap(QSize(side, side));
    QVERIFY(!pixmap.isNull());
    // Drawn at that size, not scaled up from a smaller one.
    QCOMPARE(pixmap.size(), QSize(side, side));
    QVERIFY(icon.availableSizes().contains(QSize(side, side)));
}

QTEST_MAIN(TestProgramIcon)
#include "test_program_icon.moc"
