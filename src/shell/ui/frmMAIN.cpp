/*
 * Builds and runs the main window. Its menus and command buttons come from mainWindowRows, and
 * beside them sit the number grid, the Numerone grid, the price options and a four-panel status
 * bar. Every menu entry and button goes through connectControl, which either opens a window with
 * the shared context_ or calls runCommand. The state all handlers share is app_.system: clicks
 * change it, and applyWindowState, enableForNumberCount, setConditionMarks and showStatusPanels
 * bring the controls back in line with it. File commands return a FileCommandResult that
 * showFileResult applies, and windows opened from here call refreshFromState through the context
 * after they change the system.
 */
#include "frmMAIN.h"
#include "OptionLook.h"
#include "QtText.h"

#include "AppState.h"
#include "CellGrid.h"
#include "CellLook.h"
#include "ColumnOps.h"
#include "MainWindowRows.h"
#include "Platform.h"
#include "ProgramInfo.h"
#include "QtFormSetup.h"
#include "RecentSystemsMenu.h"
#include "ScreenFit.h"
#include "Settings.h"
#include "StandardKeys.h"
#include "StatusPanels.h"
#include "SystemOps.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <filesystem>
#include <map>

namespace dvx {

// Windows opened from here receive context_, which carries the application state, the platform,
// this window, the list of modeless windows, the printer, and a callback that makes the main
// window redraw after a window changes the system.
frmMAIN::frmMAIN(AppState& app, Platform& platform, QWidget* parent)
    : QMainWindow(parent), app_(app),
      platform_(platform), context_{
                               app,      platform, this, modeless_, [this] { refreshFromState(); },
                               &printer_} {
    setObjectName("frmMAIN");
    // Every window the program opens from here on fits the screen it opens on.
    new ScreenFit(this);
    separators_ = localeSeparators();

    setWindowTitle(qtText(mainWindowCaption()));
    // Menus come first, because resetSystem below enables and disables controls by name and finds
    // only those already built.
    buildMenus();

    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(12, 10, 12, 8);
    columns->setSpacing(12);
    auto* left = new QVBoxLayout;
    // The number frame takes three parts of the left column's height and the Numerone frame one
    // part; the left column takes three parts of the width to the right column's one.
    left->addWidget(buildNumberFrame(), 3);
    left->addWidget(buildNumeroneFrame(), 1);
    auto* right = new QVBoxLayout;
    right->addWidget(buildPriceFrame());
    right->addWidget(buildCommandFrame(), 1);
    columns->addLayout(left, 3);
    columns->addLayout(right, 1);
    setCentralWidget(central);
    buildStatusBar();

    // Loading: the settings, price 2.0, reset, and the new system's name.
    ReadConfiguration(app_.settings, app_.programFolder, platform_);
    optImporto_Click(1);
    // Draws every cell, the panels and the label from the reset system and puts the controls in
    // the editing state, so the grids and the status bar must exist by now.
    resetSystem(false);
    // Both grids show two-digit numbers from the picture "00"; for example, cell 6 shows 07.
    for (int i = 0; i < kNumbers; ++i) {
        const auto text = qtText(formatPicture(i + 1, "00"));
        grnum_->cell(i)->setText(text);
        grScud_->cell(i)->setText(text);
    }
    app_.system.fileName = "nuovo.dvx";
    panels_[0]->setText(qtText(fileNamePanel(app_.system.fileName)));
    // Opens at 860 by 560, or larger if the layout needs it.
    resize(minimumSizeHint().expandedTo(QSize(860, 560)));
    centreOnScreen(*this);
}

// Rows come in table order, so each menu exists before its entries; menus.at throws for an entry
// whose menu has not been met yet. Rows without an entry name, such as Cancella, and the body
// frame get no action.
void frmMAIN::buildMenus() {
    std::map<std::string_view, QMenu*> menus;
    for (const auto& row : mainWindowRows()) {
        if (row.entry.name.empty() || row.place == Place::Body) {
            continue;
        }
        const auto caption = qtText(row.entry.caption);
        QAction* action = nullptr;
        // A bar row that neither opens a window nor runs a command is a menu that holds later
        // entries.
        if (row.place == Place::MenuBar && !row.opensWindow() && row.command == Command::None) {
            auto* menu = menuBar()->addMenu(caption);
            menu->setObjectName(qtText(row.entry.name));
            menus[row.entry.name] = menu;
            continue;
        }
        if (row.place == Place::MenuBar) {
            action = menuBar()->addAction(caption);
        } else {
            auto* menu = menus.at(row.menu);
            if (row.separatorBefore) {
                menu->addSeparator();
            }
            action = menu->addAction(caption);
        }
        action->setObjectName(qtText(row.entry.name));
        action->setCheckable(row.conditionMark != nullptr);
        connectControl(action, &QAction::triggered, row);
    }
    auto* exit = findChild<QAction*>(QStringLiteral("menuuscita"));
    // The recent entries go above Uscita in the File menu, so both must have been built above.
    recentMenu_ =
        new RecentSystemsMenu(*findChild<QMenu*>(QStringLiteral("menufile")), *exit,
                              [this](const std::string& path) { openRecentSystem(path); });
    recent_ = readRecentSystems(app_.programFolder, platform_);
    recentMenu_->show(recent_);
    // Keys are set only after every entry exists, since addStandardKeys finds the entries by
    // object name.
    addStandardKeys(*this);
    // F10 opens the menu bar, as on other desktops.
    auto* openMenuBar = new QAction(this);
    openMenuBar->setObjectName(QStringLiteral("openMenuBar"));
    openMenuBar->setShortcut(Qt::Key_F10);
    openMenuBar->setShortcutContext(Qt::WindowShortcut);
    connect(openMenuBar, &QAction::triggered, this, [this] {
        const auto entries = menuBar()->actions();
        if (!entries.isEmpty()) {
            menuBar()->setActiveAction(entries.first());
        }
    });
    addAction(openMenuBar);
}

// Opening a window takes precedence over a command when a row has both. A row with asksToSaveFirst
// calls saveFirstIfWanted before opening and stops when it returns false.
template <class Control, class Signal>
void frmMAIN::connectControl(Control* control, Signal signal, const ControlRow& row) {
    if (const auto open = row.window.open) {
        connect(control, signal, this, [this, open, kept = row.asksToSaveFirst] {
            if (kept && !saveFirstIfWanted(*kept)) {
                return;
            }
            open(context_);
        });
    } else if (row.command != Command::None) {
        connect(control, signal, this, [this, command = row.command] { runCommand(command); });
    }
}

// Uscita goes through close(), so leaving from the menu asks the same questions as closing the
// window.
void frmMAIN::runCommand(Command command) {
    switch (command) {
    case Command::None:
        return;
    case Command::Apri:
        return menuapri_Click();
    case Command::Salva:
        return menusalva_Click();
    case Command::SalvaCome:
        return menusalvacome_Click();
    case Command::ImportaColonne:
        return menuImportaColonne_Click();
    case Command::EsportaColonne:
        return menuEsportaColonne_Click();
    case Command::Uscita:
        close();
        return;
    case Command::Mescola:
        return menuMescola_Click();
    case Command::Modifiche:
        return menumodifiche_Click();
    case Command::Cancella:
        return cmdCancella_Click();
    }
}

// Called by windows through context_ after they change the system. It only moves the window to
// Developed and never back to Editing.
void frmMAIN::refreshFromState() {
    setConditionMarks();
    showStatusPanels();
    if (app_.system.developed()) {
        applyWindowState(WindowState::Developed);
    }
}

// The frame's object name matches the Body row frameNumeri, so applyWindowState enables or
// disables the whole frame at once.
QWidget* frmMAIN::buildNumberFrame() {
    auto* frame = new QGroupBox(this);
    frame->setObjectName("frameNumeri");
    auto* layout = new QVBoxLayout(frame);
    labnumeri_ = new QLabel(QStringLiteral("Numeri in gioco [00]"), frame);
    labnumeri_->setObjectName("labnumeri");
    auto font = labnumeri_->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    labnumeri_->setFont(font);
    layout->addWidget(labnumeri_);
    grnum_ = new CellGrid(QStringLiteral("grnum"), kNumbers, 5, true, frame);
    grnum_->onClick = [this](int i) { grnum_Click(i); };
    // Read "Numero 7, scelto"; the grid is read with its count.
    grnum_->setCellWord(QStringLiteral("Numero"));
    labnumeri_->setBuddy(grnum_);
    layout->addWidget(grnum_, 1);
    return frame;
}

QWidget* frmMAIN::buildNumeroneFrame() {
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame2");
    auto* layout = new QVBoxLayout(frame);
    auto* title = new QLabel(QStringLiteral("Numerone"), frame);
    title->setObjectName("Label1");
    auto font = title->font();
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    grScud_ = new CellGrid(QStringLiteral("grScud"), kNumbers, 10, false, frame);
    grScud_->onClick = [this](int i) { grScud_Click(i); };
    grScud_->setCellWord(QStringLiteral("Numerone"));
    title->setBuddy(grScud_);
    layout->addWidget(grScud_, 1);
    return frame;
}

// Index 0 is the 1.0 option and index 1 the 2.0 option; each click passes its index to
// optImporto_Click.
QWidget* frmMAIN::buildPriceFrame() {
    auto* frame = new QGroupBox(QStringLiteral("Importo giocata"), this);
    frame->setObjectName("Frame3");
    auto* layout = new QHBoxLayout(frame);
    const char* captions[] = {"1.0", "2.0"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(captions[i]), frame);
        option->setObjectName(QStringLiteral("optImporto_%1").arg(i));
        connect(option, &QRadioButton::clicked, this, [this, i] { optImporto_Click(i); });
        layout->addWidget(option);
        optImporto_[static_cast<std::size_t>(i)] = option;
    }
    return frame;
}

