#pragma once
// Font sizes we chose look right at Qt's default 9-point font; they grow (or
// shrink) with the font the user's desktop gives the application, so the
// game's numbers never end up smaller than the texts around them.

#include <QString>

namespace dvx {

// The application's font size over the default one.
double fontScale();

// A size in points chosen at the default font, at the application's font.
double scaledPoints(double pointsAtDefault);

// The style sheet of a bold label at a size chosen at the default font.
QString boldLabelSheet(double pointsAtDefault);

} // namespace dvx
