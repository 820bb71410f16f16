// When the system holds work no file keeps, and the question asked before a
// command replaces it.

#include "MainWindowRows.h"
#include "UnsavedWork.h"

#include "RecordingPlatform.h"
#include "SystemFile.h"
#include "SystemFileIO.h"
#include "SystemOps.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace dvx {
namespace {

using Action = std::function<void(SystemState&)>;

// Selects every number from `from` to `to` inclusive through selectNumber, changing the grid the
// way the user's clicks would.
void selectRange(SystemState& s, int from, int to) {
    for (int n = from; n <= to; ++n) {
        selectNumber(s, n, true);
    }
}

// Fills one column row with first, first+1, and so on for kColumnSize entries. With starts 1, 2
// and 3, rows 1 to 3 become three distinct columns.
void putColumn(SystemState& s, int row, std::uint8_t first) {
    for (int i = 0; i < kColumnSize; ++i) {
        s.colonne.row(row)[i] = static_cast<std::uint8_t>(first + i);
    }
}

// Numbers 1..12, the sum condition and three columns, as a development
// leaves them.
void develop(SystemState& s) {
    selectRange(s, 1, 12);
    // Rebuilding after selecting keeps the list of numbers in play in step with the grid.
    rebuildNumbersInPlay(s);
    s.condizioni.sommaOn = kTrue;
    s.condizioni.somma = {60, 80};
    putColumn(s, 1, 1);
    putColumn(s, 2, 2);
    putColumn(s, 3, 3);
    s.sistema.columnCount = 3;
    s.sistema.typeText = "Condizionato";
    s.developedMark = kDeveloped;
}

// An action on the state, and whether unsaved work remains after it.
struct ActionCase {
    const char* name;
    Action act;
    bool loses;
};

std::ostream& operator<<(std::ostream& out, const ActionCase& c) {
    return out << c.name;
}

// From a developed system just saved (or opened): what each action leaves.
class AfterSave : public ::testing::TestWithParam<ActionCase> {};

TEST_P(AfterSave, MarksWhatAFileDoesNotHold) {
    auto state = std::make_unique<SystemState>();
    develop(*state);
    UnsavedWork work;
    // A fresh UnsavedWork has no saved point yet, so a developed system counts as unsaved until
    // markSaved.
    EXPECT_TRUE(work.wouldLose(*state)) << "developed and never saved";
    // markSaved records what the state holds now, and later calls to wouldLose compare against
    // that record.
    work.markSaved(*state);
    GetParam().act(*state);
    EXPECT_EQ(work.wouldLose(*state), GetParam().loses);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, AfterSave,
    ::testing::Values(
        ActionCase{"nothing", [](SystemState&) {}, false},
        ActionCase{"number added", [](SystemState& s) { toggleNumber(s, 15); }, true},
        ActionCase{"number taken out and put back",
                   [](SystemState& s) {
                       // Toggling twice restores the saved selection and no loss is reported, so
                       // the comparison is by content, not by a flag set on change.
                       toggleNumber(s, 3);
                       toggleNumber(s, 3);
                   },
                   false},
        // Same count, so only the grid tells them apart.
        ActionCase{"one number for another",
                   [](SystemState& s) {
                       // Removing 1 and adding 13 keeps the count at twelve, so only the grid
                       // shows the change.
                       toggleNumber(s, 1);
                       toggleNumber(s, 13);
                   },
                   true},
        ActionCase{"numerone chosen", [](SystemState& s) { s.numerone = 7; }, false},
        ActionCase{"price changed", [](SystemState& s) { s.pricePerColumn = 1.0f; }, false},
        ActionCase{"optimised reduction ticked",
                   [](SystemState& s) { s.condizioni.ridottoOttimizzato = kTrue; }, false},
        ActionCase{"sum range changed", [](SystemState& s) { s.condizioni.somma[1] = 81; }, true},
        ActionCase{"reduction switched on",
                   [](SystemState& s) {
                       // Switching reduction on counts as a change. The cases above show that
                       // numerone, the price and the optimised-reduction flag alone do not.
                       s.condizioni.ridottoOn = kTrue;
                       s.condizioni.ridottoLevel = 1;
                   },
                   true},
        ActionCase{"filter column added",
                   [](SystemState& s) {
                       // The test fills entry 1 and sets the count to 1. Any added filter column
                       // differs from the saved record.
                       s.filtri.count = 1;
                       s.filtri.entries[1] = {0b1111111111, 0b11, kTrue};
                   },
                   true},
        ActionCase{"consecutive condition on",
                   [](SystemState& s) {
                       // The consecutive condition's bits and its on flag are part of what the
                       // file holds.
                       s.consecutivi = {0b110, kTrue};
                   },
                   true},
        ActionCase{"columns shuffled",
                   [](SystemState& s) {
                       // Rows 1 and 3 swap contents: the same set of columns in another order
                       // still counts as changed.
                       putColumn(s, 1, 3);
                       putColumn(s, 3, 1);
                   },
                   true},
        // Modifica Sistema: the user agreed to lose the columns; what is
        // left, the file holds.
        ActionCase{"columns discarded", [](SystemState& s) { discardColumns(s); }, false},
        ActionCase{"columns discarded, then a condition changed",
                   [](SystemState& s) {
                       // Discarding columns alone leaves nothing to lose, as the case above shows.
                       // Any edit made afterwards does count.
                       discardColumns(s);
                       s.condizioni.somma[0] = 61;
                   },
                   true},
        ActionCase{"columns discarded, then a number added",
                   [](SystemState& s) {
                       discardColumns(s);
                       toggleNumber(s, 15);
                   },
                   true},
        ActionCase{"columns imported",
                   [](SystemState& s) {
                       // Imports one column running from 5 to 5 + kColumnSize − 1. It differs from
                       // every developed row, so the columns no longer match the saved ones.
                       ColumnRow row{};
                       for (int i = 0; i < kColumnSize; ++i) {
                           row[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 5);
                       }
                       applyColumnImport({row}, s);
                   },
                   true},
        // An empty system holds nothing worth a question.
        ActionCase{"system reset", [](SystemState& s) { resetSystem(s, false); }, false}));

// From the program's start, nothing ever saved.
class FromStart : public ::testing::TestWithParam<ActionCase> {};

TEST_P(FromStart, OnlyAnEmptySystemHasNothingToLose) {
    auto state = std::make_unique<SystemState>();
    // resetSystem gives an empty system, and wouldLose must stay false until something a file
    // would hold appears.
    resetSystem(*state, false);
    UnsavedWork work;
    GetParam().act(*state);
    EXPECT_EQ(work.wouldLose(*state), GetParam().loses);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, FromStart,
    ::testing::Values(ActionCase{"nothing", [](SystemState&) {}, false},
                      ActionCase{"numerone and price",
                                 [](SystemState& s) {
                                     // The numerone and the price alone are not work worth a
                                     // question.
                                     s.numerone = 4;
                                     s.pricePerColumn = 2.0f;
                                 },
                                 false},
                      ActionCase{"one number", [](SystemState& s) { toggleNumber(s, 9); }, true},
                      ActionCase{"a number chosen and taken back",
                                 [](SystemState& s) {
                                     // A number chosen and taken back leaves the system as empty
                                     // as after the reset.
                                     toggleNumber(s, 9);
                                     toggleNumber(s, 9);
                                 },
                                 false},
                      ActionCase{"a condition without numbers",
                                 [](SystemState& s) { s.condizioni.fisseOn = kTrue; }, true},
                      ActionCase{"developed", develop, true}));

// An adaptation keeps the numbers in play: it loses only the rest.
TEST(UnsavedWork, AnAdaptationLosesOnlyWhatItDoesNotKeep) {
    auto state = std::make_unique<SystemState>();
    UnsavedWork work;
    selectRange(*state, 1, 12);
    // With nothing kept, the selected numbers would be lost. An adaptation that keeps the numbers
    // loses nothing, unless a condition is on as well.
    EXPECT_TRUE(work.wouldLose(*state, SystemKept::Nothing));
    EXPECT_FALSE(work.wouldLose(*state, SystemKept::Numbers));
    state->condizioni.pariDispariOn = kTrue;
    EXPECT_TRUE(work.wouldLose(*state, SystemKept::Numbers));

    // Saved with a condition, then the condition dropped: the file holds
    // work the adaptation would not.
    work.markSaved(*state);
    // Once saved, the condition is in the file, so an adaptation that keeps the numbers loses
    // nothing.
    EXPECT_FALSE(work.wouldLose(*state, SystemKept::Numbers));
    state->condizioni.pariDispariOn = kFalse;
    EXPECT_TRUE(work.wouldLose(*state, SystemKept::Nothing));
    EXPECT_FALSE(work.wouldLose(*state, SystemKept::Numbers));
    // The main window's rows tie each control to the question it asks first. Both adaptation
    // commands keep the numbers, and menuSomma asks nothing.
    EXPECT_EQ(rowOfControl(mainWindowRows(), "cmdAdatta")->asksToSaveFirst, SystemKept::Numbers);
    EXPECT_EQ(rowOfControl(mainWindowRows(), "menuadattamatrice")->asksToSaveFirst,
              SystemKept::Numbers);
    EXPECT_EQ(rowOfControl(mainWindowRows(), "menuSomma")->asksToSaveFirst, std::nullopt);
}

// A file's number slots past the count mean nothing; a save rebuilds them.
// Rebuilding them from the grid after a load changes nothing a save keeps.
TEST(UnsavedWork, ALoadedSystemStaysCleanWhenItsNumberListIsRebuilt) {
    auto saved = std::make_unique<SystemState>();
    develop(*saved);
    // Round-trips the developed system through its file bytes, then writes stray values into
    // number slots 12 and 15, past the twelve selected numbers.
    auto read = parseSystemFile(systemFileBytes(*saved));
    ASSERT_TRUE(read.ok());
    read.content.sistema.numbers[12] = 19;
    read.content.sistema.numbers[15] = 7;

    auto state = std::make_unique<SystemState>();
    applySystemFile(read.content, *state);
    UnsavedWork work;
    work.markSaved(*state);
    // Rebuilding overwrites those slots from the grid. The content a save keeps must still equal
    // the original system's.
    rebuildNumbersInPlay(*state);
    EXPECT_FALSE(work.wouldLose(*state));
    EXPECT_EQ(savedContentOf(*state), savedContentOf(*saved));
}

// dirty picks an empty or a developed system, answer is the queued reply, and saveSucceeds is what
// the save callback returns. The last three fields are the expected outcomes.
struct AskCase {
    const char* name;
    bool dirty;
    Answer answer;
    bool saveSucceeds;
    bool asked;
    bool saved; // save was run
    bool goesOn;
};

std::ostream& operator<<(std::ostream& out, const AskCase& c) {
    return out << c.name;
}

class AskToSaveFirst : public ::testing::TestWithParam<AskCase> {};

TEST_P(AskToSaveFirst, GoesOnOnlyWhenNothingIsLostOrTheUserAgrees) {
    const auto& c = GetParam();
    auto state = std::make_unique<SystemState>();
    UnsavedWork work;
    if (c.dirty) {
        develop(*state);
    }
    test::RecordingPlatform platform;
    // One answer is queued even when no question should come. The message count shows whether it
    // was used.
    platform.answers.push_back(c.answer);
    bool saveRun = false;
    const bool goesOn =
        askToSaveFirst(*state, work, SystemKept::Nothing, platform, "Decaventrix - finestra", [&] {
            saveRun = true;
            return c.saveSucceeds;
        });
    EXPECT_EQ(goesOn, c.goesOn);
    EXPECT_EQ(saveRun, c.saved);
    // ASSERT here so that the message's fields are never read from an empty list.
    ASSERT_EQ(platform.messages.size(), c.asked ? 1u : 0u);
    if (c.asked) {
        const auto& asked = platform.messages.front();
        EXPECT_EQ(asked.text, "Il sistema non è stato salvato. Salvarlo?");
        EXPECT_EQ(asked.title, "Decaventrix - finestra");
        EXPECT_EQ(asked.icon, Icon::Question);
        EXPECT_EQ(asked.buttons, Buttons::YesNoCancel);
    }
}

// A clean system goes on without asking. Cancel stops, No goes on without saving, and Yes goes on
// only if the save succeeds.
INSTANTIATE_TEST_SUITE_P(
    Answers, AskToSaveFirst,
    ::testing::Values(AskCase{"nothing to lose", false, Answer::Cancel, true, false, false, true},
                      AskCase{"yes, saved", true, Answer::Yes, true, true, true, true},
                      AskCase{"yes, save failed", true, Answer::Yes, false, true, true, false},
                      AskCase{"no", true, Answer::No, true, true, false, true},
                      AskCase{"cancel", true, Answer::Cancel, true, true, false, false}));

} // namespace
} // namespace dvx