QWidget* frmMAIN::buildCommandFrame() {
    auto* frame = new QGroupBox(QStringLiteral("Operazioni"), this);
    frame->setObjectName("Frame1");
    auto* layout = new QVBoxLayout(frame);
    layout->setSpacing(6);
    // Buttons are made in the order buttonRows gives and are connected like the menu entries, so a
    // button and its entry do the same thing.
    for (const auto* row : buttonRows(mainWindowRows())) {
        auto* button = new QPushButton(qtText(row->button.caption), frame);
        button->setObjectName(qtText(row->button.name));
        button->setMinimumHeight(30);
        // Return and keypad Enter press the focused button, as in a dialog.
        button->setAutoDefault(true);
        connectControl(button, &QPushButton::clicked, *row);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return frame;
}

// Panel i gets texts[i] and stretch[i]: panel 0 holds the file name, 1 the column count, 2 the
// cost and 3 the type, with widths in the ratio 3:2:2:3.
void frmMAIN::buildStatusBar() {
    auto* bar = statusBar();
    bar->setObjectName("StBar");
    bar->setSizeGripEnabled(false);
    const char* texts[] = {"Nome Sistema", "Numero Colonne", "Costo Sistema", "Tipo Sistema"};
    const int stretch[] = {3, 2, 2, 3};
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        auto* panel = new QLabel(QString::fromUtf8(texts[i]), bar);
        panel->setObjectName(QStringLiteral("StBar_%1").arg(i + 1));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(6, 1, 6, 1);
        bar->addPermanentWidget(panel, stretch[i]);
        panels_[i] = panel;
    }
}

