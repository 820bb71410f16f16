// The calibration reader over any bytes: writing what it read over the same
// bytes reads back the same values and never shortens the file.

#include "Calibration.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Values that are no number read back as no number.
bool same(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = dvx::parseCalibration(bytes);
    const auto written = dvx::calibrationBytes(read, bytes);
    if (written.size() < size) {
        std::abort();
    }
    const auto again = dvx::parseCalibration(written);
    if (!same(again.xDist, read.xDist) || !same(again.yDist, read.yDist) ||
        !same(again.top, read.top) || !same(again.left, read.left) ||
        again.quality != read.quality) {
        std::abort();
    }
    return 0;
}
