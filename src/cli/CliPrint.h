/*
 * Declares the two commands that draw a system into a PDF file (its slips, optionally with the
 * forecast coupon first, or its listing), each with the usage text that lists its options.
 */
#pragma once
// decaventrix-cli print and listing: slips (and the forecast coupon) or the
// listing of a system, drawn into a PDF file.

#include "Args.h"

#include <string_view>

namespace dvx::cli {

// Usage text of print; the marks it quotes (Left 20, Top 60, Xdist 5, Ydist 6 mm) apply when no
// --calibration file is given.
inline constexpr std::string_view kPrintUsage =
    "print SYSTEM --pdf FILE.pdf [--from I] [--to I] [--coupon] [--calibration print.cfg]\n"
    "      [--numerone N] [--price 1|2] [--header TEXT]\n"
    "      one page per slip (slips --from..--to, default all; the forecast coupon\n"
    "      first with --coupon), marks placed by the calibration file (default\n"
    "      the desktop program's starting one: Left 20, Top 60, Xdist 5,\n"
    "      Ydist 6 mm); prints \"<pages> pagine\"";

// Usage text of listing; with --copies every copy is appended after the previous one inside the
// same PDF.
inline constexpr std::string_view kListingUsage =
    "listing SYSTEM --pdf FILE.pdf [--header TEXT] [--numerone N] [--price 1|2]\n"
    "      [--copies N] [--images FOLDER] [--bw]\n"
    "      the printed listing of SYSTEM; with --copies each copy follows the\n"
    "      previous one in the same file; pictures from FOLDER (default the\n"
    "      program's data/images, or the installed /usr/share/decaventrix/images),\n"
    "      --bw for the black-and-white ones";

// Both take the parsed arguments by non-const reference and return the command's int result.
int runPrint(Args& args);
int runListing(Args& args);

} // namespace dvx::cli
