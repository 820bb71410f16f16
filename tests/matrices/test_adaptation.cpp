/*
 * Tests adaptMatrix, which lays a matrix of column positions over the numbers in play, asks for
 * the fixed numbers, confirms them and builds the developed system. The Adaptation fixture owns a
 * scratch folder, a recording platform that replays scripted inputs and answers while recording
 * prompts and messages, a progress object and the system state. Each test first calls play to
 * choose the numbers, then matrix to write a positions file under matrici/ and get its record,
 * then adapt. The tests check prompts, messages, the rearranged number list, the rows, the
 * conditions and the result flags. Two parameterized suites check refusals: one for bad records or
 * files, one for shipped matrices that have been altered.
 */
#include "Adaptation.h"
#include "MatrixFile.h"
#include "Progress.h"
#include "RecordingPlatform.h"
#include "ScratchFolder.h"
#include "SystemOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace dvx {
namespace {

// Twelve ascending numbers. After adaptation, matrix position p names the p-th entry of the
// in-play list.
const std::vector<int> kExampleNumbers = {1, 3, 5, 7, 9, 11, 12, 13, 15, 17, 19, 20};

// Only the first countInPlay entries form the arrangement that positions refer to; later entries
// are ignored.
std::vector<int> listOf(const Sistema& s) {
    return {s.numbers.begin(), s.numbers.begin() + s.countInPlay};
}

// Copies row r, counted from 1 as in the tests, as exactly kColumnSize numbers.
std::vector<int> rowOf(const SystemState& state, int r) {
    return {state.colonne.row(r), state.colonne.row(r) + kColumnSize};
}

// Every test gets a fresh folder, platform and state, so scripted inputs, answers and recorded
// messages never carry over between tests.
class Adaptation : public ::testing::Test {
protected:
    test::ScratchFolder dir;
    test::RecordingPlatform platform;
    Progress progress;
    SystemState state;

    // rebuildNumbersInPlay must follow the selections, because countInPlay and the number list are
    // only valid after it runs.
    void play(const std::vector<int>& numbers) {
        for (int n : numbers) {
            selectNumber(state, n, true);
        }
        rebuildNumbersInPlay(state);
        // At 2.0 per column, the two-column system of the first test costs 4.0 in the status.
        state.pricePerColumn = 2.0f;
        platform.defaultAnswer = Answer::No; // keep the adapted order
    }

    // A matrix for the numbers in play with the given type, F and columns.
    MatrixRecord matrix(std::string type, int fixed, const std::vector<std::uint8_t>& positions,
                        std::string file = "m.txt") {
        // The record's N is countInPlay, so it always matches the numbers in play. Its column
        // count is positions.size() / kColumnSize: 20 positions give 2 columns, none give 0.
        dir.write("matrici/" + file, formatMatrixText(positions));
        // The padded, capitalised description shows that the type text is stored trimmed and in
        // lower case.
        return {std::move(type),
                state.sistema.countInPlay,
                "  Ridotto 12 Numeri Garanzia 9",
                static_cast<std::uint8_t>(fixed),
                static_cast<std::int32_t>(positions.size() / kColumnSize),
                std::move(file)};
    }

    // The scratch folder is the base, and the matrix file is read from its matrici/ subfolder.
    AdaptationResult adapt(const MatrixRecord& r) {
        return adaptMatrix(state, dir.folder(), r, platform, progress);
    }
};

TEST_F(Adaptation, FixedNumberMovesToTheFirstPositionAndBuildsTheSystem) {
    play(kExampleNumbers);
    // Any column of 12 numbers keeps 8 points: the guarantee "N-2" holds.
    const auto r =
        matrix("N-2", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3});
    // One scripted input, for the single fixed position.
    platform.inputs = {"13"};
    // The confirmation gets the default No and still goes on; only Cancel stops it, as a later
    // test shows.
    const auto result = adapt(r);

