/*
 * Checks how a printer calibration is saved to and read from print.cfg, how damaged or unprintable
 * files are read, the calibration window's scroll-bar conversions and the choice of printer.
 * SalvaTaratura writes each value at the start of its own 128-byte record and the printer name
 * after a length at byte 640; LeggiTaratura, parseCalibration and readFittingCalibration read
 * those bytes back. calibrationOutsideSlip decides whether values can print, and
 * readFittingCalibration uses it to fall back when they cannot. Save errors reach the platform as
 * messages, which RecordingPlatform collects.
 */
#include "Calibration.h"
#include "PrinterChoice.h"
#include "RecordingPlatform.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace dvx {
namespace {

// Fills every field the file stores, so each record can be found in the saved bytes.
Calibration sample(std::string printer) {
    Calibration c;
    c.top = 55.5f;
    c.left = 12.25f;
    c.xDist = 5.08f;
    c.yDist = 8.47f;
    c.quality = kQualityNormale;
    c.printer = std::move(printer);
    return c;
}

// Gives a float's four bytes lowest first by reinterpreting its bits, the order the file is
// compared in.
std::string floatBytes(float v) {
    const auto bits = std::bit_cast<std::uint32_t>(v);
    return {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8 & 0xFF),
            static_cast<char>(bits >> 16 & 0xFF), static_cast<char>(bits >> 24 & 0xFF)};
}

TEST(Calibration, NewFileHasEachValueAtTheStartOfItsRecord) {
    test::ScratchFolder dir;
    test::RecordingPlatform platform;
    const std::string name = "Stampante Ufficio 01"; // 20 characters
    ASSERT_TRUE(SalvaTaratura(dir.folder(), sample(name), platform));

    const auto bytes = dir.read("print.cfg");
    // 662 = five 128-byte records (640), 2 bytes of name length and the 20-byte name.
    ASSERT_EQ(bytes.size(), 662u);
    EXPECT_EQ(bytes.substr(0, 4), floatBytes(5.08f));
    EXPECT_EQ(bytes.substr(128, 4), floatBytes(8.47f));
    EXPECT_EQ(bytes.substr(256, 4), floatBytes(55.5f));
    EXPECT_EQ(bytes.substr(384, 4), floatBytes(12.25f));
    EXPECT_EQ(bytes.substr(512, 4), std::string("\x02\x00\x0F\x27", 4));
    // The name length in two bytes, lowest first: 20 here, 5 for the five-letter name further
    // down.
    EXPECT_EQ(bytes.substr(640, 2), std::string("\x14\x00", 2));
    EXPECT_EQ(bytes.substr(642), name);

    const auto back = LeggiTaratura(dir.folder());
    EXPECT_EQ(back.xDist, 5.08f);
    EXPECT_EQ(back.yDist, 8.47f);
    EXPECT_EQ(back.top, 55.5f);
    EXPECT_EQ(back.left, 12.25f);
    EXPECT_TRUE(back.normalQuality());
    EXPECT_EQ(back.printer, name);
    // A successful save posts no message.
    EXPECT_TRUE(platform.messages.empty());
}

TEST(Calibration, ShorterNameKeepsTheFileLength) {
    test::ScratchFolder dir;
    test::RecordingPlatform platform;
    ASSERT_TRUE(SalvaTaratura(dir.folder(), sample("Stampante molto lunga di rete"), platform));
    auto shorter = sample("PDF");
    shorter.quality = kQualityBassa;
    ASSERT_TRUE(SalvaTaratura(dir.folder(), shorter, platform));

    const auto bytes = dir.read("print.cfg");
    // Saving does not truncate: the earlier 29-character name keeps the file at 642 + 29 bytes,
    // and "PDF" overwrites only its first three bytes.
    EXPECT_EQ(bytes.size(), 642u + 29u);
    EXPECT_EQ(bytes.substr(642), "PDFmpante molto lunga di rete");
    const auto back = LeggiTaratura(dir.folder());
    // The length prefix, not the end of the file, bounds the name, so the old tail is never read.
    EXPECT_EQ(back.printer, "PDF");
    EXPECT_FALSE(back.normalQuality());
}