// ---- Window state ------------------------------------------------------

void frmMAIN::setControlEnabled(std::string_view name, bool enabled) {
    // Looks for an action first, then a menu, then any widget, and ignores a name that matches
    // none. A menu is disabled together with its menu-bar action, so its title greys out as well.
    const auto qname = qtText(name);
    if (auto* action = findChild<QAction*>(qname)) {
        action->setEnabled(enabled);
    } else if (auto* menu = findChild<QMenu*>(qname)) {
        menu->setEnabled(enabled);
        menu->menuAction()->setEnabled(enabled);
    } else if (auto* widget = findChild<QWidget*>(qname)) {
        widget->setEnabled(enabled);
    }
}

// isEnabledTo(this) counts a widget as disabled when one of its parents up to this window is
// disabled, for example a grid inside a disabled frameNumeri. Unknown names read as disabled.
bool frmMAIN::isControlEnabled(std::string_view name) const {
    const auto qname = qtText(name);
    if (const auto* action = findChild<QAction*>(qname)) {
        return action->isEnabled();
    }
    if (const auto* menu = findChild<QMenu*>(qname)) {
        return menu->menuAction()->isEnabled();
    }
    const auto* widget = findChild<QWidget*>(qname);
    return widget != nullptr && widget->isEnabledTo(this);
}

void frmMAIN::applyWindowState(WindowState state) {
    const auto rows = mainWindowRows();
    for (const auto& control : mainWindowControls(rows)) {
        // A state that gives no value for a control leaves that control as it is.
        if (const auto enabled = enabledIn(rows, state, control.name)) {
            setControlEnabled(control.name, *enabled);
        }
    }
    // Unchecks every condition entry when the state calls for it; setConditionMarks can set them
    // again from the system.
    if (clearsConditionMarks(state)) {
        for (const auto menu : conditionMenus(rows)) {
            findChild<QAction*>(qtText(menu))->setChecked(false);
        }
    }
    // Every change of the system passes here: the open check windows follow it.
    modeless_.refreshAll(StateChange::System);
}

