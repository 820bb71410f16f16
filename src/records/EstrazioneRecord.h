#pragma once
// One draw of the game, as the archive, the checks and the statistics hold it.

#include "Model.h"

#include <cstdint>
#include <string>

namespace dvx {

inline constexpr int kDataLength = 10; // characters of a draw date
inline constexpr int kOraLength = 5;   // characters of a draw hour

// One draw (`Estrazione`). data and ora hold exactly kDataLength and
// kOraLength characters (UTF-8 in memory) in a filled record and are empty in
// an empty record, which also has concorso, numeri and numerone 0.
struct Estrazione {
    std::string data;
    std::string ora;
    std::int32_t concorso = 0;
    NumberSet numeri = 0; // the ten drawn numbers
    std::uint8_t numerone = 0;

    bool empty() const { return numeri == 0; }
    friend bool operator==(const Estrazione&, const Estrazione&) = default;
};

} // namespace dvx
