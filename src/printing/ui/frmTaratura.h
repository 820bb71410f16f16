#pragma once
// The slip calibration: the printer, the print quality, the position of the
// first box and the distances between boxes, with a drawing of the grid, a
// test slip and the save.

#include "Calibration.h"

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace dvx {

struct AppState;
class Platform;
class Printer;

class frmTaratura final : public QDialog {
    Q_OBJECT
public:
    frmTaratura(AppState& app, Platform& platform, Printer& printer, QWidget* parent = nullptr);

    // The values the window holds now, saved or not.
    const Calibration& calibration() const { return calibration_; }
    const std::string& currentPrinter() const { return printer_name_; }

    void LeggiTaratura();
    void optColor_Click(int index);
    void cmdTest_Click();
    void cmdSalva_Click();
    // The guided calibration; its values, once applied, fill the four fields.
    void cmdGuidata_Click();

    // Escape and the close box: guided values applied and not saved are
    // not dropped without asking.
    void reject() override;

private:
    // The build steps of the window, in the order the constructor takes them.
    QGroupBox* buildPrinterFrame();
    QGroupBox* buildQualityFrame();
    void buildValueControls(QGroupBox& frameNumero5, QGroupBox& frameDistanza);
    void buildButtons();
    // The printer, quality, first-box and distance frames over the buttons,
    // beside the drawing.
    void layOut(const std::array<QGroupBox*, 4>& frames);

    struct ValueControl {
        QScrollBar* bar = nullptr;
        QLineEdit* text = nullptr;
        float Calibration::*value = nullptr;
    };
    void loadPrinters();
    void scrollChanged(ValueControl& control, int value);
    void typed(ValueControl& control);
    void showQuality();
    // Left, Top, Xdist and Ydist of values in the scroll bars and boxes.
    void showPositions(Calibration values);
    // Asks whether to save the guided values; true when the window may close.
    bool guidedValuesSettled();

    AppState& app_;
    Platform& platform_;
    Printer& printer_;
    Calibration calibration_;
    std::string printer_name_;
    bool guidedUnsaved_ = false; // guided values applied since the last save
    QComboBox* cmbStampante_;
    std::array<QRadioButton*, 2> optColor_{};
    std::array<ValueControl, 4> values_{}; // Top, Left, Xdist, Ydist
    QWidget* picGriglia_;
    QPushButton* cmdTest_;
    QPushButton* cmdSalva_;
    QPushButton* cmdGuidata_;
};

} // namespace dvx
