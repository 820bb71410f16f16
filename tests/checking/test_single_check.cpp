// The single check: the winning fields, their messages, the lists of
// winning columns and the max and min captions.

#include "CheckFixtures.h"
#include "LexicographicColumns.h"
#include "NumberSet.h"
#include "Progress.h"
#include "RecordingPlatform.h"
#include "SingleCheck.h"

#include <gtest/gtest.h>

#include <vector>

namespace dvx {
namespace {

// Copies the eleven literals into the field array: ten number fields, then the Numerone field at
// index 10.
SpoglioFields fieldsOf(std::array<const char*, kSpoglioFields> texts) {
    SpoglioFields fields;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        fields[k] = texts[k];
    }
    return fields;
}

struct Refusal {
    const char* name;
    SpoglioFields fields;
    const char* message;
    // Index of the field expected to receive focus after the refusal.
    int focus;
    SpoglioFields sorted; // what the fields show afterwards
};

class RefusedFields : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedFields, ShowTheMessageAndScoreNothing) {
    const auto& c = GetParam();
    const auto system = test::systemOf({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, 0, 2.0f);
    WinningColumn winning;
    winning.at(1) = 7; // a previous check's column stays
    const WinningColumn before = winning;
    test::RecordingPlatform platform;
    Progress progress;
    auto fields = c.fields;

    // Spoglio sorts the ten number fields before validating, with empty fields first, and leaves
    // the Numerone field in place. The focus index refers to the sorted order.
    const auto outcome = Spoglio(fields, winning, *system, platform, progress);

    EXPECT_FALSE(outcome.result.has_value());
    EXPECT_EQ(outcome.focusField, c.focus);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, c.message);
    EXPECT_EQ(platform.lastMessage().title, "Colonna Errata");
    EXPECT_EQ(platform.lastMessage().icon, Icon::Exclamation);
    EXPECT_EQ(platform.lastMessage().buttons, Buttons::Ok);
    // The sorting stays visible in the fields even though the check was refused.
    EXPECT_EQ(fields, c.sorted);
    // A refused check leaves the stored winning column untouched.
    EXPECT_EQ(winning, before);
    EXPECT_EQ(platform.busyDepth, 0);
}