TEST(Calibration, PrinterNameIsWindows1252OnDisk) {
    test::ScratchFolder dir;
    test::RecordingPlatform platform;
    ASSERT_TRUE(SalvaTaratura(dir.folder(), sample("Città"), platform));
    const auto bytes = dir.read("print.cfg");
    // Five letters, five bytes on disk: the accented letter takes one byte, and reading turns it
    // back into the saved string.
    EXPECT_EQ(bytes.substr(640), std::string("\x05\x00"
                                             "Citt\xE0",
                                             7));
    EXPECT_EQ(LeggiTaratura(dir.folder()).printer, "Città");
}

TEST(Calibration, MissingFileReadsAsZeros) {
    test::ScratchFolder dir;
    const auto c = LeggiTaratura(dir.folder());
    EXPECT_EQ(c.xDist, 0.0f);
    EXPECT_EQ(c.top, 0.0f);
    // With no file the quality is 0, which does not count as normal quality.
    EXPECT_FALSE(c.normalQuality());
    EXPECT_TRUE(c.printer.empty());
}

struct DamageCase {
    const char* name;
    std::size_t keep;    // bytes of the good file kept
    std::size_t patchAt; // where patch is written (when not empty)
    std::string patch;
    float left;
    std::int16_t quality;
    std::string printer;
};

class DamagedCalibration : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedCalibration, ReadsWhatIsThereAndNoMore) {
    const auto& c = GetParam();
    // The sample named "Laser" gives a 647-byte file, 642 + 5, the length of the Whole case.
    auto bytes = calibrationBytes(sample("Laser"), {}).substr(0, c.keep);
    if (!c.patch.empty()) {
        bytes.replace(c.patchAt, c.patch.size(), c.patch);
    }
    const auto read = parseCalibration(bytes);
    // Xdist sits in the first four bytes, so every case, even the one cut at 300, still reads it.
    EXPECT_EQ(read.xDist, 5.08f);
    EXPECT_EQ(read.left, c.left);
    EXPECT_EQ(read.quality, c.quality);
    EXPECT_EQ(read.printer, c.printer);
}

