// The real desktop program on a real X display: it comes up, takes keys,
// saves a system through its own file dialog and leaves when asked. The
// flows themselves are driven in-process (gui_test_keyboard_flows); this
// shows the binary does the same on a display.

#include "DesktopProgram.h"
#include "DesktopTest.h"
#include "ScratchFolder.h"
#include "SystemFile.h"
#include "XDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace dvx {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

using DesktopSmoke = test::DesktopTest;

TEST_F(DesktopSmoke, PickNumbersSaveAndLeave) {
    auto& x = *driver;
    test::ScratchFolder scratch;
    QProcess program;
    ASSERT_TRUE(test::startDesktopProgram(program, scratch, display.name()));

    const auto main = x.waitForShown("Decaventrix - Ver.", 60s);
    ASSERT_NE(main, 0u) << "the main window never showed";
    ASSERT_TRUE(x.focus(main, 10s));
    // The number grid has the focus: Space picks, Right moves on (1, 3, 5).
    for (int n = 0; n < 3; ++n) {
        x.key("space");
        x.key("Right");
        x.key("Right");
    }
    // File > Salva come..., a name typed in the file dialog.
    x.key("f", {"Alt_L"});
    x.key("c");
    const auto dialog = x.waitForShown("Salva con nome", 20s);
    ASSERT_NE(dialog, 0u) << "the save dialog never showed";
    ASSERT_TRUE(x.focus(dialog, 10s));
    x.key("a", {"Control_L"});
    x.type("smoke");
    x.key("Return");
    const auto saved = fs::path(scratch.folder()) / "sistemi" / "smoke.dvx";
    ASSERT_TRUE(x.waitFor(20s, [&] { return fs::exists(saved) && fs::file_size(saved) > 0; }));
    ASSERT_TRUE(x.waitForGone("Salva con nome", 10s));

    // File > Uscita: "Uscire dall'applicazione?", a box titled like the
    // main window, answered with its default Yes.
    ASSERT_TRUE(x.focus(main, 10s));
    x.key("f", {"Alt_L"});
    x.key("u");
    const auto question = x.waitForShown("Decaventrix - Ver.", 20s, {main});
    ASSERT_NE(question, 0u) << "the leave question never showed";
    ASSERT_TRUE(x.focus(question, 10s));
    x.key("Return");
    EXPECT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(x.waitForGone("Decaventrix", 10s));
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(5000);
    }

    const auto read = parseSystemFile(readAll(saved));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.content.sistema.countInPlay, 3);
    EXPECT_EQ(read.content.sistema.numbers[0], 1);
    EXPECT_EQ(read.content.sistema.numbers[1], 3);
    EXPECT_EQ(read.content.sistema.numbers[2], 5);
}

// A program folder that cannot be made whole (a file stands where a folder
// must be) is reported first, before anything reads from it, and the
// program goes on.
TEST_F(DesktopSmoke, AProgramFolderItCannotPrepareIsReported) {
    auto& x = *driver;
    test::ScratchFolder scratch;
    scratch.write("images", "not a folder");
    QProcess program;
    ASSERT_TRUE(test::startDesktopProgram(program, scratch, display.name()));
    // The error message carries the program's title; nothing else is shown yet.
    const auto message = x.waitForShown("Decaventrix", 60s);
    ASSERT_NE(message, 0u) << "the folder's error was not reported";
    ASSERT_TRUE(x.focus(message, 10s));
    x.key("Return");
    const auto main = x.waitForShown("Decaventrix - Ver.", 60s);
    ASSERT_NE(main, 0u) << "the main window never showed";
    EXPECT_TRUE(x.waitFor(10s, [&] { return x.shownWindows("Decaventrix").size() == 1; }));
    EXPECT_EQ(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished(10000);
}

// A FIFO where the program reads a file of its own at the start would have
// held the splash for good: it is refused with a message naming it, the
// main window comes, and the FIFO stays as it was.
class DesktopFifoInput : public test::DesktopTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(DesktopFifoInput, IsRefusedAndTheMainWindowComes) {
    auto& x = *driver;
    test::ScratchFolder scratch;
    const auto fifo = scratch.file(GetParam());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    QProcess program;
    ASSERT_TRUE(test::startDesktopProgram(program, scratch, display.name()));
    // The message, titled with the program, comes while the main window is
    // built (the splash carries no plain title).
    const auto message = x.waitForShown("Decaventrix", 60s);
    ASSERT_NE(message, 0u) << "no message about " << GetParam();
    ASSERT_TRUE(x.focus(message, 10s));
    x.key("Return");
    EXPECT_NE(x.waitForShown("Decaventrix - Ver.", 60s), 0u) << "the main window never showed";
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_TRUE(fs::is_fifo(fifo));
    program.kill();
    program.waitForFinished(10000);
}

INSTANTIATE_TEST_SUITE_P(StartFiles, DesktopFifoInput,
                         ::testing::Values("impostazioni.cfg", "recenti.txt"),
                         [](const auto& param) {
                             std::string name = param.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// A window that goes between being found and being used (the program ends,
// a message closes) is an answer, not the end of the test run.
TEST_F(DesktopSmoke, AWindowThatWentIsNoFatalError) {
    auto& x = *driver;
    test::ScratchFolder scratch;
    QProcess program;
    ASSERT_TRUE(test::startDesktopProgram(program, scratch, display.name()));
    const auto main = x.waitForShown("Decaventrix - Ver.", 60s);
    ASSERT_NE(main, 0u) << "the main window never showed";
    program.kill();
    ASSERT_TRUE(program.waitForFinished(10000));
    ASSERT_TRUE(x.waitForGone("Decaventrix", 10s));

    const int before = test::XDriver::errors();
    EXPECT_FALSE(x.focus(main, 1s));
    EXPECT_GT(test::XDriver::errors(), before);
}

} // namespace
} // namespace dvx
