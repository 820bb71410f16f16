#pragma once
// The settings dialog: the listing's printer and the print header. It shows
// the settings it is given and hands back those it saved; reading and
// writing the settings file is its caller's.

#include "Settings.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;

namespace dvx {

class Platform;
class Printer;

// Writes the settings the user saves. False, once it has said why, keeps the
// dialog open so nothing typed is lost.
using SaveSettings = std::function<bool(const Settings&)>;

class frmImpostazioni final : public QDialog {
    Q_OBJECT
public:
    frmImpostazioni(const Settings& settings, Platform& platform, Printer& printer,
                    SaveSettings save, QWidget* parent = nullptr);

    // What the controls hold.
    Settings edited() const;
    // The settings cmdSalva saved, or nothing while none were.
    const std::optional<Settings>& saved() const { return saved_; }

    void cmdSalva_Click();

private:
    SaveSettings save_;
    std::optional<Settings> saved_;
    QComboBox* cmbStampante_;
    QLineEdit* mskIntestazione_;
};

// Shows the dialog modally over parent, built from current. Returns the
// settings saved through save, or nothing when the user left without saving.
std::optional<Settings> editSettings(const Settings& current, Platform& platform, Printer& printer,
                                     const SaveSettings& save, QWidget* parent);

} // namespace dvx
