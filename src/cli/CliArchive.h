/*
 * Declares the entry points of decaventrix-cli's archive and stats subcommands, with their usage
 * texts. Each runner consumes its Args and returns an exit code.
 */
#pragma once
// decaventrix-cli archive and stats: the draw archive file from the command line.

#include "Args.h"

#include <string_view>

namespace dvx::cli {

// The forms match the actions runArchive accepts. Update is listed even in builds without Qt
// Network, where it fails with a usage error.
inline constexpr std::string_view kArchiveUsage =
    "archive import FILE.txt --archive FILE.dat\n"
    "      read draws in the server's text format (14 fields split at '|', CR LF\n"
    "      lines) and write them as the archive file; prints \"<count> estrazioni\"\n"
    "  archive update [--url URL | --server URL] [--timeout SECONDS] [--allow-shrink]\n"
    "                 --archive FILE.dat\n"
    "      download the draws from the server and replace the archive file;\n"
    "      --url is the whole address, --server the server's base address\n"
    "      (default: $DVX_SERVER, as for the desktop program, else the vendor's\n"
    "      server), to which the archive's path is added; a reply without\n"
    "      draws, or cut short, keeps it, and so does one with fewer draws than\n"
    "      the archive unless --allow-shrink; --timeout is 1..3600 seconds\n"
    "  archive list --archive FILE.dat\n"
    "      print the archive window's list of draws, last draw first";

inline constexpr std::string_view kStatsUsage =
    "stats --archive FILE.dat --csv FILE.csv\n"
    "      write the statistics file, print the six distributions\n"
    "      and each number's current and longest delay";

// Returns 0 on success and 2 when an update ends other than Updated or Kept; bad arguments or
// input throw UsageError.
int runArchive(Args& args);
int runStats(Args& args);

} // namespace dvx::cli
