/*
 * Lays out the printed listing of one system as pages of positioned text and image items: a bold
 * header, the summary with the logo, the forecast numbers, the conditions, a picture, then the
 * columns in bands. ListingWriter holds the vertical print position in millimetres and the pages
 * so far; each print helper appends items at that position and moves it down, so the helpers must
 * run in the order listingDocument calls them. listingWidths fits rule lengths and band widths to
 * the paper, and printBands starts a new page when a band would not fit or the page's band count
 * is reached.
 */
#include "ListingPlan.h"

#include "LineHeight.h"
#include "NumberSet.h"
#include "PrintedTexts.h"
#include "ProgramPaths.h"

#include <algorithm>
#include <cmath>

namespace dvx {

namespace {

// Positions are the classic printer twips.
constexpr double kLeftTwips = 120;
constexpr double kStepTwips = 250;
constexpr double kPictureXTwips = 4000;
// An absolute height on the first page: the picture is placed there whatever the current print
// position is.
constexpr double kVietatoYTwips = 3850;
constexpr double kFontSize = 10;
constexpr int kRuleLength = 96;
constexpr int kShortRuleLength = 50;
// Tab stops fall every this many characters; expandPrintZones pads to them.
constexpr int kPrintZone = 14;
// Courier New's every character, em dash included, is 0.6 em wide.
constexpr double kCharacterWidth = kFontSize * 0.6 * kMillimetresPerPoint;
constexpr int kBandColumnCharacters = 5; // "00 | "

// Picture sizes on paper, millimetres: the logo stays clear of the long
// "Numeri in gioco" line.
constexpr double kLogoWidth = 55.0;
constexpr double kLogoHeight = 20.0;
constexpr double kVietatoSide = 25.0;

double mm(double twips) {
    return twips * kMillimetresPerTwip;
}

// Length counts characters, not bytes: each em dash takes several bytes in the string.
std::string rule(int length) {
    std::string out;
    for (int i = 0; i < length; ++i) {
        out += "\u2014";
    }
    return out;
}

// The print position of the classic printer, on the pages of one document.
class ListingWriter final {
public:
    // One empty page exists from the start, so pages_.back() is always valid.
    explicit ListingWriter(const PrintableArea& area)
        : widths_(listingWidths(area.width)), height_(area.height) {
        pages_.emplace_back();
    }

    const ListingWidths& widths() const { return widths_; }
    // Whether a block of that height starting at the position ends on the page.
    bool fits(double blockHeight) const { return y_ + blockHeight <= height_ + 1e-9; }

