#pragma once
// The winning column of the single check: it outlives the dialog.

#include <array>
#include <cstddef>
#include <cstdint>

namespace dvx {

inline constexpr int kWinningPositions = 11; // 1..10 the numbers, 11 the Numerone
inline constexpr int kNumeronePosition = 11;

// Positions 1..11, 0 = empty.
struct WinningColumn {
    std::array<std::uint8_t, kWinningPositions> cells{};

    std::uint8_t& at(int position) { return cells[static_cast<std::size_t>(position - 1)]; }
    std::uint8_t at(int position) const { return cells[static_cast<std::size_t>(position - 1)]; }

    friend bool operator==(const WinningColumn&, const WinningColumn&) = default;
};

} // namespace dvx
