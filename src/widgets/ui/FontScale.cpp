#include "FontScale.h"

#include <QApplication>
#include <QFont>

namespace dvx {

namespace {

constexpr double kDefaultPoints = 9.0;

} // namespace

double fontScale() {
    const double points = QApplication::font().pointSizeF();
    // A font set in pixels has no point size: keep the sizes as chosen.
    return points > 0 ? points / kDefaultPoints : 1.0;
}

double scaledPoints(double pointsAtDefault) {
    return pointsAtDefault * fontScale();
}

QString boldLabelSheet(double pointsAtDefault) {
    return QStringLiteral("QLabel { font-size: %1pt; font-weight: bold; }")
        .arg(QString::number(scaledPoints(pointsAtDefault), 'f', 1));
}

} // namespace dvx
