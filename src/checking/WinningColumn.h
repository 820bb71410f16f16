#pragma once
// The winning column of the single check, as the check reads it.

#include "Estrazione.h"
#include "WinningColumnRecord.h"

namespace dvx {

// The winning numbers (positions 1..10) as a number set.
NumberSet winningSet(const WinningColumn& winning);

} // namespace dvx
