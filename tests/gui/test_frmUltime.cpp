// The last ten draws of the archive, the last first, and again after the
// archive changes.

#include "AppState.h"
#include "ArchiveFixtures.h"
#include "DrawList.h"
#include "ModelessWindows.h"
#include "RecordingPlatform.h"
#include "WindowContext.h"
#include "frmUltime.h"

#include <QListWidget>
#include <QtTest>

using namespace dvx;

namespace {

// An archive of count draws, concorso 1000 + i for draw i.
Archivio drawsUpTo(int count) {
    // Draws are placed at indexes 1 through count. A request for zero draws still sizes the
    // archive to one.
    Archivio archivio;
    archivio.resize(std::max(count, 1));
    for (int i = 1; i <= count; ++i) {
        // The numerone cycles through 1 + i % 20, so it stays between 1 and 20: draw 19 gets 20
        // and draw 20 gets 1.
        archivio[i] = test::draw("12/12/2026", "10:00", 1000 + i, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                 1 + i % 20);
    }
    return archivio;
}

struct Fixture {
    AppState app;
    test::RecordingPlatform platform;
    ModelessWindows modeless;
    WindowContext context{app, platform, nullptr, modeless, {}};

    // Reads the list of the window named frmUltime. It needs openUltime to have run first, since
    // find would otherwise return no window to search.
    QStringList shown() {
        QStringList lines;
        auto* list = modeless.find(QStringLiteral("frmUltime"))
                         ->findChild<QListWidget*>(QStringLiteral("lstUltime"));
        for (int i = 0; i < list->count(); ++i) {
            lines << list->item(i)->text();
        }
        return lines;
    }

    // The lines of draws last, last - 1, ... down to first.
    QStringList linesOf(int last, int first) const {
        QStringList lines;
        for (int i = last; i >= first; --i) {
            // The expected lines are built with drawListLine, so the test checks which draws are
            // shown and in what order, not their format.
            lines << QString::fromStdString(drawListLine(app.archivio[i]));
        }
        return lines;
    }
};

} // namespace

class TestFrmUltime : public QObject {
    Q_OBJECT
private slots:
    void showsTheLastTenDrawsLastFirst_data();
    void showsTheLastTenDrawsLastFirst();
    void followsAnArchiveUpdate();
};

void TestFrmUltime::showsTheLastTenDrawsLastFirst_data() {
    QTest::addColumn<int>("draws");
    QTest::addColumn<int>("firstShown");
    // For the empty archive, last is 0 and first is 1, so no line is expected. For twelve draws,
    // the window shows 12 down to 3.
    QTest::newRow("empty archive") << 0 << 1;
    QTest::newRow("fewer than ten") << 3 << 1;
    QTest::newRow("more than ten") << 12 << 3;
}

void TestFrmUltime::showsTheLastTenDrawsLastFirst() {
    QFETCH(int, draws);
    QFETCH(int, firstShown);
    Fixture f;
    f.app.archivio = drawsUpTo(draws);
    openUltime(f.context);
    QCOMPARE(f.shown(), f.linesOf(draws, firstShown));
    // Asked for again, the same window is raised.
    auto* window = f.modeless.find(QStringLiteral("frmUltime"));
    openUltime(f.context);
    QCOMPARE(f.modeless.find(QStringLiteral("frmUltime")), window);
    // Closing the window at the end keeps it from outliving the fixture's windows.
    window->close();
}

void TestFrmUltime::followsAnArchiveUpdate() {
    Fixture f;
    f.app.archivio = drawsUpTo(12);
    openUltime(f.context);
    // The archive in memory is replaced before the refresh is called. After the refresh, the
    // window shows 13 down to 4, still ten lines.
    f.app.archivio = drawsUpTo(13);
    f.modeless.refreshAll(StateChange::Archive);
    QCOMPARE(f.shown(), f.linesOf(13, 4));
    f.modeless.closeAll();
}

QTEST_MAIN(TestFrmUltime)
#include "test_frmUltime.moc"