void frmMAIN::enableForNumberCount() {
    // Ten-number controls follow only the count in play, overriding whatever the window state set
    // for them just before.
    const bool enough = enoughNumbers(app_.system.sistema.countInPlay);
    for (const auto name : tenNumberControls(mainWindowRows())) {
        setControlEnabled(name, enough);
    }
}

void frmMAIN::setConditionMarks() {
    const auto rows = mainWindowRows();
    for (const auto menu : conditionMenus(rows)) {
        // A condition with no mark value is shown unchecked.
        findChild<QAction*>(qtText(menu))
            ->setChecked(conditionMark(rows, app_.system, menu).value_or(false));
    }
}

// Panel 0, the file name, is left alone here. The cost is the price per column times the column
// count; for example, a price of 2 and 84 columns give 168 before costPicture formats it.
void frmMAIN::showStatusPanels(std::string_view costPicture) {
    const auto texts = statusBarTexts(app_.system, separators_);
    panels_[1]->setText(qtText(texts.count));
    panels_[2]->setText(qtText(formatPicture(static_cast<double>(app_.system.pricePerColumn) *
                                                 app_.system.sistema.columnCount,
                                             costPicture, separators_)));
    panels_[3]->setText(qtText(texts.type));
}

void frmMAIN::resetSystem(bool keepNumbers) {
    dvx::resetSystem(app_.system, keepNumbers);
    // Only a full reset redraws the grids, the panels and the label; keeping the numbers leaves
    // them on screen.
    if (!keepNumbers) {
        for (int i = 0; i < kNumbers; ++i) {
            showNumberCell(i);
        }
        showNumeroneCells();
        showStatusPanels();
        labnumeri_->setText(qtText(labnumeriText(app_.system.sistema.countInPlay, true)));
    }
    applyWindowState(WindowState::Editing);
    if (keepNumbers) {
        // The numbers stay in play, so what needs ten of them stays usable.
        enableForNumberCount();
    }
}

// ---- Grids and price ---------------------------------------------------

void frmMAIN::showNumberCell(int index) {
    grnum_->setLook(index, numberCellLook(app_.system.selected[static_cast<std::size_t>(index)]));
}

// A numerone of 0 gives every cell the after-reset look. Otherwise, numerone n marks cell n-1 as
// chosen and the rest as not chosen; for example, 7 marks cell 6.
void frmMAIN::showNumeroneCells() {
    const int chosen = app_.system.numerone;
    for (int i = 0; i < kNumbers; ++i) {
        const auto cell = chosen == 0       ? NumeroneCell::AfterReset
                          : chosen == i + 1 ? NumeroneCell::Chosen
                                            : NumeroneCell::NotChosen;
        grScud_->setLook(i, numeroneCellLook(cell));
    }
}

// Grid cells count from 0 and numbers from 1, so cell 6 toggles number 7. The ten-number controls
// are checked again after every toggle.
void frmMAIN::grnum_Click(int index) {
    toggleNumber(app_.system, index + 1);
    showNumberCell(index);
    labnumeri_->setText(qtText(labnumeriText(app_.system.sistema.countInPlay, false)));
    enableForNumberCount();
}

void frmMAIN::grScud_Click(int index) {
    // Clicking the chosen cell again keeps it chosen; this handler never sets numerone back to 0.
    app_.system.numerone = static_cast<std::uint8_t>(index + 1);
    showNumeroneCells();
}

void frmMAIN::showOptions() {
    showChosenOption(optImporto_, optionOfPrice(app_.system.pricePerColumn));
}

void frmMAIN::optImporto_Click(int index) {
    app_.system.pricePerColumn = priceOfOption(index);
    showOptions();
    showStatusPanels();
}

// ---- Column operations -----------------------------------------------------

void frmMAIN::menuMescola_Click() {
    // Does nothing until the system is developed. The entry stays disabled for as long as
    // shuffleColumns runs.
    if (!app_.system.developed()) {
        return;
    }
    setControlEnabled("menuMescola", false);
    shuffleColumns(app_.system, platform_);
    setControlEnabled("menuMescola", true);
}

void frmMAIN::menumodifiche_Click() {
    if (!app_.system.developed()) {
        return;
    }
    if (confirmDiscardColumns(app_.system, platform_)) {
        applyWindowState(WindowState::AfterDiscard);
        showStatusPanels();
    }
}

void frmMAIN::cmdCancella_Click() {
    // Cancella acts only before the system is developed. The save question is asked only in that
    // case, since && stops at the first false.
    if (!app_.system.developed() && saveFirstIfWanted()) {
        resetSystem(false);
        // A system begun from nothing is no longer the file last opened or
        // saved, whose name the status bar still shows: the first Salva
        // asks where to write it.
        fileSession_.askNameOnSave = true;
    }
}

