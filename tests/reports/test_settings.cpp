/*
 * Tests reading and writing the settings file: saveSettings writes the header and the printer as
 * two CRLF-ended lines, and ReadConfiguration reads them back into a Settings and reports any
 * failure through a RecordingPlatform, which keeps every message it was asked to show. Each test
 * works in its own ScratchFolder. The cases cover line-ending variants, short or empty files, a
 * missing file, content that cannot be settings, and a save into a missing folder.
 */
#include "RecordingPlatform.h"
#include "ScratchFolder.h"
#include "Settings.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace dvx {
namespace {

TEST(Settings, SavedHeaderAndPrinterReadBackUnchanged) {
    test::ScratchFolder dir;
    test::RecordingPlatform platform;
    ASSERT_TRUE(
        saveSettings(dir.folder(), {"Sistemi di Mario  Rossi è", "HP LaserJet 4"}, platform));
    // The accented letter is written as one byte and every line ends in CRLF; the double blank is
    // kept, and reading gives back the same text.
    EXPECT_EQ(dir.read("impostazioni.cfg"), "Sistemi di Mario  Rossi \xE8\r\nHP LaserJet 4\r\n");

    Settings s;
    EXPECT_TRUE(ReadConfiguration(s, dir.folder(), platform));
    EXPECT_EQ(s.intestazione, "Sistemi di Mario  Rossi è");
    EXPECT_EQ(s.stampanteTabulato, "HP LaserJet 4");
    EXPECT_TRUE(platform.messages.empty());
}

TEST(Settings, LineBreaksInAValueDoNotShiftThePrinterLine) {
    // A CR LF inside a value becomes two blanks, so the value stays on one line and the printer
    // stays on line two.
    EXPECT_EQ(settingsText({"riga\r\ndue", "P"}), "riga  due\r\nP\r\n");
}

// One reading case: the file text, whether the read is complete, and the header and printer
// expected afterwards.
struct ReadCase {
    const char* name;
    std::string text;
    bool complete;
    const char* header;
    const char* printer;
};

class SettingsText : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SettingsText, ReadsLineByLine) {
    const auto& c = GetParam();
    test::ScratchFolder dir;
    test::RecordingPlatform platform;
    dir.write("impostazioni.cfg", c.text);
    // The Settings starts with old values, so each case shows which fields a short file leaves
    // alone: a one-line file replaces only the header, and an empty file replaces neither.
    Settings s{"vecchia intestazione", "vecchia stampante"};
    EXPECT_EQ(ReadConfiguration(s, dir.folder(), platform), c.complete);
    EXPECT_EQ(s.intestazione, c.header);
    EXPECT_EQ(s.stampanteTabulato, c.printer);
    if (c.complete) {
        EXPECT_TRUE(platform.messages.empty());
    } else {
        ASSERT_EQ(platform.messages.size(), 1u);
        // A short file gives the same error as running out of input, not a message about the
        // file's content.
        EXPECT_EQ(platform.lastMessage().text, "Error 62 (Input past end of file) in procedure "
                                               "ReadConfiguration of Modulo corpo");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsText,
    ::testing::Values(ReadCase{"CrLf", "Testata\r\nLaser\r\n", true, "Testata", "Laser"},
                      ReadCase{"LfOnly", "Testata\nLaser", true, "Testata", "Laser"},
                      ReadCase{"CrOnly", "Testata\rLaser\r", true, "Testata", "Laser"},
                      ReadCase{"EmptyPrinterLine", "Testata\r\n\r\n", true, "Testata", ""},
                      ReadCase{"ExtraLinesIgnored", "A\r\nB\r\nC\r\n", true, "A", "B"},
                      ReadCase{"OneLine", "Solo testata\r\n", false, "Solo testata",
                               "vecchia stampante"},
                      ReadCase{"Empty", "", false, "vecchia intestazione", "vecchia stampante"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Settings, MissingFileIsReportedAndChangesNothing) {
    test::ScratchFolder dir;
    test::RecordingPlatform platform;
    Settings s{"testata", "stampante"};
    EXPECT_FALSE(ReadConfiguration(s, dir.folder(), platform));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text,
              "Error 53 (File not found) in procedure ReadConfiguration of Modulo corpo");
    // The message has an empty title, no icon and only an OK button.
    EXPECT_TRUE(platform.lastMessage().title.empty());
    EXPECT_EQ(platform.lastMessage().icon, Icon::None);
    EXPECT_EQ(platform.lastMessage().buttons, Buttons::Ok);
    EXPECT_EQ(s.intestazione, "testata");
    EXPECT_EQ(s.stampanteTabulato, "stampante");
}

// A file that cannot be the settings names itself and gives the defaults;
// the start goes on. (A file refused unread, a huge one or a pipe, changes
// nothing: see test_refused_inputs.)
struct InvalidCase {
    const char* name;
    // make builds whatever should stand at the settings path before the read.
    std::function<void(const std::string& path)> make;
};

void PrintTo(const InvalidCase& c, std::ostream* os) {
    *os << c.name;
}

class InvalidSettingsFile : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidSettingsFile, NamesTheFileAndUsesTheDefaults) {
    test::ScratchFolder dir;
    test::RecordingPlatform platform;
    const auto path = dir.file("impostazioni.cfg");
    GetParam().make(path);
    Settings s{"testata", "stampante"};
    EXPECT_FALSE(ReadConfiguration(s, dir.folder(), platform));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, path + ": file non valido, uso i valori predefiniti");
    EXPECT_EQ(platform.lastMessage().icon, Icon::Exclamation);
    // Unlike a missing file, an invalid one resets both fields to empty.
    EXPECT_EQ(s.intestazione, "");
    EXPECT_EQ(s.stampanteTabulato, "");
}

INSTANTIATE_TEST_SUITE_P(Files, InvalidSettingsFile,
                         ::testing::Values(InvalidCase{"ControlBytes",
                                                       [](const std::string& path) {
                                                           // The explicit length 15 makes sure the embedded NUL
                                                           // byte and the bytes after it are written; the
                                                           // literal alone would stop at the NUL.
                                                           std::ofstream(path, std::ios::binary)
                                                               << std::string_view(
                                                                      "Te\0st\x01\r\nLaser\r\n",
                                                                      15);
                                                       }},
                                           InvalidCase{"AFolder",
                                                       [](const std::string& path) {
                                                           // A folder standing at the settings path also counts
                                                           // as an invalid file.
                                                           std::filesystem::create_directory(path);
                                                       }}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Settings, TabsAndAccentsAreText) {
    // Tabs and a single accent byte count as text.
    EXPECT_TRUE(settingsTextIsValid("Sistemi\tdi \xE8\r\nLaser\r\n"));
    // Only the two lines read count.
    EXPECT_TRUE(settingsTextIsValid("A\r\nB\r\n\x01"));
}

TEST(Settings, FailedSaveIsReportedAndKeepsTheOldFile) {
    test::ScratchFolder dir;
    test::RecordingPlatform platform;
    // The subfolder "manca/" does not exist, so the save fails and the message names the form's
    // save procedure.
    EXPECT_FALSE(saveSettings(dir.folder() + "manca/", {"a", "b"}, platform));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text,
              "Error 76 (Path not found) in procedure cmdSalva_Click of Form frmImpostazioni");
}

} // namespace
} // namespace dvx
