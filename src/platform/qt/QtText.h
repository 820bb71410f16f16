#pragma once
// The core speaks UTF-8 std::string; Qt speaks QString. One conversion each
// way, and the user's locale separators for the core's number pictures.

#include "Format.h"

#include <QLocale>
#include <QString>

#include <string>
#include <string_view>

namespace dvx {

inline QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string stdText(const QString& text) {
    return text.toStdString();
}

inline Separators localeSeparators() {
    const QLocale locale;
    return {locale.groupSeparator().toStdString(), locale.decimalPoint().toStdString()};
}

} // namespace dvx
