// The guided calibration: from the test slip as printed and two marks and
// their boxes measured on the slip, the values that put the marks on the
// boxes. The measurements are made from the real test slip plan, passed
// through a printer that shifts and scales the page.

#include "GuidedCalibration.h"
#include "PlanItems.h"
#include "SlipPlan.h"

#include <gtest/gtest.h>

#include <utility>

namespace dvx {
namespace {

using test::rectsOf;

Calibration values(float left, float top, float xDist, float yDist) {
    Calibration c;
    c.left = left;
    c.top = top;
    c.xDist = xDist;
    c.yDist = yDist;
    return c;
}

// Where a point of the page ends up on the slip, millimetres from its edges.
struct PrinterFeed {
    double offsetX = 0.0;
    double offsetY = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;

    SlipPoint onSlip(double x, double y) const {
        return {offsetX + scaleX * x, offsetY + scaleY * y};
    }
};

// The centres of the first mark (number 5's box) and the last one (the far
// corner) of the test slip printed with these values.
std::pair<SlipPoint, SlipPoint> testSlipMarks(const Calibration& c, const PrinterFeed& feed) {
    const auto rects = rectsOf(testSlipPage(c, "", 2.0f));
    const auto centre = [&](const RectItem& r) {
        return feed.onSlip(r.x + r.width / 2, r.y + r.height / 2);
    };
    return {centre(rects.front()), centre(rects.back())};
}

struct RoundTrip {
    const char* name;
    Calibration printedWith;
    Calibration onTheBoxes; // the values whose marks fall on the boxes
    PrinterFeed feed;
};

class GuidedRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(GuidedRoundTrip, GivesBackTheValuesThatPutTheMarksOnTheBoxes) {
    const auto& c = GetParam();
    auto printedWith = c.printedWith;
    printedWith.quality = kQualityNormale;
    printedWith.printer = "Cantina";
    const auto [firstMark, farMark] = testSlipMarks(printedWith, c.feed);
    // The boxes are where the marks of the right values land.
    const auto [firstBox, farBox] = testSlipMarks(c.onTheBoxes, c.feed);

    const auto result = guidedCalibration(printedWith, {firstMark, firstBox, farMark, farBox});
    ASSERT_FALSE(result.refusal) << *result.refusal;
    EXPECT_NEAR(result.calibration.left, c.onTheBoxes.left, 1e-3);
    EXPECT_NEAR(result.calibration.top, c.onTheBoxes.top, 1e-3);
    EXPECT_NEAR(result.calibration.xDist, c.onTheBoxes.xDist, 1e-4);
    EXPECT_NEAR(result.calibration.yDist, c.onTheBoxes.yDist, 1e-4);
    EXPECT_EQ(result.calibration.quality, kQualityNormale);
    EXPECT_EQ(result.calibration.printer, "Cantina");
}

INSTANTIATE_TEST_SUITE_P(
    PrintedVersusMeasured, GuidedRoundTrip,
    ::testing::Values(
        RoundTrip{"AlreadyOnTheBoxes", startingCalibration(), startingCalibration(), {}},
        RoundTrip{"MarksLowAndToTheLeft",
                  startingCalibration(),
                  values(17.5f, 63.25f, 5, 6),
                  {4.0, -3.0, 1.0, 1.0}},
        RoundTrip{"BoxesFartherApart", startingCalibration(), values(20, 60, 5.08f, 6.35f), {}},
        RoundTrip{"PrinterShrinksThePage",
                  startingCalibration(),
                  values(22, 58.5f, 5.08f, 6.35f),
                  {1.5, 2.0, 0.97, 0.985}},
        RoundTrip{"PrinterStretchesOneAxis",
                  values(25, 50, 4.5f, 7),
                  values(19, 61, 5.2f, 6.1f),
                  {-2.0, 0.5, 1.0, 1.02}},
        // A folder without "print.cfg": every mark at one spot, so only the
        // boxes tell the distances, the printer's scale taken as 1.
        RoundTrip{"FirstPrintAllAtZero",
                  Calibration{},
                  values(21, 61.5f, 5.08f, 6.35f),
                  {0.5, 1.0, 1.0, 1.0}},
        RoundTrip{"MarksPrintedTooCloseForAScale",
                  values(20, 60, 0.5f, 0.5f),
                  values(20, 60, 5, 6),
                  {3.0, 3.0, 1.0, 1.0}}),
    [](const auto& param) { return std::string(param.param.name); });

// Measured by hand on a slip printed with Left 20, Top 60, Xdist 5, Ydist 6
// (mark centres at 21, 61 and 86, 133): the first box's centre 2 mm right of
// its mark and 1 mm above it, the far box's 1.3 mm right and 6 mm below.
TEST(GuidedCalibration, MovesEachMarkByItsDistanceFromItsBox) {
    const MarkMeasurements measured{{21, 61}, {23, 60}, {86, 133}, {87.3, 139}};
    const auto result = guidedCalibration(startingCalibration(), measured);
    ASSERT_FALSE(result.refusal) << *result.refusal;
    EXPECT_NEAR(result.calibration.left, 22.0, 1e-4);
    EXPECT_NEAR(result.calibration.top, 59.0, 1e-4);
    EXPECT_NEAR(result.calibration.xDist, (87.3 - 23.0) / 13, 1e-5);
    EXPECT_NEAR(result.calibration.yDist, (139.0 - 60.0) / 12, 1e-5);
}

struct Refused {
    const char* name;
    MarkMeasurements measured;
    const char* reasonStart;
};

class GuidedRefusal : public ::testing::TestWithParam<Refused> {};

TEST_P(GuidedRefusal, SaysWhyAndGivesNoValues) {
    const auto& c = GetParam();
    const auto result = guidedCalibration(startingCalibration(), c.measured);
    ASSERT_TRUE(result.refusal);
    EXPECT_TRUE(result.refusal->starts_with(c.reasonStart)) << *result.refusal;
}

// Printed with the starting values: the mark centres are at 21, 61 and 86, 133.
INSTANTIATE_TEST_SUITE_P(
    MeasurementsThatCannotBe, GuidedRefusal,
    ::testing::Values(Refused{"MarksSwapped",
                              {{86, 133}, {86, 133}, {21, 61}, {21, 61}},
                              "Le misure dei due segni non corrispondono alla scheda di prova"},
                      Refused{"FarMarkMisreadByTenCentimetres",
                              {{21, 61}, {21, 61}, {186, 133}, {186, 133}},
                              "Le misure dei due segni non corrispondono alla scheda di prova"},
                      Refused{"FirstBoxBeyondTheLeftEdge",
                              {{21, 61}, {0.5, 61}, {86, 133}, {86, 133}},
                              "Taratura non valida: Left = -0.5 mm, fuori dalla schedina"},
                      Refused{"BoxesThirtyOneMillimetresApart",
                              {{21, 61}, {21, 61}, {86, 133}, {21 + 13 * 31, 133}},
                              "Taratura non valida: Xdist = 31 mm, fuori dalla schedina"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GuidedCalibration, SummaryShowsEachValueBeforeAndAfterAsTheWindowDoes) {
    EXPECT_EQ(
        guidedCalibrationSummary(startingCalibration(), values(21.5f, 58.25f, 5.02f, 6.1f), ","),
        "Numero 5  X: 20 \u2192 21,5  Y: 60 \u2192 58,25\n"
        "Distanza tra Numeri  X: 5 \u2192 5,02  Y: 6 \u2192 6,1");
}

} // namespace
} // namespace dvx
