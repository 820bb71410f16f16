#pragma once
// The look of a group of exclusive options (ON/OFF, the two prices, the
// statistics): the chosen one yellow with black bold text, the others the
// button face with the grey of disabled text. Since that grey alone reads as
// "disabled", every enabled option also shows a pointing hand under the
// mouse, takes the focus from Tab with a dashed frame in a colour of the
// theme, and is chosen by Space or Enter.

#include "CellLook.h"

#include <QString>

#include <span>

class QRadioButton;
class QWidget;

namespace dvx {

// The style sheet of an option button with the given look, its focus mark
// in the given colour.
QString optionStyleSheet(const CellLook& look, const Rgb& focusMark);

// The focus mark's colour on background, from widget's theme: it shows on a
// light and a dark one.
Rgb focusMarkOn(const Rgb& background, const QWidget& widget);

// Checks options[chosen], clears the others, paints every option of the
// group and names it with its state ("2.0, scelto"). The group is exclusive through this alone: a
// click handler of an option must end here.
void showChosenOption(std::span<QRadioButton* const> options, int chosen);

// The pointing hand over widget while it is enabled (none while disabled).
void showPointingHandWhileEnabled(QWidget* widget);

// The pointing hand while enabled, Tab focus, Enter as a click. Calling it
// again on the same option changes nothing.
void makeOptionClickable(QRadioButton* option);

} // namespace dvx