    void setBold(bool bold) { bold_ = bold; }
    // A line of text at the left margin; the printer's own line break moves
    // down by one line of the font, otherwise the position stays.
    void print(std::string_view text, bool lineBreak = true) {
        // Every line starts at the left margin; tabs are turned into spaces here, so the zones
        // line up in the fixed-width font.
        pages_.back().items.push_back(TextItem{mm(kLeftTwips), y_, expandPrintZones(text),
                                               std::string(kListingFont), kFontSize, bold_, 0,
                                               false});
        if (lineBreak) {
            y_ += lineHeight(kFontSize, kCourierNewLineEm);
        }
    }
    void down(double twips) { y_ += mm(twips); }
    double y() const { return y_; }
    void image(const std::string& path, double x, double y, double width, double height) {
        // Placing an image never moves the print position.
        pages_.back().items.push_back(ImageItem{x, y, width, height, path});
    }
    void newPage() {
        pages_.emplace_back();
        y_ = 0.0;
    }
    // Callable only on an rvalue, so the writer must be moved from to hand its pages over.
    std::vector<Page> pages() && { return std::move(pages_); }

private:
    ListingWidths widths_;
    double height_;
    std::vector<Page> pages_;
    double y_ = 0.0; // millimetres
    bool bold_ = false;
};

std::string twoDigits(int n, std::string_view picture = "0# ") {
    return formatPicture(n, picture);
}

void printSummary(ListingWriter& w, const ListingInputs& in) {
    const auto& system = *in.system;
    const auto& sistema = system.sistema;
    // No line break: the logo goes at the same height as this line, then the position drops 500
    // twips.
    w.print("Nome Sistema " + in.systemName, false);
    w.image(in.images.logo, mm(kPictureXTwips), w.y(), kLogoWidth, kLogoHeight);
    w.down(500);
    w.print("Colonne Sistema " + std::to_string(sistema.columnCount));
    w.down(kStepTwips);
    // The total price: for example 2 per column over 84 columns prints 168.00 with the given
    // separators.
    const double cost = static_cast<double>(system.pricePerColumn) * sistema.columnCount;
    w.print("Importo Sistema " + formatPicture(cost, "€ ###,###,###.00", in.separators));
    w.down(kStepTwips);
    std::string inPlay = "Numeri in gioco [" + std::to_string(sistema.countInPlay) + "]\t" +
                         "Tipo Sistema [" + sistema.typeText + "]\t";
    // The Numerone part is printed only when it is nonzero.
    if (system.numerone != 0) {
        inPlay += "Numerone [" + formatPicture(system.numerone, "00]");
    }
    w.print(inPlay);
    w.down(kStepTwips);
}

void printForecast(ListingWriter& w, const Sistema& sistema) {
    w.print(rule(w.widths().rule));
    w.print("Pronostico Sistema");
    w.print(rule(w.widths().rule));
    std::string numbers;
    // Bounded by both the count in play and kNumbers, so a larger count never reads past the
    // numbers array.
    for (int i = 0; i < sistema.countInPlay && i < kNumbers; ++i) {
        numbers += formatPicture(sistema.numbers[static_cast<std::size_t>(i)], "00 ");
    }
    w.print(numbers, false);
    w.down(kStepTwips);
}

void printConditions(ListingWriter& w, const SystemState& system) {
    const auto& c = system.condizioni;
    w.print(rule(w.widths().rule));
    w.print("Condizioni sistema ");
    w.print(rule(w.widths().shortRule));
    if (c.sommaOn) {
        w.print("Somma   : Da " + std::to_string(c.somma[0]) + " A " + std::to_string(c.somma[1]));
    } else {
        w.print("Somma   : Da -- " + std::string(" A --"));
    }
    std::string even = "Pari    : ";
    std::string odd = "Dispari : ";
    if (c.pariDispariOn) {
        // Counts run from 0 to kColumnSize inclusive; each allowed even count is printed with its
        // matching odd count, kColumnSize - e, on the line below.
        for (int e = 0; e <= kColumnSize; ++e) {
            if (c.pariDispari[static_cast<std::size_t>(e)]) {
                even += twoDigits(e);
                odd += twoDigits(kColumnSize - e);
            }
        }
    }
    w.print(even);
    w.print(odd);
    std::string fixed = "Fisse   : ";
    if (c.fisseOn) {
        // The fixed numbers are read from index 1, never more than kMaxFixed of them.
        for (int i = 1; i <= c.fisseCount && i <= kMaxFixed; ++i) {
            fixed += twoDigits(c.fisse[static_cast<std::size_t>(i)]);
        }
    }
    w.print(fixed);
    w.print("Consecutivi : " +
            (system.consecutivi.on ? bitListText(system.consecutivi.runsMask) : std::string()));
}

// From the band's first rule to the bottom of its last one.
double bandInkHeight() {
    return 2 * lineHeight(kFontSize, kCourierNewLineEm) + kColumnSize * mm(kStepTwips);
}

// Columns first..last are 1-based; each of the kColumnSize lines prints the i-th number of every
// column in the band, so each column reads downwards.
void printBand(ListingWriter& w, const SystemState& system, int first, int last) {
    w.print(rule(w.widths().rule));
    for (int i = 0; i < kColumnSize; ++i) {
        std::string line;
        for (int k = first; k <= last; ++k) {
            line += formatPicture(system.colonne.row(k)[i], "00 ") + "| ";
        }
        w.print(line, false);
        w.down(kStepTwips);
    }
    w.print(rule(w.widths().rule));
    w.down(kStepTwips);
}

void printBands(ListingWriter& w, const ListingInputs& in) {
    // A negative column count is treated as none.
    const int columns = std::max(0, in.system->sistema.columnCount);
    const int perBand = w.widths().bandColumns;
    const int bands = listingBandCount(columns, perBand);
    int page = 1;
    int onPage = 0;
    for (int b = 1; b <= bands; ++b) {
        const int capacity = page == 1 ? kListingFirstPageBands : kListingLaterPageBands;
        // A later page holds at least one band, however short the paper.
        const bool full =
            onPage == capacity || (!w.fits(bandInkHeight()) && (onPage > 0 || page == 1));
        // A page is full at its band capacity, or when the band's ink would pass the bottom; on a
        // later page still empty the band is printed anyway, so the loop always moves on.
        if (full) {
            w.newPage();
            ++page;
            onPage = 0;
            w.down(kStepTwips);
            w.setBold(true);
            w.print("Pag. " + std::to_string(page) + " del sistema " + in.systemName + " - " +
                    std::string(kProductName) + " - " + std::string(kWebAddress));
            w.setBold(false);
            w.print("");
        }
        // With 16 columns per band, band 3 prints columns 33 to 48, or up to the last column when
        // fewer remain.
        const int first = perBand * (b - 1) + 1;
        printBand(w, *in.system, first, std::min(columns, first + perBand - 1));
        ++onPage;
    }
}

} // namespace

namespace {

struct ImageNames {
    std::string_view logo;
    std::string_view vietato;
};

// Colour and black-and-white printing use different picture files.
ImageNames imageNames(bool colour) {
    return colour ? ImageNames{"logoTabulato.jpg", "vietato.jpg"}
                  : ImageNames{"logoTabulatoBW.jpg", "vietatoBW.jpg"};
}

} // namespace

ListingImages listingImages(std::string_view programFolder, bool colour) {
    const ProgramPaths paths(programFolder);
    const auto names = imageNames(colour);
    return {paths.image(names.logo), paths.image(names.vietato)};
}

// The folder is joined to the file names as is, so it must already end with a path separator.
ListingImages listingImagesIn(std::string_view imagesFolder, bool colour) {
    const auto names = imageNames(colour);
    const std::string folder(imagesFolder);
    return {folder + std::string(names.logo), folder + std::string(names.vietato)};
}

ListingWidths listingWidths(double areaWidth) {
    // Characters that end on the paper after the left margin.
    const int across =
        static_cast<int>(std::floor((areaWidth - mm(kLeftTwips)) / kCharacterWidth + 1e-9));
    ListingWidths widths;
    // At least one character, however narrow the area.
    widths.rule = std::clamp(across, 1, kRuleLength);
    widths.shortRule = std::clamp(across, 1, kShortRuleLength);
    // A band's last column needs its "|", not the blank after it.
    widths.bandColumns = std::clamp((across + 1) / kBandColumnCharacters, 1, kListingBandColumns);
    return widths;
}

int listingBandCount(int columnCount, int bandColumns) {
    // Rounds up: 50 columns at 16 per band make 4 bands; no columns, or no room per band, make
    // none.
    return columnCount <= 0 || bandColumns <= 0 ? 0 : (columnCount + bandColumns - 1) / bandColumns;
}

PrintDocument listingDocument(const ListingInputs& in) {
    ListingWriter w(in.area);
    w.down(kStepTwips);
    w.setBold(true);
    w.print("Pag. 1 " + in.header + " - By Quorvel - " + std::string(kWebAddress));
    w.setBold(false);
    w.print(rule(w.widths().rule));
    printSummary(w, in);
    printForecast(w, in.system->sistema);
    printConditions(w, *in.system);
    w.down(kStepTwips);
    // Placed at the fixed first-page position after the conditions are printed, beside the text
    // rather than below it.
    w.image(in.images.vietato, mm(kPictureXTwips), mm(kVietatoYTwips), kVietatoSide, kVietatoSide);
    w.print("Sviluppo");
    printBands(w, in);
    return documentOf("Tabulato " + in.systemName, PrintQuality::Normal, std::move(w).pages());
}

std::vector<PrintDocument> listingCopies(const ListingInputs& inputs, int copies) {
    // Zero or a negative count gives no documents.
    if (copies <= 0) {
        return {};
    }
    // The copies share their pages; each is still its own job.
    return std::vector<PrintDocument>(static_cast<std::size_t>(copies), listingDocument(inputs));
}

std::string expandPrintZones(std::string_view line) {
    std::string out;
    std::size_t column = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto ch = static_cast<unsigned char>(line[i]);
        if (ch == '\t') {
            // The next zone boundary strictly past the column: from column 5 it pads 9 spaces to
            // 14; from column 14 a full 14 spaces to 28.
            const auto next = (column / kPrintZone + 1) * kPrintZone;
            out.append(next - column, ' ');
            column = next;
            continue;
        }
        out += line[i];
        // Only UTF-8 continuation bytes (10xxxxxx) are left uncounted, so a multibyte character
        // such as the em dash or the euro sign moves one column.
        column += (ch & 0xC0) != 0x80; // one column per character, not per byte
    }
    return out;
}

} // namespace dvx
