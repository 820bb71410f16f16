#pragma once
// The slip calibration of this installation, as "print.cfg" holds it.

#include <cstdint>
#include <string>

namespace dvx {

inline constexpr std::int16_t kQualityNormale = 9999; // medium print quality
inline constexpr std::int16_t kQualityBassa = 1111;   // draft; any other value counts as draft

// Millimetres; the printer is its device name (UTF-8 here, Windows-1252 on disk).
struct Calibration {
    float xDist = 0.0f; // between the rows of the slip grid
    float yDist = 0.0f; // between the columns of the slip grid
    float top = 0.0f;   // Y of the first box
    float left = 0.0f;  // X of the first box
    std::int16_t quality = 0;
    std::string printer;

    bool normalQuality() const { return quality == kQualityNormale; }
};

} // namespace dvx