    ASSERT_EQ(platform.prompts.size(), 1u);
    // The last field is 1, which is the number at position 1 when the question is asked.
    EXPECT_EQ(platform.prompts[0], "Valore Fissa N. 1 ?|Numero fisse|1");
    // 13 is swapped with the number at position 1, so 1 moves to 13's old place, the eighth.
    EXPECT_EQ(listOf(state.sistema), (std::vector<int>{13, 3, 5, 7, 9, 11, 12, 1, 15, 17, 19, 20}));
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, "Le Fisse del sistema sono\r\r13   \r\r");
    EXPECT_EQ(platform.messages[0].title, "A V V I S O");
    EXPECT_EQ(platform.messages[0].icon, Icon::Question);
    EXPECT_EQ(platform.messages[0].buttons, Buttons::OkCancel);

    // Position 1 is 13 wherever it stands; each row ends up ascending.
    EXPECT_EQ(rowOf(state, 1), (std::vector<int>{1, 3, 5, 7, 9, 11, 12, 13, 15, 17}));
    // Positions 12..3 map to 20,19,17,15,1,12,11,9,7,5, and those are sorted into the row.
    EXPECT_EQ(rowOf(state, 2), (std::vector<int>{1, 5, 7, 9, 11, 12, 15, 17, 19, 20}));
    EXPECT_EQ(state.sistema.columnCount, 2);
    EXPECT_TRUE(state.developed());
    EXPECT_EQ(state.sistema.typeText, "ridotto 12 numeri garanzia 9");
    EXPECT_EQ(state.condizioni.fisseOn, kTrue);
    EXPECT_EQ(state.condizioni.fisseCount, 1);
    EXPECT_EQ(state.condizioni.fisse[1], 13);
    EXPECT_EQ(state.condizioni.ridottoOn, kTrue);
    // The level 2 comes from the record type "N-2".
    EXPECT_EQ(state.condizioni.ridottoLevel, 2);
    // The second message is the shuffle offer, answered by the default No.
    EXPECT_EQ(platform.messages[1].text, "Vuoi mescolare le colonne");

    EXPECT_TRUE(result.adapted);
    EXPECT_TRUE(result.developed);
    EXPECT_TRUE(result.menuFisseChecked);
    EXPECT_TRUE(result.menuRidottoChecked);
    EXPECT_EQ(result.status.count, "2");
    // Two columns at 2.0 each.
    EXPECT_EQ(result.status.cost, formatCost(4.0));
    EXPECT_EQ(result.status.type, "ridotto 12 numeri garanzia 9");
    // Any busy state entered during adaptation is left again before it returns.
    EXPECT_EQ(platform.busyDepth, 0);
}