// Repeats are reported before range errors, as RepeatBeforeRange shows with 21 twice, and focus
// goes to the first of the repeated pair. Two empty fields count as a repeat; one empty field
// counts as the value 0. Numerone errors point at field 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFields,
    ::testing::Values(
        Refusal{"RepeatedNumber",
                fieldsOf({"09", "01", "02", "03", "04", "05", "06", "07", "08", "09", "05"}),
                "Duplicazione di numeri", 8,
                fieldsOf({"01", "02", "03", "04", "05", "06", "07", "08", "09", "09", "05"})},
        Refusal{"TwoEmptyNumbersAreARepeat",
                fieldsOf({"01", "", "02", "03", "04", "05", "06", "07", "", "08", "05"}),
                "Duplicazione di numeri", 0,
                fieldsOf({"", "", "01", "02", "03", "04", "05", "06", "07", "08", "05"})},
        Refusal{"OneEmptyNumber",
                fieldsOf({"01", "02", "03", "04", "05", "06", "07", "08", "09", "", "05"}),
                "Valore 0 non ammesso", 0,
                fieldsOf({"", "01", "02", "03", "04", "05", "06", "07", "08", "09", "05"})},
        Refusal{"NumberAboveTwenty",
                fieldsOf({"21", "02", "03", "04", "05", "06", "07", "08", "09", "10", "05"}),
                "Valore 21 non ammesso", 9,
                fieldsOf({"02", "03", "04", "05", "06", "07", "08", "09", "10", "21", "05"})},
        Refusal{"RepeatBeforeRange",
                fieldsOf({"21", "21", "03", "04", "05", "06", "07", "08", "09", "10", "00"}),
                "Duplicazione di numeri", 8,
                fieldsOf({"03", "04", "05", "06", "07", "08", "09", "10", "21", "21", "00"})},
        Refusal{"EmptyNumerone",
                fieldsOf({"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", ""}),
                "Valore 0 non ammesso", 10,
                fieldsOf({"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", ""})},
        Refusal{"NumeroneAboveTwenty",
                fieldsOf({"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "99"}),
                "Valore 99 non ammesso", 10,
                fieldsOf({"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "99"})}),
    [](const auto& c) { return std::string(c.param.name); });

// Leading spaces are skipped and digits are read up to the first other character. A text without
// leading digits gives 0, so "_3" is 0 while " 3" is 3.
TEST(FieldValue, ReadsTheLeadingDigits) {
    EXPECT_EQ(fieldValue("07"), 7);
    EXPECT_EQ(fieldValue("20"), 20);
    EXPECT_EQ(fieldValue(""), 0);
    EXPECT_EQ(fieldValue("__"), 0);
    EXPECT_EQ(fieldValue("5_"), 5);
    EXPECT_EQ(fieldValue(" 3"), 3);
    EXPECT_EQ(fieldValue("_3"), 0);
}

class CountingProgress final : public Progress {
public:
    int yields = 0;
    // Counts how many times the check yields to the caller during a long run.
    void yield() override { ++yields; }
};

// The integral system of all 20 numbers, rows in lexicographic order.
std::unique_ptr<SystemState> integralOfTwenty(std::uint8_t numerone, float price) {
    // Every 10-number set of 1..20 in lexicographic order. Entry 0 of that list is skipped, so
    // columns[0] holds entry 1.
    const auto sets = test::lexicographicColumns(test::numbersUpTo(kNumbers));
    std::vector<test::Column> columns(sets.size() - 1);
    for (std::size_t i = 1; i < sets.size(); ++i) {
        // rowOfSet writes each set as the numbers of one column.
        rowOfSet(sets[i], columns[i - 1].data());
    }
    return test::systemOf(columns, numerone, price);
}

// The binomial coefficient is built incrementally, and each partial product is divisible by i. For
// example, choose(10,3) goes 8, then 8*9/2 = 36, then 36*10/3 = 120.
int choose(int n, int k) {
    int c = 1;
    for (int i = 1; i <= k; ++i) {
        c = c * (n - k + i) / i;
    }
    return c;
}

// systemNumerone is the system's Numerone (0 for none), winNumerone the winning Numerone field
// text, and hit whether a hit is expected.
struct Stake {
    const char* name;
    std::uint8_t systemNumerone;
    const char* winNumerone;
    float price;
    bool hit;
};

class IntegralOfTwenty : public ::testing::TestWithParam<Stake> {};

// A winning column meets C(10,p) x C(10,10-p) columns of the integral system in p numbers.
TEST_P(IntegralOfTwenty, ListsEveryWinningColumnUnderTheNumeroneHit) {
    const auto& c = GetParam();
    const auto system = integralOfTwenty(c.systemNumerone, c.price);
    // The numbers are given unsorted; Spoglio puts them in order in the fields.
    auto fields =
        fieldsOf({"20", "18", "03", "05", "07", "09", "11", "13", "15", "17", c.winNumerone});
    WinningColumn winning;
    test::RecordingPlatform platform;
    CountingProgress progress;

    const auto outcome = Spoglio(fields, winning, *system, platform, progress);

    ASSERT_TRUE(outcome.result.has_value());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(fields, fieldsOf({"03", "05", "07", "09", "11", "13", "15", "17", "18", "20",
                                c.winNumerone}));
    // The sorted fields are stored in the winning column, and the Numerone field's value goes in
    // its own position.
    EXPECT_EQ(winningSet(winning), test::setOf({3, 5, 7, 9, 11, 13, 15, 17, 18, 20}));
    EXPECT_EQ(winning.at(kNumeronePosition), fieldValue(c.winNumerone));
    const auto& r = *outcome.result;
    // Every column of the system carries the same Numerone, so either all scores are hits or none
    // are.
    EXPECT_EQ(r.numeroneHit, c.hit);
    for (int points = 0; points <= kMaxPoints; ++points) {
        // Columns meeting the winner in exactly p numbers take p from its 10 and 10-p from the 10
        // it lacks; for example, p = 9 gives 10 x 10 = 100.
        const int meeting = choose(10, points) * choose(10, 10 - points);
        const int listed = pointsWin(points, c.price) ? meeting : 0;
        for (const bool hit : {false, true}) {
            // A negative index marks a score with no list, which is skipped.
            const int index = singleCheckIndex(points, hit);
            if (index >= 0) {
                // All meeting columns go to the list of the actual hit state, as long as pointsWin
                // allows that score at this price; the other state's list stays empty.
                EXPECT_EQ(r.lists[static_cast<std::size_t>(index)].size(),
                          static_cast<std::size_t>(hit == c.hit ? listed : 0))
                    << points << (hit ? "+1" : "");
            }
        }
    }
    const std::string plus = c.hit ? "+1" : "";
    // Max is 10 because the winning set is itself a column, and min is 0 because its complement is
    // too. The caption has two spaces before the number.
    EXPECT_EQ(maxPuntiCaption(r), "Massimo punteggio raggiunto  10" + plus);
    EXPECT_EQ(minPuntiCaption(r), "Minimo punteggio raggiunto  0" + plus);
    EXPECT_EQ(progress.yields, 18); // after columns 10000, 20000, ..., 180000
    EXPECT_EQ(platform.busyDepth, 0);
}

// A Numerone equal to one of the ten numbers still hits. A system with Numerone 0 never hits, even
// against 07.
INSTANTIATE_TEST_SUITE_P(Cases, IntegralOfTwenty,
                         ::testing::Values(Stake{"NumeroneHit", 7, "07", 2.0f, true},
                                           Stake{"NumeroneMissed", 7, "08", 2.0f, false},
                                           Stake{"SystemWithoutNumerone", 0, "07", 2.0f, false},
                                           Stake{"NumeroneAmongTheNumbers", 3, "03", 2.0f, true},
                                           Stake{"LowerPrice", 7, "07", 1.0f, true}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(SingleCheck, ListsRowsByColumnNumberAndTakesEveryColumnIntoMaxAndMin) {
    // Against 1..9 and 20: row 2 scores 9, rows 1 and 4 score 1, row 3 scores 5.
    const auto system = test::systemOf({{1, 11, 12, 13, 14, 15, 16, 17, 18, 19},
                                        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                        {1, 2, 3, 4, 5, 11, 12, 13, 14, 15},
                                        {2, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
                                       0, 1.0f);
    // Positions 1..9 take 1..9 and position 10 takes 20. The Numerone 4 cannot hit, since the
    // system has none.
    WinningColumn winning;
    for (int p = 1; p <= 9; ++p) {
        winning.at(p) = static_cast<std::uint8_t>(p);
    }
    winning.at(10) = 20;
    winning.at(kNumeronePosition) = 4;
    Progress progress;

    // Scores against the stored winning column directly, without going through the fields.
    const auto r = scoreAgainstWinningColumn(*system, winning, progress);

    // At price 1.0 only the 9-point list is filled, holding the 1-based column number 2. Scores 1
    // and 5 fill no list, yet max and min are taken over every column: 9 and 1.
    for (int index = 0; index < kCategoryCount; ++index) {
        const auto expected = index == singleCheckIndex(9, false) ? std::vector<std::int32_t>{2}
                                                                  : std::vector<std::int32_t>{};
        EXPECT_EQ(r.lists[static_cast<std::size_t>(index)], expected) << index;
    }
    EXPECT_EQ(maxPuntiCaption(r), "Massimo punteggio raggiunto  9");
    EXPECT_EQ(minPuntiCaption(r), "Minimo punteggio raggiunto  1");
    // Row captions are "c." followed by the column number, up to the 184756 columns of a full
    // system.
    EXPECT_EQ(columnRowText(17), "c.17");
    EXPECT_EQ(columnRowText(184756), "c.184756");
}

TEST(WinningColumnFields, InitShowsTheStoredPositionsAndKeepsTheOthers) {
    WinningColumn winning;
    winning.at(1) = 3;
    winning.at(10) = 20;
    winning.at(kNumeronePosition) = 7;
    auto fields = fieldsOf({"", "12", "", "", "", "", "", "", "", "", ""});

    // Stored nonzero positions are written as two-digit texts into fields 0..9, with the Numerone
    // in field 10. Positions left at 0 keep their field text, as "12" does.
    showWinningColumn(winning, fields);

    EXPECT_EQ(fields, fieldsOf({"03", "12", "", "", "", "", "", "", "", "20", "07"}));
}

TEST(WinningColumnFields, LeavingAFieldStoresOnlyAValue) {
    WinningColumn winning;
    winning.at(3) = 9;
    auto fields = fieldsOf({"", "", "", "", "", "", "", "", "", "", "14"});

    leaveField(fields, 2, winning);  // empty: the stored 9 stays
    leaveField(fields, 10, winning); // the Numerone field feeds position 11

    EXPECT_EQ(winning.at(3), 9);
    // Field 10 holds "14", which is read into kNumeronePosition.
    EXPECT_EQ(winning.at(kNumeronePosition), 14);
}

TEST(WinningColumnFields, ClearEmptiesColumnAndFields) {
    WinningColumn winning;
    winning.at(5) = 5;
    auto fields = fieldsOf({"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11"});

    // The winning column and all eleven fields return to their default state.
    clearWinningColumn(winning, fields);

    EXPECT_EQ(winning, WinningColumn{});
    EXPECT_EQ(fields, SpoglioFields{});
}

} // namespace
} // namespace dvx
