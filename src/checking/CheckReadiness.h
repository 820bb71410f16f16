#pragma once
// The check windows score the developed system; while there is none (it
// was discarded or reset, or another is being set up) they say so and keep
// their check buttons off.

#include "Model.h"

#include <string_view>

namespace dvx {

inline constexpr std::string_view kNoSystemNote =
    "Sistema non sviluppato: sviluppare il sistema per lo spoglio.";

inline bool canCheck(const SystemState& system) {
    return system.developed();
}

} // namespace dvx
