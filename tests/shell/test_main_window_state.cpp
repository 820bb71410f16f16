/*
 * Checks what the main window shows for a system's state: for each WindowState, exactly which
 * controls are enabled or disabled; the check marks on condition menus; the numbers label; the
 * status bar texts with locale separators; the price options; and the caption and splash texts.
 * The control names come from the mainWindowRows table, and every lookup takes that table plus a
 * name. enabledIn gives an empty optional for a control the state leaves alone, so the table lists
 * only controls that are set.
 */
#include "MainWindowRows.h"
#include "MainWindowState.h"

#include "ProgramInfo.h"
#include "SystemOps.h"

#include <gtest/gtest.h>

#include <map>

namespace dvx {
namespace {

using Expected = std::map<std::string_view, bool>;

struct StateCase {
    WindowState state;
    // Any control missing from this map must come back from enabledIn with no value.
    Expected enabled; // every control the state sets, with its value
};

class WindowStateTable : public ::testing::TestWithParam<StateCase> {};

TEST_P(WindowStateTable, SetsExactlyTheListedControls) {
    const auto& [state, expected] = GetParam();
    Expected actual;
    for (const auto& control : mainWindowControls(mainWindowRows())) {
        // Only controls with a value go into actual, so comparing the maps checks each value and
        // also that no unlisted control is touched.
        if (const auto value = enabledIn(mainWindowRows(), state, control.name)) {
            actual[control.name] = *value;
        }
    }
    EXPECT_EQ(actual, expected);
}

// Editing disables every control that needs a developed system, cmdAdatta and cmdCalcolo included,
// and enables number entry; Developed reverses that and leaves menucondizioni alone; AfterDiscard
// enables both number entry and menucondizioni.
INSTANTIATE_TEST_SUITE_P(States, WindowStateTable,
                         ::testing::Values(StateCase{WindowState::Editing,
                                                     {{"menucondizioni", false},
                                                      {"menuoperazioni", false},
                                                      {"menuvisualizza", false},
                                                      {"menuMescola", false},
                                                      {"menuSpoglio", false},
                                                      {"menumodifiche", false},
                                                      {"menustampa", false},
                                                      {"cmdModifiche", false},
                                                      {"cmdAdatta", false},
                                                      {"cmdCalcolo", false},
                                                      {"cmdSpoglio", false},
                                                      {"cmdVisualizza", false},
                                                      {"cmdSchedine", false},
                                                      {"cmdTabulato", false},
                                                      {"frameNumeri", true},
                                                      {"menucalcolo", true},
                                                      {"menuadattamatrice", true},
                                                      {"cmdCancella", true}}},
                                           StateCase{WindowState::Developed,
                                                     {{"menuvisualizza", true},
                                                      {"menuMescola", true},
                                                      {"menuSpoglio", true},
                                                      {"menumodifiche", true},
                                                      {"menustampa", true},
                                                      {"cmdModifiche", true},
                                                      {"cmdSpoglio", true},
                                                      {"cmdVisualizza", true},
                                                      {"cmdSchedine", true},
                                                      {"cmdTabulato", true},
                                                      {"menucalcolo", false},
                                                      {"frameNumeri", false},
                                                      {"menuadattamatrice", false},
                                                      {"cmdCancella", false},
                                                      {"cmdAdatta", false},
                                                      {"cmdCalcolo", false}}},
                                           StateCase{WindowState::AfterDiscard,
                                                     {{"frameNumeri", true},
                                                      {"menucondizioni", true},
                                                      {"menucalcolo", true},
                                                      {"menuadattamatrice", true},
                                                      {"cmdCancella", true},
                                                      {"cmdAdatta", true},
                                                      {"cmdCalcolo", true},
                                                      {"menuvisualizza", false},
                                                      {"menuMescola", false},
                                                      {"menuSpoglio", false},
                                                      {"menumodifiche", false},
                                                      {"menustampa", false},
                                                      {"cmdModifiche", false},
                                                      {"cmdSpoglio", false},
                                                      {"cmdVisualizza", false},
                                                      {"cmdSchedine", false},
                                                      {"cmdTabulato", false}}}));

TEST(WindowState, OnlyEditingClearsConditionMarks) {
    EXPECT_TRUE(clearsConditionMarks(WindowState::Editing));
    EXPECT_FALSE(clearsConditionMarks(WindowState::Developed));
    EXPECT_FALSE(clearsConditionMarks(WindowState::AfterDiscard));
}

TEST(WindowState, TenNumbersAreNeededToDevelop) {
    // The limit includes its bound: 9 numbers are too few and 10 are enough.
    EXPECT_FALSE(enoughNumbers(9));
    EXPECT_TRUE(enoughNumbers(10));
    EXPECT_TRUE(enoughNumbers(20));
}

TEST(ConditionMarks, FollowTheSwitchesAndTheFilterCount) {
    SystemState state;
    // With a default SystemState, no condition menu is marked.
    for (const auto menu : conditionMenus(mainWindowRows())) {
        EXPECT_EQ(conditionMark(mainWindowRows(), state, menu), false) << menu;
    }
    state.condizioni.sommaOn = kTrue;
    state.condizioni.pariDispariOn = 1; // any non-zero value is true
    state.condizioni.fisseOn = kTrue;
    state.condizioni.ridottoOn = kTrue;
    state.consecutivi.on = kTrue;
    // A filter count of 1 is enough to mark its menu.
    state.filtri.count = 1;
    for (const auto menu : conditionMenus(mainWindowRows())) {
        EXPECT_EQ(conditionMark(mainWindowRows(), state, menu), true) << menu;
    }
    // A menu that is not a condition menu gives no value instead of false.
    EXPECT_EQ(conditionMark(mainWindowRows(), state, "menucalcolo"), std::nullopt);
}

TEST(Labnumeri, TwoDigitsAfterAClickAndPlainAfterAReset) {
    // After a click the count is padded to two digits; after a reset it is printed plain, so 0
    // shows as "0".
    EXPECT_EQ(labnumeriText(7, false), "Numeri in gioco [07]");
    EXPECT_EQ(labnumeriText(12, false), "Numeri in gioco [12]");
    EXPECT_EQ(labnumeriText(0, false), "Numeri in gioco [00]");
    EXPECT_EQ(labnumeriText(0, true), "Numeri in gioco [0]");
}

TEST(StatusBar, ShowsNameCountCostAndTypeWithTheLocaleSeparators) {
    SystemState state;
    state.fileName = "/home/u/sistemi/Prova.DVX";
    // The status bar shows the file name without its folder and in lower case, and the count with
    // '.' thousands separators; the cost is count × price, so option 0 (1.0) gives 184.756,00 and
    // option 1 (2.0) gives 369.512,00.
    state.sistema.columnCount = 184756;
    state.sistema.typeText = "Integrale";
    state.pricePerColumn = priceOfOption(0);
    const Separators italian{".", ","};
    auto texts = statusBarTexts(state, italian);
    EXPECT_EQ(texts.name, "prova.dvx");
    EXPECT_EQ(texts.count, "184.756");
    EXPECT_EQ(texts.cost, "€ 184.756,00");
    EXPECT_EQ(texts.type, "Integrale");
    state.pricePerColumn = priceOfOption(1);
    EXPECT_EQ(statusBarTexts(state, italian).cost, "€ 369.512,00");
}

TEST(Price, OptionsAreOneAndTwoEuro) {
    EXPECT_EQ(priceOfOption(0), 1.0f);
    EXPECT_EQ(priceOfOption(1), 2.0f);
    // optionOfPrice maps each price back to its option.
    EXPECT_EQ(optionOfPrice(1.0f), 0);
    EXPECT_EQ(optionOfPrice(2.0f), 1);
}

TEST(ProgramInfo, CaptionAndSplashTexts) {
    // The three parts of the version are joined with dots in both texts.
    const ProgramVersion v{2, 3, 14};
    EXPECT_EQ(mainWindowCaption(v), "Decaventrix - Ver. 2.3.14 - Freeware");
    EXPECT_EQ(splashVersionText(v), "Versione 2.3.14");
}

} // namespace
} // namespace dvx
