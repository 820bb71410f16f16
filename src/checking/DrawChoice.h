#pragma once
// The archive check's draw lists (DAL, AL) take typed text as well as a
// choice from the list: 20050 draws are too many to scroll through.

#include "Archivio.h"

#include <optional>
#include <string_view>

namespace dvx {

// The record (from 1) that typed text names: the draw whose list entry
// ("Data - Concorso") it is, else the first whose Concorso is the typed
// number, else the first whose entry starts with it (a date, or part of
// one); none when no draw matches or the text is blank.
std::optional<int> drawNamedBy(const Archivio& archive, std::string_view typed);

} // namespace dvx
