#pragma once
// The guided calibration as the calibration window offers it: print the test
// slip, type where two marks and their boxes are, see the new values, apply
// them to the calibration window (which still saves them itself).

#include "Calibration.h"
#include "GuidedCalibration.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QDialogButtonBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace dvx {

class GuidedCalibrationDialog final : public QDialog {
    Q_OBJECT
public:
    // printedWith: the values the test slip prints with; printTestSlip
    // prints it (the calibration window's test button).
    GuidedCalibrationDialog(const Calibration& printedWith, std::function<void()> printTestSlip,
                            QWidget* parent = nullptr);

    // The values the measurements give; nothing until all eight are typed
    // and they fit the slip.
    const std::optional<Calibration>& calibration() const { return calibration_; }

private:
    // The build steps of the window, in the order the constructor takes them.
    QPushButton* buildPrintButton(std::function<void()> printTestSlip);
    // The eight measures, a row per mark.
    QGridLayout* buildMeasureGrid();
    QDialogButtonBox* buildButtons();

    void recompute();
    MarkMeasurements measurements() const;

    Calibration printedWith_;
    std::optional<Calibration> calibration_;
    // First mark x, y, first box x, y, far mark x, y, far box x, y.
    std::array<QDoubleSpinBox*, 8> fields_{};
    QLabel* result_;
    QPushButton* apply_;
};

} // namespace dvx