TEST_F(Adaptation, WrongAnswersAskTheSamePromptAgain) {
    play(kExampleNumbers);
    // Two fixed positions are used, so the script must fill positions 1 and 2.
    const auto r = matrix("N-2", 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Not in play, empty, not a number, in play: then the first number again
    // (already fixed) and a fresh one.
    platform.inputs = {"4", "", "abc", "20", "20", "05"};
    const auto result = adapt(r);

    // Four rejected inputs for position 1, then 20, then 20 again rejected for position 2, then
    // "05".
    ASSERT_EQ(platform.prompts.size(), 6u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Only the question part is compared, because the default field follows it.
        EXPECT_EQ(platform.prompts[i].substr(0, 20), "Valore Fissa N. 1 ?|") << i;
    }
    EXPECT_EQ(platform.prompts[4], "Valore Fissa N. 2 ?|Numero fisse|3");
    EXPECT_EQ(platform.prompts[5], "Valore Fissa N. 2 ?|Numero fisse|3");
    EXPECT_EQ(platform.messages[0].text, "Le Fisse del sistema sono\r\r20   05   \r\r");
    // 20 swaps with 1 at position 1 ({20,3,5,...,1}), then 5 swaps with 3 at position 2.
    EXPECT_EQ(listOf(state.sistema), (std::vector<int>{20, 5, 3, 7, 9, 11, 12, 13, 15, 17, 19, 1}));
    EXPECT_EQ(state.condizioni.fisse[1], 20);
    EXPECT_EQ(state.condizioni.fisse[2], 5);
    EXPECT_EQ(state.condizioni.fisseCount, 2);
    EXPECT_EQ(state.condizioni.ridottoLevel, 2);
    EXPECT_TRUE(result.adapted);
}

TEST_F(Adaptation, WithoutFixedPositionsNothingIsAskedAndConditionsAreCleared) {
    play(kExampleNumbers);
    // These conditions and filters are set before a successful adaptation so the test can show
    // that it clears them.
    state.condizioni.sommaOn = kTrue;
    state.condizioni.fisseOn = kTrue;
    state.condizioni.fisse[1] = 3;
    state.condizioni.fisseCount = 1;
    state.filtri.count = 1;
    state.filtri.entries[1].active = kTrue;
    const auto r = matrix("XYZ", 0, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3});
    const auto result = adapt(r);

    EXPECT_TRUE(platform.prompts.empty());
    ASSERT_EQ(platform.messages.size(), 1u); // only the shuffle offer
    // No fixed positions means no swaps: positions 12..3 give 20,19,17,15,13,12,11,9,7,5, which
    // sort to this row.
    EXPECT_EQ(rowOf(state, 1), (std::vector<int>{5, 7, 9, 11, 12, 13, 15, 17, 19, 20}));
    EXPECT_EQ(state.condizioni.sommaOn, kFalse);
    EXPECT_EQ(state.condizioni.fisseOn, kFalse);
    EXPECT_EQ(state.condizioni.fisseCount, 0);
    EXPECT_EQ(state.filtri.count, 0);
    EXPECT_EQ(state.condizioni.ridottoOn, kFalse);
    EXPECT_EQ(state.condizioni.ridottoLevel, 0);
    EXPECT_EQ(state.sistema.countInPlay, 12);
    EXPECT_FALSE(result.menuFisseChecked);
    EXPECT_FALSE(result.menuRidottoChecked);
}

TEST_F(Adaptation, EmptyMatrixBuildsNoDevelopedSystem) {
    play(kExampleNumbers);
    // With no positions the record has zero columns, so the adaptation completes but builds
    // nothing.
    const auto result = adapt(matrix("INT", 0, {}));
    EXPECT_TRUE(result.adapted);
    EXPECT_FALSE(result.developed);
    EXPECT_FALSE(state.developed());
    EXPECT_EQ(state.sistema.columnCount, 0);
    EXPECT_EQ(state.condizioni.ridottoLevel, 0);
}

// Everything the adaptation may not touch when it ends without a new system.
void expectUntouched(const SystemState& state) {
    // Callers turn somma on with {60, 120} before adapting. A successful adaptation would clear
    // it, so finding it intact shows nothing past the arrangement was written.
    EXPECT_EQ(state.sistema.columnCount, 0);
    EXPECT_TRUE(state.sistema.typeText.empty());
    EXPECT_FALSE(state.developed());
    EXPECT_EQ(state.condizioni.sommaOn, kTrue);
    EXPECT_EQ(state.condizioni.somma[1], 120);
    // A zero in the first cell of row 1 means no column was stored.
    EXPECT_EQ(state.colonne.row(1)[0], 0);
}

