// The collection as a source of whole-system covers: which matrix answers,
// and no answer at all from a missing or damaged collection, which sends
// the optimised reduction back to its search.

#include "LexicographicColumns.h"
#include "MatricesIndex.h"
#include "MatrixFile.h"
#include "Progress.h"
#include "RidottoOttimizzato.h"
#include "ScratchFolder.h"
#include "ShippedCovers.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>
#include <vector>

namespace dvx {
namespace {

const std::string kCollectionFolder = std::string(DVX_SOURCE_DIR) + "/data/";

std::string indexOf(const std::vector<MatrixRecord>& records) {
    std::string bytes;
    for (const auto& record : records) {
        const auto encoded = encodeMatrixRecord(record);
        bytes.append(encoded.begin(), encoded.end());
    }
    return bytes;
}

// Positions 1..10, and for the larger matrix 2..11 as well: both cover the
// whole system of 11 numbers at N-1.
const std::vector<std::uint8_t> kOneColumn{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const std::vector<std::uint8_t> kTwoColumns{1, 2, 3, 4, 5, 6, 7, 8, 9,  10,
                                            2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

struct Collection {
    test::ScratchFolder folder;

    Collection() {
        folder.write("matrici/matrici.qvr",
                     indexOf({{"N-1", 11, "Ridotto 11 numeri garanzia 9", 0, 2, "two.txt"},
                              {"N-2", 11, "Ridotto 11 numeri garanzia 8", 0, 1, "other.txt"},
                              {"N-1", 11, "Ridotto 11 numeri 1 fissa", 1, 1, "fixed.txt"},
                              {"N-1", 11, "Ridotto 11 numeri garanzia 9", 0, 1, "one.txt"}}));
        folder.write("matrici/two.txt", formatMatrixText(kTwoColumns));
        folder.write("matrici/one.txt", formatMatrixText(kOneColumn));
    }
};

TEST(ShippedCovers, TheFewestColumnsOfTheMatricesForTheNumbersAndLevel) {
    Collection collection;
    const auto covers = shippedCovers(collection.folder.folder());
    EXPECT_EQ(covers(11, 1), std::vector<std::uint32_t>{0x3FF});
    EXPECT_TRUE(covers(11, 2).empty()) << "its file is missing";
    EXPECT_TRUE(covers(12, 1).empty());

    // The smaller one damaged: the other one answers.
    collection.folder.write("matrici/one.txt", std::string(kMatrixSignature) + "\r\n1,2,3\r\n");
    EXPECT_EQ(covers(11, 1), (std::vector<std::uint32_t>{0x3FF, 0x7FE}));
    collection.folder.write("matrici/two.txt", "not a matrix");
    EXPECT_TRUE(covers(11, 1).empty());
}

TEST(ShippedCovers, NoneWithoutACollection) {
    test::ScratchFolder empty;
    EXPECT_TRUE(shippedCovers(empty.folder())(11, 1).empty());
    EXPECT_FALSE(shippedCovers("")) << "an empty folder is no folder";
    const auto shipped = shippedCovers(kCollectionFolder)(13, 1);
    EXPECT_EQ(shipped.size(), 13u);
    for (const std::uint32_t column : shipped) {
        EXPECT_EQ(std::popcount(column), kColumnSize);
        EXPECT_EQ(column >> 13, 0u);
    }
}

// A whole system of 12 numbers against a collection whose matrix for it is
// damaged or gone: the optimised reduction searches, as for any system.
TEST(ShippedCovers, ADamagedCollectionSendsTheReductionToItsSearch) {
    const auto reduce = [](const Reducer& reducer) {
        auto candidates = test::lexicographicColumns(test::numbersUpTo(12));
        auto colonne = std::make_unique<ColumnTable>();
        Progress progress;
        const bool cancel = false;
        return reducer(*colonne, candidates.data(),
                       static_cast<std::int32_t>(candidates.size()) - 1, 1, cancel, progress);
    };
    const std::int32_t searched = reduce(&ridottoOttimizzato);
    test::ScratchFolder folder;
    const auto records = readMatricesIndex(matricesIndexPath(kCollectionFolder));
    ASSERT_TRUE(records.has_value());
    folder.write("matrici/matrici.qvr", indexOf(*records));
    const auto covers = shippedCovers(folder.folder());
    EXPECT_EQ(reduce(optimisedReducer(covers)), searched) << "the matrix files are missing";
    // Whole in form, but one column short of its promise.
    auto positions = readMatrixFile(kCollectionFolder + "matrici/rid12_f0_g9.txt", 6, 12).positions;
    ASSERT_EQ(positions.size(), 60u);
    std::copy_n(positions.begin(), kColumnSize, positions.begin() + kColumnSize);
    folder.write("matrici/rid12_f0_g9.txt", formatMatrixText(positions));
    ASSERT_EQ(covers(12, 1).size(), 6u);
    EXPECT_EQ(reduce(optimisedReducer(covers)), searched);
}

} // namespace
} // namespace dvx
