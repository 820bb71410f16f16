#pragma once
// The figures of the statistics over the archive: the six distributions'
// counts and the delays, kept until the archive changes.

#include "Model.h"

#include <array>
#include <cstdint>

namespace dvx {

// Counts of draws. Each table is indexed by its key as the window shows it:
// consecutivi 1..10, ripetuti/pari/dispari 0..10, somma by class 1..10,
// frequenza by number 1..20; unused slots stay 0.
struct StatTables {
    std::array<std::int32_t, 11> consecutivi{};
    std::array<std::int32_t, 11> ripetuti{};
    std::array<std::int32_t, 11> pari{};
    std::array<std::int32_t, 11> dispari{};
    std::array<std::int32_t, 11> somma{};
    std::array<std::int32_t, kNumbers + 1> frequenza{};

    friend bool operator==(const StatTables&, const StatTables&) = default;
};

// Delays ("Ritardi"), indexed by number 1..20 (slot 0 unused). Only records
// that hold a draw count; the last record of the archive is the newest draw.
struct Ritardi {
    // Draws after the newest one holding the number; every draw looked at
    // when it never came out.
    std::array<std::int32_t, kNumbers + 1> current{};
    // The longest run of draws without the number, the current run and the
    // run before its first appearance included.
    std::array<std::int32_t, kNumbers + 1> longest{};
    std::int32_t draws = 0;

    friend bool operator==(const Ritardi&, const Ritardi&) = default;
};

// The figures the statistics window shows, shared by every window that
// recomputes them (the window itself, the archive window after an update).
struct StatisticsFigures {
    StatTables tables;
    Ritardi ritardi;
    int draws = 0; // records that hold a draw
};

} // namespace dvx
