/*
 * Holds the main window's whole layout as one compile-time table of ControlRow values. Each row is
 * a menu of the bar, a menu entry, a command button or the number frame, and it records the window
 * it opens or the command it runs, the menu it sits in, a separator above it, its enabled state in
 * each window state, whether it needs ten numbers and the check mark it shows. frmMAIN builds its
 * menus and buttons by walking the table in order, and later enables controls by the names in it.
 * WindowHub finds the window behind a control by searching it. Order matters: a menu's row must
 * come before its entries, because buildMenus records each menu as it meets it and looks up each
 * entry's menu by name.
 */
#include "MainWindowRows.h"

#include "ArchiveWindows.h"
#include "CheckWindows.h"
#include "ConditionWindows.h"
#include "DevelopWindows.h"
#include "MatricesWindows.h"
#include "PrintingWindows.h"
#include "ReportWindows.h"
#include "VersionWindows.h"

#include <array>

namespace dvx {

namespace {

// The three values a StateRule slot can hold. frmMAIN::applyWindowState sets a control only when
// enabledIn yields a value, so kKeep, the empty optional, is the choice that can leave a control
// as it was.
constexpr std::optional<bool> kOn = true;
constexpr std::optional<bool> kOff = false;
constexpr std::optional<bool> kKeep = std::nullopt;

// editing, developed, after discard
constexpr StateRule kDevelopedOnly{kOff, kOn, kOff};
// On while editing, off once the system is developed, and on again after its columns are
// discarded, the reverse of kDevelopedOnly above; Elabora, Adatta, Cancella and the number frame
// follow it.
constexpr StateRule kUntilDeveloped{kOn, kOff, kOn};
// On only after a discard. The Adatta and Elabora buttons use it while their menu entries use
// kUntilDeveloped, so while editing only the menu entries are on.
constexpr StateRule kAfterDiscardOnly{kOff, kOff, kOn};
// Marks a row's control as one that frmMAIN::enableForNumberCount switches by the count of numbers
// in play, on top of its state rule; it sits on the Condizioni and Operazioni menus and on the
// Adatta and Elabora buttons.
constexpr bool kTenNumbers = true;

// A Place::MenuBar row with neither a window nor a command becomes a menu of the bar, while the
// Info row, which opens a window, becomes an entry on the bar itself. A row with conditionMark
// gets a checkable entry whose mark setConditionMarks takes from the system. asksToSaveFirst, set
// only on Adatta, makes both its entry and its button offer to save before the window opens. The
// buttonAt values 0 to 8 each appear once, on the nine rows that have a button. Cancella has a
// button and no menu entry. frameNumeri, in Place::Body, is skipped when menus are built and
// matches the group box of that name when controls are enabled.
constexpr std::array kRows{
    // &File
    ControlRow{.entry = {"menufile", "&File"}, .place = Place::MenuBar},
    ControlRow{.command = Command::Apri, .entry = {"menuapri", "&Apri"}, .menu = "menufile"},
    ControlRow{.command = Command::Salva,
               .entry = {"menusalva", "&Salva"},
               .menu = "menufile",
               .separatorBefore = true},
    ControlRow{.command = Command::SalvaCome,
               .entry = {"menusalvacome", "Salva &come..."},
               .menu = "menufile"},
    ControlRow{.command = Command::ImportaColonne,
               .entry = {"menuImportaColonne", "&Importa Colonne"},
               .menu = "menufile"},
    ControlRow{.command = Command::EsportaColonne,
               .entry = {"menuEsportaColonne", "&Esporta Colonne"},
               .menu = "menufile"},
    ControlRow{.window = {.open = &openMatDisp, .name = "frmMatDisp", .opening = Opening::Modeless},
               .entry = {"mnu_Elenco", "&Elenco Sistemi Immediati"},
               .menu = "menufile",
               .separatorBefore = true},
    ControlRow{
        .window = {.open = &openImpostazioni, .name = "frmImpostazioni", .exitButton = "cmdUscita"},
        .entry = {"menuImpostazioni", "&Impostazioni"},
        .menu = "menufile"},
    ControlRow{.command = Command::Uscita,
               .entry = {"menuuscita", "&Uscita"},
               .menu = "menufile",
               .separatorBefore = true},

    // &Condizioni
    ControlRow{.entry = {"menucondizioni", "&Condizioni", {kOff, kKeep, kOn}, kTenNumbers},
               .place = Place::MenuBar},
    ControlRow{
        .window = {.open = &openFiltri, .name = "frmFiltri", .needs = Needs::DevelopedSystem},
        .entry = {"menuColonnaFiltro", "&Colonna Filtro"},
        .menu = "menucondizioni",
        .conditionMark = &MenuChecks::colonnaFiltro},
    ControlRow{.window = {.open = &openConsecutivi,
                          .name = "frmConsecutivi",
                          .needs = Needs::DevelopedSystem},
               .entry = {"menuConsecutivi", "C&onsecutivi"},
               .menu = "menucondizioni",
               .conditionMark = &MenuChecks::consecutivi},
    ControlRow{.window = {.open = &openFisse, .name = "frmFisse", .needs = Needs::DevelopedSystem},
               .entry = {"menuFisse", "&Fisse"},
               .menu = "menucondizioni",
               .conditionMark = &MenuChecks::fisse},
    ControlRow{.window = {.open = &openPari, .name = "frmPari", .needs = Needs::DevelopedSystem},
               .entry = {"menuPariDispari", "&Pari e Dispari"},
               .menu = "menucondizioni",
               .conditionMark = &MenuChecks::pariDispari},
    ControlRow{.window = {.open = &openSomma, .name = "frmSomma", .needs = Needs::DevelopedSystem},
               .entry = {"menuSomma", "&Somma"},
               .menu = "menucondizioni",
               .conditionMark = &MenuChecks::somma},
    ControlRow{
        .window = {.open = &openRidotto, .name = "frmRidotto", .needs = Needs::DevelopedSystem},
        .entry = {"menuRidotto", "&Ridotto"},
        .menu = "menucondizioni",
        .separatorBefore = true,
        .conditionMark = &MenuChecks::ridotto},

    // &Operazioni
    ControlRow{.entry = {"menuoperazioni", "&Operazioni", {kOff, kKeep, kKeep}, kTenNumbers},
               .place = Place::MenuBar},
    ControlRow{.window = {.open = &openAdatta,
                          .name = "frmAdatta",
                          .opening = Opening::Resting,
                          .needs = Needs::NumbersInPlay},
               .entry = {"menuadattamatrice", "&Adatta matrice", kUntilDeveloped},
               .menu = "menuoperazioni",
               .asksToSaveFirst = SystemKept::Numbers,
               .button = {"cmdAdatta", "Adatta Matrice", kAfterDiscardOnly, kTenNumbers},
               .buttonAt = 2},
    ControlRow{.command = Command::Mescola,
               .entry = {"menuMescola", "Mescola &Colonne", kDevelopedOnly},
               .menu = "menuoperazioni",
               .separatorBefore = true},
    ControlRow{.window = {.open = &openCalcolo,
                          .name = "frmCalcolo",
                          .opening = Opening::Progress,
                          .needs = Needs::NumbersInPlay},
               .entry = {"menucalcolo", "&Elabora", kUntilDeveloped},
               .menu = "menuoperazioni",
               .separatorBefore = true,
               .button = {"cmdCalcolo", "Elabora Sistema", kAfterDiscardOnly, kTenNumbers},
               .buttonAt = 6},
    ControlRow{.window = {.open = &openSpoglio,
                          .name = "frmSpoglio",
                          .opening = Opening::Modeless,
                          .needs = Needs::DevelopedSystem},
               .entry = {"menuSpoglio", "&Spoglio", kDevelopedOnly},
               .menu = "menuoperazioni",
               .button = {"cmdSpoglio", "Spoglio Sistema", kDevelopedOnly},
               .buttonAt = 3},
    ControlRow{.window = {.open = &openSpoglioEstrazioni,
                          .name = "frmSpoglioEstrazioni",
                          .opening = Opening::Modeless,
                          .needs = Needs::DevelopedSystem},
               .entry = {"menuSpoglioEstrazioni", "Spoglio Est&razioni"},
               .menu = "menuoperazioni"},
    ControlRow{.window = {.open = &openVisualizza,
                          .name = "frmVisualizza",
                          .needs = Needs::DevelopedSystem},
               .entry = {"menuvisualizza", "&Visualizza", kDevelopedOnly},
               .menu = "menuoperazioni",
               .button = {"cmdVisualizza", "Visualizza Sistema", kDevelopedOnly},
               .buttonAt = 4},
    ControlRow{.window = {.open = &openArchivio, .name = "frmUpdate", .opening = Opening::Modeless},
               .entry = {"menuEstrazioni", "&Archivio Estrazioni"},
               .menu = "menuoperazioni",
               .button = {"cmdArchivio", "Archivio Estrazioni"},
               .buttonAt = 0},
    ControlRow{.window = {.open = &openStatistiche,
                          .name = "frmStatistiche",
                          .opening = Opening::Modeless},
               .entry = {"menuStatistiche", "S&tatistiche"},
               .menu = "menuoperazioni"},
    ControlRow{.command = Command::Modifiche,
               .entry = {"menumodifiche", "&Modifiche", kDevelopedOnly},
               .menu = "menuoperazioni",
               .separatorBefore = true,
               .button = {"cmdModifiche", "Modifica Sistema", kDevelopedOnly},
               .buttonAt = 1},

    // &Stampa
    ControlRow{.entry = {"menustampa", "&Stampa", kDevelopedOnly}, .place = Place::MenuBar},
    ControlRow{
        .window = {.open = &openTabulato, .name = "frmTabulato", .needs = Needs::DevelopedSystem},
        .entry = {"menutabulato", "Stampa &Tabulato"},
        .menu = "menustampa",
        .button = {"cmdTabulato", "Stampa Tabulato", kDevelopedOnly},
        .buttonAt = 7},
    ControlRow{.window = {.open = &openStampa,
                          .name = "frmStampa",
                          .opening = Opening::Resting,
                          .needs = Needs::DevelopedSystem},
               .entry = {"menuschedine", "Stampa &Schedine"},
               .menu = "menustampa",
               .button = {"cmdSchedine", "Stampa Schedine", kDevelopedOnly},
               .buttonAt = 8},

    // &Info, an entry of the bar itself
    ControlRow{.window = {.open = &openAbout, .name = "frmAbout", .exitButton = "cmdOK"},
               .entry = {"menuinfo", "&Info"},
               .place = Place::MenuBar},

    // Outside the menus
    ControlRow{.command = Command::Cancella,
               .button = {"cmdCancella", "Cancella Sistema", kUntilDeveloped},
               .buttonAt = 5},
    ControlRow{.entry = {"frameNumeri", "", kUntilDeveloped}, .place = Place::Body},
};

} // namespace

// Gives the table to frmMAIN and WindowHub, which call this each time they need a row rather than
// keeping their own copy.
ControlRows mainWindowRows() {
    return kRows;
}

} // namespace dvx
