// The real program under a real window manager on a laptop's screen
// (1366×768) with a larger font: a window as tall as the screen opens whole,
// its frame's title bar included. Without a window manager there is no frame
// to fit, which is why the in-process fit test cannot see this.

#include "DesktopProgram.h"
#include "DesktopTest.h"
#include "ScratchFolder.h"
#include "XDriver.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace dvx {
namespace {

using namespace std::chrono_literals;
using Box = test::XDriver::Box;

std::string describe(const Box& box) {
    return std::to_string(box.left) + "," + std::to_string(box.top) + " " +
           std::to_string(box.width) + "x" + std::to_string(box.height);
}

class DesktopFit : public test::DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        const auto manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (manager.isEmpty()) {
            GTEST_SKIP() << "no window manager (openbox) to frame the windows";
        }
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display.name()));
        env.insert(QStringLiteral("HOME"), QString::fromStdString(scratch.folder()));
        windowManager.setProcessEnvironment(env);
        windowManager.start(manager, {});
        ASSERT_TRUE(windowManager.waitForStarted(10000));
    }

    void TearDown() override {
        for (auto* process : {&program, &windowManager}) {
            process->kill();
            process->waitForFinished(10000);
        }
    }

    test::ScratchFolder scratch;
    QProcess windowManager;
    QProcess program;
};

TEST_F(DesktopFit, StatisticsOpenWholeOnALaptopScreenWithALargerFont) {
    auto& x = *driver;
    ASSERT_TRUE(test::startDesktopProgram(
        program, scratch, display.name(),
        {QStringLiteral("QT_ENABLE_HIGHDPI_SCALING=0"), QStringLiteral("QT_FONT_DPI=144")}));
    const auto main = x.waitForShown("Decaventrix - Ver.", 60s);
    ASSERT_NE(main, 0u) << "the main window never showed";
    // The manager frames the main window once it runs: from then on every
    // window the program opens gets a frame too.
    ASSERT_TRUE(x.waitFor(20s, [&] {
        const auto frame = x.frameOf(main);
        const auto place = x.placeOf(main);
        return frame && place && frame->top < place->top;
    })) << "the window manager never framed the main window";
    ASSERT_TRUE(x.focus(main, 10s));
    // Ten numbers in play open the Operazioni menu (Space picks, Right moves on).
    for (int n = 0; n < 10; ++n) {
        x.key("space");
        x.key("Right");
    }

    // Operazioni > Statistiche: the biggest window, sized by its charts.
    x.key("o", {"Alt_L"});
    x.key("t");
    const auto window = x.waitForShown("Statistiche", 30s, {main});
    ASSERT_NE(window, 0u) << "the statistics never showed";
    std::optional<Box> frame;
    std::optional<Box> place;
    std::string seen;
    // Framed and settled: a frame around the window, the same on two looks.
    ASSERT_TRUE(x.waitFor(20s, [&] {
        place = x.placeOf(window);
        frame = x.frameOf(window);
        if (!frame || !place || frame->top >= place->top) {
            return false;
        }
        const auto now = describe(*frame) + " " + describe(*place);
        return std::exchange(seen, now) == now;
    })) << "the statistics were never framed";

    const std::string where = "frame " + describe(*frame) + ", window " + describe(*place);
    EXPECT_GE(frame->left, 0) << where;
    EXPECT_GE(frame->top, 0) << where << ": the title bar is above the screen";
    EXPECT_LE(frame->right(), 1366) << where;
    EXPECT_LE(frame->bottom(), 768) << where;
}

} // namespace
} // namespace dvx
