#pragma once
// What a matrix file promises is checked before it is trusted: a file edited
// by hand, or damaged, can still read whole and yet miss its guarantee.

#include "MatricesIndex.h"

#include <cstdint>
#include <span>

namespace dvx {

// Whether the columns of positions (ten per column, each 1..N) keep the
// guarantee the record's type claims: every ten of the positions 1..N that
// hold the fixed positions 1..F share at least 10 - level positions with
// some column. A record that claims no reduction promises nothing.
bool keepsClaimedGuarantee(std::span<const std::uint8_t> positions, const MatrixRecord& record);

} // namespace dvx