// Cutting inside the name drops the whole name; cutting before byte 384 leaves Left and quality at
// 0; overwriting the quality's first two bytes reads quality 0; a name length past the end gives
// an empty name while the other values stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCalibration,
    ::testing::Values(DamageCase{"Whole", 647, 0, "", 12.25f, kQualityNormale, "Laser"},
                      DamageCase{"CutInsideTheName", 645, 0, "", 12.25f, kQualityNormale, ""},
                      DamageCase{"CutBeforeLeft", 300, 0, "", 0.0f, 0, ""},
                      DamageCase{"QualityWithoutIntegerTag", 647, 512, std::string("\x03\x00", 2),
                                 12.25f, 0, "Laser"},
                      DamageCase{"NameLongerThanTheFile", 647, 640, std::string("\xFF\xFF", 2),
                                 12.25f, kQualityNormale, ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Calibration, SaveIntoMissingFolderShowsTheError) {
    test::ScratchFolder dir;
    test::RecordingPlatform platform;
    // The folder does not exist, so the save returns false.
    EXPECT_FALSE(SalvaTaratura(dir.folder() + "manca/", sample("Laser"), platform));
    ASSERT_EQ(platform.messages.size(), 1u);
    // Exactly one message, giving error number, text, procedure and form, with no icon and no
    // title.
    EXPECT_EQ(platform.lastMessage().text,
              "Error 76 (Path not found) in procedure cmdSalva_Click of Form frmTaratura");
    EXPECT_EQ(platform.lastMessage().icon, Icon::None);
    EXPECT_TRUE(platform.lastMessage().title.empty());
}

TEST(Calibration, ScrollBarsHoldHundredthsOfAMillimetre) {
    // Scroll values are hundredths of a millimetre: 1234 gives 12.34 mm, and 55.5 mm gives 5550.
    EXPECT_EQ(millimetresOf(1234), 12.34f);
    EXPECT_EQ(scrollValueOf(12.34f, kDistanceScrollMax), 1234);
    EXPECT_EQ(scrollValueOf(55.5f, kPositionScrollMax), 5550);
    // Values outside a bar's range clamp to its maximum or to 0; 31 mm already exceeds the
    // distance bar's maximum.
    EXPECT_EQ(scrollValueOf(400.0f, kPositionScrollMax), kPositionScrollMax);
    EXPECT_EQ(scrollValueOf(31.0f, kDistanceScrollMax), kDistanceScrollMax);
    EXPECT_EQ(scrollValueOf(-2.0f, kDistanceScrollMax), 0);
    // Uses the given decimal mark, dot by default, and drops trailing zeros: 550 gives "5.5", 500
    // gives "5".
    EXPECT_EQ(millimetreText(1234), "12.34");
    EXPECT_EQ(millimetreText(508, ","), "5,08");
    EXPECT_EQ(millimetreText(550), "5.5");
    EXPECT_EQ(millimetreText(500), "5");
    EXPECT_EQ(millimetreText(0), "0");
}

struct SlipFitCase {
    // A pointer to member, so one table can set any of the four values.
    float Calibration::*field;
    float millimetres;
    const char* refusal; // nullptr: the calibration fits
};

class CalibrationOnTheSlip : public ::testing::TestWithParam<SlipFitCase> {};

TEST_P(CalibrationOnTheSlip, RefusesWhatTheWindowCouldNotSet) {
    Calibration calibration;
    calibration.left = 20.0f;
    calibration.top = 60.0f;
    calibration.xDist = 5.0f;
    calibration.yDist = 6.0f;
    // Starts from values that fit and changes one field, so any refusal names that field.
    calibration.*GetParam().field = GetParam().millimetres;
    const auto refusal = calibrationOutsideSlip(calibration);
    if (GetParam().refusal == nullptr) {
        EXPECT_FALSE(refusal) << *refusal;
    } else {
        ASSERT_TRUE(refusal);
        EXPECT_EQ(*refusal, GetParam().refusal);
    }
}

// Left and Top must lie in 0-300 mm and the distances in 0-30 mm, both ends allowed; NaN and
// infinities are refused and shown as nan, inf and -inf; a zero distance is refused on its own
// because every box would fall on one point.
INSTANTIATE_TEST_SUITE_P(
    Values, CalibrationOnTheSlip,
    ::testing::Values(
        SlipFitCase{&Calibration::left, 0.0f, nullptr},
        SlipFitCase{&Calibration::top, 300.0f, nullptr},
        SlipFitCase{&Calibration::xDist, 30.0f, nullptr},
        SlipFitCase{&Calibration::top, 1e30f,
                    "Taratura non valida: Top = 1e+30 mm, fuori dalla schedina (0 - 300 mm). "
                    "Rifare la taratura."},
        SlipFitCase{&Calibration::left, -0.5f,
                    "Taratura non valida: Left = -0.5 mm, fuori dalla schedina (0 - 300 mm). "
                    "Rifare la taratura."},
        SlipFitCase{&Calibration::yDist, 30.5f,
                    "Taratura non valida: Ydist = 30.5 mm, fuori dalla schedina (0 - 30 mm). "
                    "Rifare la taratura."},
        SlipFitCase{&Calibration::left, std::numeric_limits<float>::quiet_NaN(),
                    "Taratura non valida: Left = nan mm, fuori dalla schedina (0 - 300 mm). "
                    "Rifare la taratura."},
        SlipFitCase{&Calibration::top, std::numeric_limits<float>::infinity(),
                    "Taratura non valida: Top = inf mm, fuori dalla schedina (0 - 300 mm). "
                    "Rifare la taratura."},
        SlipFitCase{&Calibration::xDist, -std::numeric_limits<float>::infinity(),
                    "Taratura non valida: Xdist = -inf mm, fuori dalla schedina (0 - 30 mm). "
                    "Rifare la taratura."},
        SlipFitCase{&Calibration::xDist, 0.0f,
                    "Taratura non valida: Xdist = 0 mm: tutte le caselle su un punto. "
                    "Rifare la taratura."},
        SlipFitCase{&Calibration::yDist, 0.0f,
                    "Taratura non valida: Ydist = 0 mm: tutte le caselle su un punto. "
                    "Rifare la taratura."}));

// Unlike a single zero distance, which is refused above, all four values at zero pass the check.
TEST(Calibration, NeverMadeIsLeftToThePrintWindowsQuestion) {
    // All four at 0, as a missing file reads: the print window asks first.
    EXPECT_FALSE(calibrationOutsideSlip(Calibration{}));
}

// A file whose values cannot print is not taken: the window keeps the values
// in use (or the starting ones when those cannot print either) and says why.
struct FittingCase {
    const char* name;
    std::size_t patchAt; // the record patched with the value below
    float stored;
    // Whether the fallback passes calibrationOutsideSlip; when false its Top is set to -1.
    bool fallbackFits;
    float left; // what the window gets
    float xDist;
    // Whether a refusal message comes back.
    bool refused;
};

class FittingCalibration : public ::testing::TestWithParam<FittingCase> {};

TEST_P(FittingCalibration, KeepsThePreviousValuesOfAFileThatCannotPrint) {
    const auto& c = GetParam();
    test::ScratchFolder dir;
    auto bytes = calibrationBytes(sample("Laser"), {});
    // Overwrites one float of an otherwise fitting file: offset 384 is Left, offset 0 is Xdist.
    bytes.replace(c.patchAt, 4, floatBytes(c.stored));
    dir.write("print.cfg", bytes);
    Calibration fallback = sample("Vecchia");
    fallback.left = 30.0f;
    fallback.xDist = 4.0f;
    if (!c.fallbackFits) {
        // -1 mm is below the Top range, so the fallback cannot print either.
        fallback.top = -1.0f;
    }
    const auto reading = readFittingCalibration(dir.folder(), fallback);
    EXPECT_EQ(reading.refusal.has_value(), c.refused);
    EXPECT_EQ(reading.calibration.left, c.left);
    EXPECT_EQ(reading.calibration.xDist, c.xDist);
    // In every case the calibration handed back passes the slip check.
    EXPECT_FALSE(calibrationOutsideSlip(reading.calibration));
    // The printer and the quality are the file's all the same.
    EXPECT_EQ(reading.calibration.printer, "Laser");
    EXPECT_EQ(reading.calibration.quality, kQualityNormale);
}

// A refused file gives the fallback's Left 30 and Xdist 4; when the fallback is refused too, the
// window gets Left 20 and Xdist 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, FittingCalibration,
    ::testing::Values(FittingCase{"FileFits", 384, 12.25f, true, 12.25f, 5.08f, false},
                      FittingCase{"LeftNotANumber", 384, std::numeric_limits<float>::quiet_NaN(),
                                  true, 30.0f, 4.0f, true},
                      FittingCase{"XdistInfinite", 0, std::numeric_limits<float>::infinity(), true,
                                  30.0f, 4.0f, true},
                      FittingCase{"XdistZero", 0, 0.0f, true, 30.0f, 4.0f, true},
                      FittingCase{"PreviousCannotPrintEither", 0, 0.0f, false, 20.0f, 5.0f, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Calibration, QualityOptionsAreNormaleForNineNineNineNineOnly) {
    // Only kQualityNormale maps to option 0; any other value, 0 included, maps to option 1, and
    // options 0 and 1 map back to 9999 and 1111.
    EXPECT_EQ(qualityOption(kQualityNormale), 0);
    EXPECT_EQ(qualityOption(kQualityBassa), 1);
    EXPECT_EQ(qualityOption(0), 1);
    EXPECT_EQ(qualityOfOption(0), 9999);
    EXPECT_EQ(qualityOfOption(1), 1111);
}

struct ChoiceCase {
    std::vector<std::string> installed;
    const char* stored;
    int index;
    const char* warning; // empty = none
};

class PrinterChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PrinterChoiceTable, PicksTheStoredPrinterOrWarns) {
    const auto& c = GetParam();
    // The stored name is looked up among the installed printers; a match gives its index and no
    // warning.
    const auto choice = choosePrinter(c.installed, c.stored);
    EXPECT_EQ(choice.index, c.index);
    EXPECT_EQ(choice.warning.value_or(""), c.warning);
}

// An unknown name, or an empty one even with an empty entry installed, picks index 0 and warns;
// with nothing installed the index is -1 with its own warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterChoiceTable,
    ::testing::Values(ChoiceCase{{"A", "B", "C"}, "B", 1, ""},
                      ChoiceCase{{"A", "B"}, "Vecchia", 0, "Attenzione selezionare una stampante"},
                      ChoiceCase{{"A", ""}, "", 0, "Attenzione selezionare una stampante"},
                      ChoiceCase{{}, "A", -1, "Attenzione nessuna stampante installata"}));

} // namespace
} // namespace dvx
