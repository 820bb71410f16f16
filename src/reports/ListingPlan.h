#pragma once
// The printed listing ("Tabulato") of the current system: a first page with
// the summary, the forecast and the conditions, then the columns upright in
// bands of 19, three bands on the first page and five on each later one.
// A printable area narrower or shorter than the sheet gets shorter rules,
// fewer columns in a band and fewer bands on a page, so that nothing falls
// off the paper.

#include "Format.h"
#include "Model.h"
#include "PagePlan.h"
#include "Printer.h"

#include <string>
#include <string_view>
#include <vector>

namespace dvx {

inline constexpr int kListingBandColumns = 19;
inline constexpr int kListingFirstPageBands = 3;
inline constexpr int kListingLaterPageBands = 5;
inline constexpr std::string_view kListingFont = "Courier New";

// The pictures, in the folder "images" of the program folder.
struct ListingImages {
    std::string logo;
    std::string vietato;
};
ListingImages listingImages(std::string_view programFolder, bool colour);
// The same pictures in a folder of their own (ending with '/').
ListingImages listingImagesIn(std::string_view imagesFolder, bool colour);

struct ListingInputs {
    const SystemState* system = nullptr;
    std::string header;     // the settings' print header
    std::string systemName; // the main window's first status panel
    ListingImages images;
    Separators separators;
    PrintableArea area; // the printer's; a PDF's is the whole sheet
};

// What fits across the printable area: the rules' length in characters and
// the columns of a band (at most 96 and 19, at least 1 each).
struct ListingWidths {
    int rule = 96;
    int shortRule = 50;
    int bandColumns = kListingBandColumns;
};
ListingWidths listingWidths(double areaWidth);

int listingBandCount(int columnCount, int bandColumns = kListingBandColumns);

// One copy of the listing.
PrintDocument listingDocument(const ListingInputs& inputs);

// Each copy its own print job, first page included.
std::vector<PrintDocument> listingCopies(const ListingInputs& inputs, int copies);

// The line as the classic print zones lay it out: a TAB moves to the next
// multiple of 14 characters.
std::string expandPrintZones(std::string_view line);

} // namespace dvx
