#pragma once
// The main window: the number and Numerone grids, the price, the command
// buttons, the menus that reach every function, and the status bar.

#include "FileCommands.h"
#include "Format.h"
#include "MainWindowState.h"
#include "ModelessWindows.h"
#include "QtPrinter.h"
#include "RecentSystems.h"
#include "UnsavedWork.h"
#include "WindowContext.h"

#include <QMainWindow>

#include <array>
#include <string_view>

class QAction;
class QLabel;
class QMenu;
class QRadioButton;

namespace dvx {

struct AppState;
class Platform;
class CellGrid;
class RecentSystemsMenu;

// Controls and menu entries carry their names as objectName; a control of
// an array is named with its index ("grnum_0".."grnum_19", "grScud_0",
// "optImporto_1"), the status-bar panels "StBar_1".."StBar_4".
class frmMAIN final : public QMainWindow {
    Q_OBJECT
public:
    // Loads the window: caption, price 2.0, reset, "nuovo.dvx".
    frmMAIN(AppState& app, Platform& platform, QWidget* parent = nullptr);

    // The model's reset and its effects on the window.
    void resetSystem(bool keepNumbers);
    void applyWindowState(WindowState state);

    void grnum_Click(int index);
    void grScud_Click(int index);
    void optImporto_Click(int index);

    // The menu entries; each button runs its entry's handler.
    void menuapri_Click();
    void menusalva_Click();
    void menusalvacome_Click();
    void menuImportaColonne_Click();
    void menuEsportaColonne_Click();
    void menuMescola_Click();
    void menumodifiche_Click();
    void cmdCancella_Click();
    // An entry of the recent systems: opened as Apri opens a file.
    void openRecentSystem(const std::string& path);

    // Shows the system again after a window opened from the hub changed it:
    // condition marks, status bar, and the developed state.
    void refreshFromState();

    // Enables or disables a control or menu entry by its name.
    void setControlEnabled(std::string_view name, bool enabled);
    bool isControlEnabled(std::string_view name) const;

    const Separators& separators() const { return separators_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    QWidget* buildNumberFrame();
    QWidget* buildNumeroneFrame();
    QWidget* buildPriceFrame();
    QWidget* buildCommandFrame();
    void buildStatusBar();

    void showNumberCell(int index);
    void showNumeroneCells();
    void showOptions();
    void enableForNumberCount();
    void showStatusPanels(std::string_view costPicture = "€ ###,###,###.00");
    void setConditionMarks();
    void showFileResult(const FileCommandResult& result);
    // After Salva or Salva come: shown, and the file among the recent ones.
    void showSaveResult(const FileCommandResult& result);
    // Before a command replaces the system: asks whether to save the work a
    // file does not hold. True when the command may go on.
    bool saveFirstIfWanted(SystemKept kept = SystemKept::Nothing);
    // After a successful Apri or Salva: nothing unsaved, the file first
    // among the recent systems.
    void systemInFile();
    // Writes the recent systems and shows them in the File menu.
    void keepRecentSystems();
    // Connects a menu entry or button to the window the hub opens for its
    // row, or else to the row's own command.
    template <class Control, class Signal>
    void connectControl(Control* control, Signal signal, const ControlRow& row);
    void runCommand(Command command);

    AppState& app_;
    Platform& platform_;
    Separators separators_;
    FileSession fileSession_;
    UnsavedWork unsaved_;
    RecentSystems recent_;
    RecentSystemsMenu* recentMenu_ = nullptr;
    ModelessWindows modeless_;
    QtPrinter printer_{this};
    WindowContext context_;
    CellGrid* grnum_ = nullptr;
    CellGrid* grScud_ = nullptr;
    QLabel* labnumeri_ = nullptr;
    std::array<QRadioButton*, 2> optImporto_{};
    std::array<QLabel*, 4> panels_{};
};

} // namespace dvx