// ---- File menu ---------------------------------------------------------

void frmMAIN::showFileResult(const FileCommandResult& result) {
    // Only the name panel can change unless the system was replaced. A replaced system is shown
    // from the editing state and moved to Developed only when the result says so.
    if (result.systemReplaced) {
        applyWindowState(WindowState::Editing);
        for (int i = 0; i < kNumbers; ++i) {
            showNumberCell(i);
        }
        showNumeroneCells();
        // The numbers come back one click at a time after a reset; with none,
        // the label keeps the reset's plain count.
        const int count = app_.system.sistema.countInPlay;
        labnumeri_->setText(qtText(labnumeriText(count, count == 0)));
        enableForNumberCount();
        setConditionMarks();
        if (result.developed) {
            applyWindowState(WindowState::Developed);
        }
        showStatusPanels(result.costPicture);
    }
    // panel1 carries the new name-panel text, and showSaveResult also takes it as the sign that
    // the file was written.
    if (result.panel1) {
        panels_[0]->setText(qtText(*result.panel1));
    }
}

// The save callback reports success only when unsaved_ no longer sees changes that would be lost,
// whatever saveBeforeReplacing did.
bool frmMAIN::saveFirstIfWanted(SystemKept kept) {
    return askToSaveFirst(app_.system, unsaved_, kept, platform_, windowTitle().toStdString(),
                          [this] {
                              showSaveResult(saveBeforeReplacing(app_.system, fileSession_,
                                                                 platform_, app_.programFolder));
                              return !unsaved_.wouldLose(app_.system);
                          });
}

void frmMAIN::systemInFile() {
    // Marks the system saved, moves its file name into the recent list, then writes and shows the
    // list.
    unsaved_.markSaved(app_.system);
    addRecentSystem(recent_, app_.system.fileName);
    keepRecentSystems();
}

void frmMAIN::keepRecentSystems() {
    // The list is a convenience: a failure to keep it costs the user nothing
    // the file itself does not hold.
    static_cast<void>(writeRecentSystems(app_.programFolder, recent_));
    recentMenu_->show(recent_);
}

void frmMAIN::menuapri_Click() {
    if (!saveFirstIfWanted()) {
        return;
    }
    const auto result = openSystem(app_.system, fileSession_, platform_, app_.programFolder);
    showFileResult(result);
    if (result.systemReplaced) {
        systemInFile();
    }
}

void frmMAIN::openRecentSystem(const std::string& path) {
    // exists with an error code does not throw; an error counts as a missing file, which is
    // dropped from the list before anything else is asked.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        platform_.message(recentSystemGone(path), kAttentionTitle, Icon::Exclamation);
        removeRecentSystem(recent_, path);
        keepRecentSystems();
        return;
    }
    if (!saveFirstIfWanted()) {
        return;
    }
    const auto result = openSystemFile(app_.system, fileSession_, platform_, path);
    showFileResult(result);
    if (result.systemReplaced) {
        systemInFile();
    }
}

void frmMAIN::showSaveResult(const FileCommandResult& result) {
    showFileResult(result);
    if (result.panel1) {
        systemInFile();
    }
}

void frmMAIN::menusalva_Click() {
    showSaveResult(saveSystem(app_.system, fileSession_, platform_, app_.programFolder));
}

void frmMAIN::menusalvacome_Click() {
    showSaveResult(saveSystemAs(app_.system, fileSession_, platform_, app_.programFolder));
}

void frmMAIN::menuImportaColonne_Click() {
    if (!saveFirstIfWanted()) {
        return;
    }
    showFileResult(importColumns(app_.system, fileSession_, platform_, app_.programFolder));
}

void frmMAIN::menuEsportaColonne_Click() {
    // Exporting leaves the system as it is, so no save question comes first.
    SalvaColonneTxt(app_.system, platform_, app_.programFolder);
}

// ---- Shutdown ----------------------------------------------------------

void frmMAIN::closeEvent(QCloseEvent* event) {
    // While long work runs the window is disabled and cannot be left.
    if (!isEnabled() || !saveFirstIfWanted()) {
        event->ignore();
        return;
    }
    const auto answer = platform_.message("Uscire dall'applicazione?", windowTitle().toStdString(),
                                          Icon::Question, Buttons::YesNo);
    if (answer != Answer::Yes) {
        event->ignore();
        return;
    }
    // Other visible top-level windows are closed before the main window accepts its own close.
    for (auto* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible()) {
            window->close();
        }
    }
    event->accept();
}

} // namespace dvx