TEST_F(Adaptation, CancelOnTheConfirmationChangesOnlyTheArrangement) {
    play(kExampleNumbers);
    state.condizioni.sommaOn = kTrue;
    state.condizioni.somma = {60, 120};
    const auto r = matrix("N-1", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    platform.inputs = {"13"};
    // The first scripted answer goes to the fixed-numbers confirmation.
    platform.answers = {Answer::Cancel};
    const auto result = adapt(r);

    EXPECT_FALSE(result.adapted);
    expectUntouched(state);
    // The swap done while asking stays in place even though the adaptation is cancelled.
    EXPECT_EQ(listOf(state.sistema), (std::vector<int>{13, 3, 5, 7, 9, 11, 12, 1, 15, 17, 19, 20}));
    EXPECT_EQ(platform.messages.size(), 1u); // no shuffle offer
    EXPECT_EQ(platform.busyDepth, 0);
}

TEST_F(Adaptation, CancelOnTheFixedNumberPromptEndsWithoutMessages) {
    play(kExampleNumbers);
    state.condizioni.sommaOn = kTrue;
    state.condizioni.somma = {60, 120};
    const auto r = matrix("N-1", 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // std::nullopt stands for Cancel on the second fixed-number prompt.
    platform.inputs = {"13", std::nullopt};
    const auto result = adapt(r);

    EXPECT_FALSE(result.adapted);
    EXPECT_EQ(platform.prompts.size(), 2u);
    // Cancelling at a prompt skips the confirmation message as well.
    EXPECT_TRUE(platform.messages.empty());
    expectUntouched(state);
    EXPECT_EQ(platform.busyDepth, 0);
}

// Each case pairs a file text and record changes with the single message the refusal must show.
struct RefusalCase {
    const char* name;
    std::string fileText;     // written as matrici/m.txt unless empty
    int numbersDelta;         // added to the record's N
    int fixed;                // F of the record
    std::int32_t columns;     // the record's column count
    std::string expectedText; // "@" stands for the matrix path
    std::string expectedTitle;
    Icon expectedIcon;
};

class AdaptationRefusal : public Adaptation, public ::testing::WithParamInterface<RefusalCase> {};

// A well-formed file with one column of positions 1..10.
const std::string kTenPositions = "matrice_decaventrix1\r\n1,2,3,4,5,6,7,8,9,10\r\n";
// Shown when the record itself cannot fit the state: more than nine fixed positions, or an N other
// than the numbers in play.
const std::string kUnexpected = "Errore imprevisto\rImpossibile Adattare la Matrice";
const std::string kDamaged = "@\rFile non di Matrice o rovinato";

TEST_P(AdaptationRefusal, ShowsTheMessageAndKeepsTheSystem) {
    const auto& c = GetParam();
    play(kExampleNumbers);
    state.condizioni.sommaOn = kTrue;
    state.condizioni.somma = {60, 120};
    // An empty text writes no file, which gives the missing-file case.
    if (!c.fileText.empty()) {
        dir.write("matrici/m.txt", c.fileText);
    }
    // N is 12 plus the delta, so a delta of 1 claims 13 numbers while 12 are in play.
    const MatrixRecord r{"N-1",     static_cast<std::uint8_t>(12 + c.numbersDelta),
                         "prova",   static_cast<std::uint8_t>(c.fixed),
                         c.columns, "m.txt"};
    const auto result = adapt(r);

    EXPECT_FALSE(result.adapted);
    ASSERT_EQ(platform.messages.size(), 1u);
    auto expected = c.expectedText;
    // "@" is replaced by the full path the adaptation reads.
    if (expected.front() == '@') {
        expected.replace(0, 1, dir.folder() + "matrici/m.txt");
    }
    EXPECT_EQ(platform.lastMessage().text, expected);
    EXPECT_EQ(platform.lastMessage().title, c.expectedTitle);
    EXPECT_EQ(platform.lastMessage().icon, c.expectedIcon);
    expectUntouched(state);
    EXPECT_EQ(platform.busyDepth, 0);
}

// The cases show that only exceeding kColumnSize capacity is reported as a warning with an
// information icon. The other cases are errors: a missing file adds "o inesistente", while a wrong
// signature, fewer columns than the record claims, a position above N or a repeated position give
// the damaged-file text.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdaptationRefusal,
    ::testing::Values(
        RefusalCase{"MissingFile", "", 0, 0, 1, "@\rFile non di Matrice o rovinato o inesistente",
                    "E R R O R E", Icon::Critical},
        RefusalCase{"WrongSignature", "matrice 1 2 3 4 5 6 7 8 9 10", 0, 0, 1,
                    "@\rFile non di Matrice o rovinato", "E R R O R E", Icon::Critical},
        RefusalCase{"TooManyColumns", kTenPositions, 0, 0, kColumnCapacity + 1,
                    "Numero colonne della matrice superiori alla capacita' di memoria fissata\r"
                    "scegliere un'altra matrice o contattare l'autore per un aggiornamento",
                    "A T T E N Z I O N E", Icon::Information},
        RefusalCase{"ShortFile", kTenPositions, 0, 0, 2, kDamaged, "E R R O R E", Icon::Critical},
        RefusalCase{"PositionBeyondTheNumbersInPlay", "matrice_decaventrix1 1 2 3 4 5 6 7 8 9 13",
                    0, 0, 1, kDamaged, "E R R O R E", Icon::Critical},
        RefusalCase{"PositionTwiceInAColumn", "matrice_decaventrix1\r\n1,1,1,1,1,1,1,1,1,1\r\n", 0,
                    0, 1, kDamaged, "E R R O R E", Icon::Critical},
        RefusalCase{"MoreThanNineFixed", kTenPositions, 0, 10, 1, kUnexpected, "E R R O R E",
                    Icon::Critical},
        RefusalCase{"BuiltForOtherNumbers", kTenPositions, 1, 0, 1, kUnexpected, "E R R O R E",
                    Icon::Critical}),
    [](const auto& param) { return std::string(param.param.name); });

// A shipped matrix changed the ways a hand or a damaged disk changes it: each
// is refused naming the file, so that no system claims a guarantee it lacks.
struct MutatedMatrix {
    const char* name;
    const char* shipped;                             // the file of data/matrici it starts from
    const char* type;                                // the type its record claims
    void (*mutate)(std::vector<std::string>& items); // items after the signature
};

class MutatedShippedMatrix : public Adaptation,
                             public ::testing::WithParamInterface<MutatedMatrix> {};

// The appended "\n" flushes the last item. Empty items are dropped, so any run of commas, spaces,
// CR or LF separates just once: "a, b\r\n" gives {"a","b"}.
std::vector<std::string> itemsOf(const std::string& text) {
    std::vector<std::string> items;
    std::string item;
    for (const char c : text + "\n") {
        if (c == ',' || c == ' ' || c == '\r' || c == '\n') {
            if (!item.empty()) {
                items.push_back(item);
            }
            item.clear();
        } else {
            item += c;
        }
    }
    return items;
}

TEST_P(MutatedShippedMatrix, IsRefusedNamingTheFile) {
    const auto& c = GetParam();
    const auto shipped =
        readMatricesIndex(matricesIndexPath(std::string(DVX_SOURCE_DIR) + "/data/"));
    ASSERT_TRUE(shipped);
    const auto record = std::find_if(shipped->begin(), shipped->end(),
                                     [&](const MatrixRecord& r) { return r.file == c.shipped; });
    ASSERT_NE(record, shipped->end());
    std::ifstream in(std::string(DVX_SOURCE_DIR) + "/data/matrici/" + c.shipped, std::ios::binary);
    auto items = itemsOf({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    // The shipped file must have the signature plus exactly columns × kColumnSize items, so every
    // mutation starts from a well-formed file.
    ASSERT_EQ(items.size(), 1 + static_cast<std::size_t>(record->columns) * kColumnSize);
    items.erase(items.begin());
    c.mutate(items);
    // The rebuilt text is the signature followed by the items, separated by spaces, as the parser
    // accepts.
    std::string text(kMatrixSignature);
    for (const auto& item : items) {
        text += " " + item;
    }
    dir.write("matrici/m.txt", text);

    std::vector<int> numbers;
    for (int n = 1; n <= record->numbers; ++n) {
        numbers.push_back(n);
    }
    // Playing 1..N makes each position equal to its number.
    play(numbers);
    // Entering 1..F fixes each number where it already stands, so no swap changes the columns.
    for (int f = 1; f <= record->fixed; ++f) {
        platform.inputs.push_back(std::to_string(f));
    }
    platform.defaultAnswer = Answer::Ok; // the fixed numbers are confirmed
    // The copy keeps the shipped N, F and column count; only the type and file are replaced.
    auto claimed = *record;
    claimed.type = c.type;
    claimed.file = "m.txt";
    const auto result = adapt(claimed);

    EXPECT_FALSE(result.adapted);
    EXPECT_EQ(state.sistema.columnCount, 0);
    EXPECT_FALSE(state.developed());
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.lastMessage().text,
              dir.folder() + "matrici/m.txt\rFile non di Matrice o rovinato");
    EXPECT_EQ(platform.lastMessage().title, "E R R O R E");
    EXPECT_EQ(platform.lastMessage().icon, Icon::Critical);
}

void copySecondColumnOverFirst(std::vector<std::string>& items) {
    // The first column becomes a copy of the second, so the column count stays right while one
    // column is lost.
    std::copy(items.begin() + kColumnSize, items.begin() + 2 * kColumnSize, items.begin());
}

// TooFewColumns drops ten items, one column's worth. ColumnOfNinePositions removes one item, which
// shifts every later item. The last two cases keep the shipped items and only replace the type
// with N-1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MutatedShippedMatrix,
    ::testing::Values(
        MutatedMatrix{"SwappedColumn", "rid13_f0_g9.txt", "N-1", copySecondColumnOverFirst},
        MutatedMatrix{"SwappedColumnWithFixedPosition", "rid14_f1_g9.txt", "N-1",
                      copySecondColumnOverFirst},
        MutatedMatrix{"RepeatedPosition", "rid13_f0_g9.txt", "N-1",
                      [](std::vector<std::string>& items) { items[1] = items[0]; }},
        MutatedMatrix{"TooFewColumns", "rid13_f0_g9.txt", "N-1",
                      [](std::vector<std::string>& items) { items.resize(items.size() - 10); }},
        MutatedMatrix{"ColumnOfNinePositions", "rid13_f0_g9.txt", "N-1",
                      [](std::vector<std::string>& items) { items.erase(items.begin() + 9); }},
        MutatedMatrix{"PositionBeyondTheNumbers", "rid13_f0_g9.txt", "N-1",
                      [](std::vector<std::string>& items) { items[9] = "14"; }},
        MutatedMatrix{"GuaranteeClaimedHigherThanHeld", "rid13_f0_g8.txt", "N-1",
                      [](std::vector<std::string>&) {}},
        MutatedMatrix{"FixedGuaranteeClaimedHigherThanHeld", "rid15_f1_g8.txt", "N-1",
                      [](std::vector<std::string>&) {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Adaptation, NoMatchingMatrixAndMissingIndexGiveTheSameMessage) {
    // No index exists yet in the scratch folder, so this call gives the first message.
    EXPECT_TRUE(loadMatchingMatrices(dir.folder(), 12, platform).empty());
    const MatrixRecord ten{"N-1", 10, "dieci", 0, 1, "m.txt"};
    const auto bytes = encodeMatrixRecord(ten);
    // The encoded record is written as the whole index, so the index holds just this one record.
    dir.write("matrici/matrici.qvr", std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(loadMatchingMatrices(dir.folder(), 12, platform).empty());
    // A matching N gives the one record and adds no message, which leaves two messages in total.
    EXPECT_EQ(loadMatchingMatrices(dir.folder(), 10, platform).size(), 1u);

    ASSERT_EQ(platform.messages.size(), 2u);
    for (const auto& m : platform.messages) {
        EXPECT_EQ(m.text, "Nessuna matrice con  12 numeri presente in archivio");
        EXPECT_EQ(m.title, " ATTENZIONE");
        EXPECT_EQ(m.icon, Icon::Information);
    }
}

TEST_F(Adaptation, MoreFixedPositionsThanNumbersIsRefusedBeforeAsking) {
    // Five numbers in play against six fixed positions.
    play({1, 2, 3, 4, 5});
    const MatrixRecord r{"N-1", 5, "prova", 6, 1, "m.txt"};
    dir.write("matrici/m.txt", kTenPositions);
    EXPECT_FALSE(adapt(r).adapted);
    // The refusal comes before any fixed number is asked for.
    EXPECT_TRUE(platform.prompts.empty());
    EXPECT_EQ(platform.lastMessage().text, kUnexpected);
}

} // namespace
} // namespace dvx
