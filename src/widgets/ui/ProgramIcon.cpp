#include "ProgramIcon.h"

#include <array>

namespace dvx {

QIcon programIcon() {
    // Rendered from packaging/decaventrix.svg; the larger ones serve the
    // scaled screens.
    constexpr std::array kSizes{16, 24, 32, 48, 64, 128, 256};
    QIcon icon;
    for (const int size : kSizes) {
        icon.addFile(QStringLiteral(":/icons/decaventrix-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace dvx
