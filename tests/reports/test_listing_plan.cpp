// The listing as a page plan: summary and conditions, bands of 19 columns,
// page breaks, copies.

#include "../printing/PlanItems.h"
#include "LineHeight.h"
#include "ListingPlan.h"
#include "ListingPrinting.h"

#include <gtest/gtest.h>

#include <memory>

namespace dvx {
namespace {

using test::imagesOf;
using test::textsOf;

// Flattens a page's text items into their strings, in item order, so tests can compare or search
// lines without looking at positions or fonts.
std::vector<std::string> linesOf(const Page& page) {
    std::vector<std::string> lines;
    for (const auto& t : textsOf(page)) {
        lines.push_back(t.text);
    }
    return lines;
}

// Matches whole lines only, so a line that ends in a blank must be given with that blank, e.g.
// "Pari    : ".
bool hasLine(const Page& page, const std::string& line) {
    const auto lines = linesOf(page);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Bands are told by their two rules; on the first page only those after
// "Sviluppo" count.
int bandsOn(const Page& page, bool firstPage) {
    const auto lines = linesOf(page);
    auto from = lines.begin();
    if (firstPage) {
        // If "Sviluppo" is not on the page, from becomes end and the page counts zero bands.
        from = std::find(lines.begin(), lines.end(), "Sviluppo");
    }
    int rules = 0;
    for (auto it = from; it != lines.end(); ++it) {
        // rfind with position 0 can only match at the start, so this is a starts-with test: only
        // lines that begin with the dash count as rules.
        rules += it->rfind("\u2014", 0) == 0;
    }
    // Each band has an opening and a closing rule, so six rule lines give three bands; an odd
    // leftover rule is dropped by the integer division.
    return rules / 2;
}

std::string rule(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += "\u2014";
    }
    return s;
}

// Every test starts from 12 numbers in play (03 to 14), type "Condizionato", 2.0 per column and 19
// columns, so the amount shown is 19 × 2.0 = 38.00.
class ListingPlanTest : public ::testing::Test {
protected:
    ListingPlanTest() {
        auto& s = system->sistema;
        s.countInPlay = 12;
        for (int i = 0; i < 12; ++i) {
            s.numbers[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 3);
        }
        s.typeText = "Condizionato";
        system->pricePerColumn = 2.0f;
        // inputs keeps only a raw pointer to the state, so changes a test makes to system after
        // construction are seen by the listing; the unique_ptr keeps the state alive for the whole
        // test.
        inputs.system = system.get();
        inputs.header = "Ricevitoria Centrale";
        inputs.systemName = "prova.dvx";
        // true picks the colour pictures; false gives the BW ones, as
        // BlackAndWhitePicksTheOtherPictures checks.
        inputs.images = listingImages("/prog/", true);
        setColumns(19);
    }
    // Rows are 1-based and each gets 10 numbers starting at k % 11 + 1; e.g. column 20 has 20 % 11
    // = 9, so it holds 10 to 19, which the band test expects as its first and last rows.
    void setColumns(int count) {
        system->sistema.columnCount = count;
        for (int k = 1; k <= count; ++k) {
            auto* row = system->colonne.row(k);
            for (int i = 0; i < 10; ++i) {
                row[i] = static_cast<std::uint8_t>(i + 1 + (k % 11));
            }
        }
    }
    std::unique_ptr<SystemState> system = std::make_unique<SystemState>();
    ListingInputs inputs;
};

TEST_F(ListingPlanTest, FirstPageCarriesHeaderSummaryForecastAndConditions) {
    // A Numerone of 7 must print as two digits, "[07]".
    system->numerone = 7;
    const auto doc = listingDocument(inputs);
    ASSERT_EQ(doc.pageCount, 1);
    const auto page = doc.page(0);
    const auto texts = textsOf(page);
    EXPECT_EQ(texts[0].text, "Pag. 1 Ricevitoria Centrale - By Quorvel - www.decaventrix.it");
    EXPECT_TRUE(texts[0].bold);
    EXPECT_FALSE(texts[1].bold);
    // Positions are given in twips and compared after conversion to millimetres: the header sits
    // 120 twips across and 250 down.
    EXPECT_DOUBLE_EQ(texts[0].x, 120 * kMillimetresPerTwip);
    EXPECT_DOUBLE_EQ(texts[0].y, 250 * kMillimetresPerTwip);
    EXPECT_EQ(texts[0].font, "Courier New");
    EXPECT_EQ(texts[1].text, rule(96));
    EXPECT_EQ(texts[2].text, "Nome Sistema prova.dvx");
    // The next line comes 500 twips further down, not one text line.
    EXPECT_DOUBLE_EQ(texts[3].y, texts[2].y + 500 * kMillimetresPerTwip);
    EXPECT_EQ(texts[3].text, "Colonne Sistema 19");
    EXPECT_EQ(texts[4].text, "Importo Sistema € 38.00");
    EXPECT_EQ(texts[5].text,
              "Numeri in gioco [12]        Tipo Sistema [Condizionato] Numerone [07]");
    EXPECT_TRUE(hasLine(page, "Pronostico Sistema"));
    // Every number is two digits followed by a blank, the last one included.
    EXPECT_TRUE(hasLine(page, "03 04 05 06 07 08 09 10 11 12 13 14 "));
    EXPECT_TRUE(hasLine(page, "Condizioni sistema "));
    EXPECT_TRUE(hasLine(page, rule(50)));
    EXPECT_TRUE(hasLine(page, "Sviluppo"));

    const auto images = imagesOf(page);
    // Only two pictures appear: the logo, level with the system name line, and the second picture
    // at a fixed 3850 twips down.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].path, "/prog/images/logoTabulato.jpg");
    EXPECT_DOUBLE_EQ(images[0].x, 4000 * kMillimetresPerTwip);
    EXPECT_DOUBLE_EQ(images[0].y, texts[2].y);
    EXPECT_EQ(images[1].path, "/prog/images/vietato.jpg");
    EXPECT_DOUBLE_EQ(images[1].y, 3850 * kMillimetresPerTwip);
}

TEST_F(ListingPlanTest, WithoutNumeroneAndConditionsTheLabelsStandAlone) {
    const auto page = listingDocument(inputs).page(0);
    // Without a Numerone the line stops after the type label, keeping its trailing blank.
    EXPECT_TRUE(hasLine(page, "Numeri in gioco [12]        Tipo Sistema [Condizionato] "));
    // A Somma condition that is off prints "--" for both bounds.
    EXPECT_TRUE(hasLine(page, "Somma   : Da --  A --"));
    EXPECT_TRUE(hasLine(page, "Pari    : "));
    EXPECT_TRUE(hasLine(page, "Dispari : "));
    EXPECT_TRUE(hasLine(page, "Fisse   : "));
    EXPECT_TRUE(hasLine(page, "Consecutivi : "));
}

TEST_F(ListingPlanTest, ConditionsThatAreOnListTheirValues) {
    auto& c = system->condizioni;
    c.sommaOn = kTrue;
    c.somma = {90, 120};
    c.pariDispariOn = kTrue;
    // Pari 4 and 6 are listed as set; the Dispari line shows 10 minus each, 6 and 4, since every
    // column holds 10 numbers.
    c.pariDispari[4] = kTrue;
    c.pariDispari[6] = kTrue;
    c.fisseOn = kTrue;
    c.fisseCount = 2;
    c.fisse[1] = 3;
    c.fisse[2] = 11;
    system->consecutivi.on = kTrue;
    // Bits 2 and 3 of the mask become "02 03"; unlike the other condition lines, this one has no
    // trailing blank.
    system->consecutivi.runsMask = (1 << 2) | (1 << 3);
    const auto page = listingDocument(inputs).page(0);
    EXPECT_TRUE(hasLine(page, "Somma   : Da 90 A 120"));
    EXPECT_TRUE(hasLine(page, "Pari    : 04 06 "));
    EXPECT_TRUE(hasLine(page, "Dispari : 06 04 "));
    EXPECT_TRUE(hasLine(page, "Fisse   : 03 11 "));
    EXPECT_TRUE(hasLine(page, "Consecutivi : 02 03"));
}

TEST_F(ListingPlanTest, BandsHoldNineteenColumnsUpright) {
    // 20 columns make one full band of 19 and a second band of one column.
    setColumns(20);
    const auto page = listingDocument(inputs).page(0);
    const auto lines = linesOf(page);
    const auto sviluppo = std::find(lines.begin(), lines.end(), "Sviluppo");
    ASSERT_NE(sviluppo, lines.end());
    // Band 1: rule, ten lines of 19 columns, rule; band 2: one column.
    ASSERT_GE(lines.end() - sviluppo, 1 + 12 + 12);
    std::string firstLine;
    for (int k = 1; k <= 19; ++k) {
        // Column k starts at k % 11 + 1, padded to two digits: k = 1 gives "02 | ", k = 10 gives
        // "11 | ", k = 11 gives "01 | ".
        firstLine += (k % 11 + 1 < 10 ? "0" : "") + std::to_string(k % 11 + 1) + " | ";
    }
    EXPECT_EQ(sviluppo[2], firstLine);
    EXPECT_EQ(sviluppo[1 + 12 + 1], "10 | "); // column 20 starts with 20 % 11 + 1
    EXPECT_EQ(sviluppo[1 + 12 + 10], "19 | ");
    // Nothing follows the second band's closing rule.
    EXPECT_EQ(lines.end() - sviluppo, 1 + 12 + 12);

    const auto texts = textsOf(page);
    const auto bandLine = std::find_if(texts.begin(), texts.end(),
                                       [&](const TextItem& t) { return t.text == firstLine; });
    // Rows of a band lie 250 twips apart; EXPECT_NEAR because both y values went through the twip
    // conversion.
    EXPECT_NEAR(bandLine[1].y - bandLine[0].y, 250 * kMillimetresPerTwip, 1e-9);
}

// One paging case: the column count, the expected number of pages and the bands expected on the
// last page.
struct PagingCase {
    int columns;
    int pages;
    int bandsOnLastPage;
};

// Gives gtest a readable form of the parameter for failure messages.
void PrintTo(const PagingCase& c, std::ostream* os) {
    *os << c.columns << " columns";
}

class ListingPaging : public ListingPlanTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(ListingPaging, ThreeBandsOnTheFirstPageFiveOnTheOthersNoEmptyLastPage) {
    const auto& c = GetParam();
    setColumns(c.columns);
    const auto doc = listingDocument(inputs);
    ASSERT_EQ(doc.pageCount, c.pages);
    // At most 3 bands fit the first page, so 0 columns give 0 bands there and 57 columns give the
    // full 3.
    const int total = listingBandCount(c.columns);
    EXPECT_EQ(bandsOn(doc.page(0), true), std::min(3, total));
    // When there is one page, the last page is the first, so the count must start after
    // "Sviluppo".
    EXPECT_EQ(bandsOn(doc.page(c.pages - 1), c.pages == 1), c.bandsOnLastPage);
    for (int p = 1; p < c.pages; ++p) {
        const auto later = textsOf(doc.page(p));
        EXPECT_EQ(later[0].text, "Pag. " + std::to_string(p + 1) +
                                     " del sistema prova.dvx - Decaventrix - www.decaventrix.it");
        EXPECT_TRUE(later[0].bold);
        EXPECT_DOUBLE_EQ(later[0].y, 250 * kMillimetresPerTwip);
        // Later pages carry an empty second line instead of the header rule, so bandsOn counts no
        // extra rules there.
        EXPECT_EQ(later[1].text, "");
        // Everything fits on the A4 page.
        EXPECT_LT(later.back().y + lineHeight(10, kCourierNewLineEm), 297.0);
    }
}

// The cases follow 3 bands on page 1 and 5 on later pages: 58 columns make 4 bands, so 1 spills
// over; 152 columns are 8 bands, 3 + 5; 153 columns are 9, so a third page holds 1; 247 columns
// are 13, 3 + 5 + 5.
INSTANTIATE_TEST_SUITE_P(Listing, ListingPaging,
                         ::testing::Values(PagingCase{0, 1, 0}, PagingCase{19, 1, 1},
                                           PagingCase{57, 1, 3}, PagingCase{58, 2, 1},
                                           PagingCase{19 * 8, 2, 5}, PagingCase{19 * 8 + 1, 3, 1},
                                           PagingCase{19 * 13, 3, 5}),
                         [](const auto& param) {
                             return std::to_string(param.param.columns) + "columns";
                         });

// One printable-area case: the area, the expected length of the header rule and the expected
// number of columns per band.
struct AreaCase {
    const char* name;
    PrintableArea area;
    int rule;
    int bandColumns;
};

class ListingOnAnArea : public ListingPlanTest, public ::testing::WithParamInterface<AreaCase> {};

// Whatever the printer's printable area, every line ends inside it, on a
// page, and every column of the system is printed once.
TEST_P(ListingOnAnArea, EveryLineAndColumnFitsThePrintableArea) {
    const auto& c = GetParam();
    // 13 full bands of 19 plus 5 more columns, so the last band is partial and the column layout
    // changes with each area's band width.
    constexpr int kColumns = 19 * 13 + 5;
    setColumns(kColumns);
    inputs.area = c.area;
    const auto doc = listingDocument(inputs);
    // Courier New advances 0.6 em per character, here at 10 points, converted to millimetres.
    const double characterWidth = 10 * 0.6 * kMillimetresPerPoint;
    const double lineBottom = lineHeight(10, kCourierNewLineEm);
    int columnCells = 0;
    for (int p = 0; p < doc.pageCount; ++p) {
        for (const auto& t : textsOf(doc.page(p))) {
            std::size_t characters = 0;
            for (const unsigned char ch : t.text) {
                // Only UTF-8 lead bytes are counted, so "€" or the rule dash counts as one
                // character, not three.
                characters += (ch & 0xC0) != 0x80;
            }
            // A line's trailing blank carries no ink.
            const auto inked = t.text.empty() || t.text.back() != ' ' ? characters : characters - 1;
            EXPECT_LE(t.x + static_cast<double>(inked) * characterWidth, c.area.width + 1e-9)
                << t.text;
            EXPECT_LE(t.y + lineBottom, c.area.height + 1e-9) << "page " << p + 1 << ": " << t.text;
            // Lines starting "Pag." are skipped, so only band rows add to the count, each "| "
            // being one cell.
            if (t.text.find("| ") != std::string::npos && t.text.rfind("Pag.", 0) != 0) {
                for (auto at = t.text.find("| "); at != std::string::npos;
                     at = t.text.find("| ", at + 1)) {
                    ++columnCells;
                }
            }
        }
    }
    // Every column prints 10 numbers, each followed by "| ", so 252 columns give 2520 cells, and
    // none may be lost or repeated across pages.
    EXPECT_EQ(columnCells, kColumns * 10);
    EXPECT_EQ(textsOf(doc.page(0))[1].text, rule(c.rule));
    EXPECT_EQ(listingWidths(c.area.width).bandColumns, c.bandColumns);
}

// The empty braces in WholeSheet give a default-constructed area.
INSTANTIATE_TEST_SUITE_P(
    Listing, ListingOnAnArea,
    ::testing::Values(AreaCase{"WholeSheet", {}, 96, 19},
                      AreaCase{"OfficeMargins", {6.35, 12.7, 197.3, 271.6}, 92, 18},
                      AreaCase{"WideMargins", {20.0, 25.0, 170.0, 247.0}, 79, 16},
                      AreaCase{"A5", {0.0, 0.0, 148.0, 210.0}, 68, 13}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ListingPlanTest, EachCopyIsItsOwnDocument) {
    // Each copy must hold the same lines as a freshly built listing, and asking for zero copies
    // gives an empty list.
    const auto copies = listingCopies(inputs, 2);
    ASSERT_EQ(copies.size(), 2u);
    for (const auto& doc : copies) {
        EXPECT_EQ(linesOf(doc.page(0)), linesOf(listingDocument(inputs).page(0)));
    }
    EXPECT_TRUE(listingCopies(inputs, 0).empty());
}

TEST_F(ListingPlanTest, BlackAndWhitePicksTheOtherPictures) {
    const auto images = listingImages("/prog/", false);
    EXPECT_EQ(images.logo, "/prog/images/logoTabulatoBW.jpg");
    EXPECT_EQ(images.vietato, "/prog/images/vietatoBW.jpg");
}

// A stored name is returned only if it is among the installed printers; otherwise the result is
// "", which stands for the default, as it also does with an empty list.
TEST(ListingPrinter, TheStoredPrinterWhenInstalledElseTheDefault) {
    const std::vector<std::string> installed = {"Ufficio", "PDF"};
    EXPECT_EQ(listingPrinterName(installed, "PDF"), "PDF");
    EXPECT_EQ(listingPrinterName(installed, "Cantina"), "");
    EXPECT_EQ(listingPrinterName(installed, ""), "");
    EXPECT_EQ(listingPrinterName({}, "PDF"), "");
}

// A tab pads to the next multiple of 14 columns: "ab" pads 12 blanks to reach 14, a full 14
// characters pad 14 more to reach 28, and "€" counts as one column, so 13 blanks follow it.
TEST(PrintZones, ATabMovesToTheNextMultipleOfFourteen) {
    EXPECT_EQ(expandPrintZones("ab\tc"), "ab            c");
    EXPECT_EQ(expandPrintZones("12345678901234\tx"), "12345678901234              x");
    EXPECT_EQ(expandPrintZones("€\t|"), "€             |");
}

} // namespace
} // namespace dvx
