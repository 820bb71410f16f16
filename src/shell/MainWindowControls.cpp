#include "MainWindowControls.h"

#include <algorithm>
#include <array>

namespace dvx {

namespace {

constexpr std::optional<bool> kOn = true;
constexpr std::optional<bool> kOff = false;
constexpr std::optional<bool> kKeep = std::nullopt;

// editing, developed, after discard
constexpr StateRule kDevelopedOnly{kOff, kOn, kOff};
constexpr StateRule kUntilDeveloped{kOn, kOff, kOn};
constexpr StateRule kAfterDiscardOnly{kOff, kOff, kOn};
constexpr bool kTenNumbers = true;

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
    ControlRow{.window = "frmMatDisp",
               .entry = {"mnu_Elenco", "&Elenco Sistemi Immediati"},
               .menu = "menufile",
               .separatorBefore = true},
    ControlRow{.window = "frmImpostazioni",
               .entry = {"menuImpostazioni", "&Impostazioni"},
               .menu = "menufile"},
    ControlRow{.command = Command::Uscita,
               .entry = {"menuuscita", "&Uscita"},
               .menu = "menufile",
               .separatorBefore = true},

    // &Condizioni
    ControlRow{.entry = {"menucondizioni", "&Condizioni", {kOff, kKeep, kOn}, kTenNumbers},
               .place = Place::MenuBar},
    ControlRow{.window = "frmFiltri",
               .entry = {"menuColonnaFiltro", "&Colonna Filtro"},
               .menu = "menucondizioni",
               .conditionMark = &MenuChecks::colonnaFiltro},
    ControlRow{.window = "frmConsecutivi",
               .entry = {"menuConsecutivi", "C&onsecutivi"},
               .menu = "menucondizioni",
               .conditionMark = &MenuChecks::consecutivi},
    ControlRow{.window = "frmFisse",
               .entry = {"menuFisse", "&Fisse"},
               .menu = "menucondizioni",
               .conditionMark = &MenuChecks::fisse},
    ControlRow{.window = "frmPari",
               .entry = {"menuPariDispari", "&Pari e Dispari"},
               .menu = "menucondizioni",
               .conditionMark = &MenuChecks::pariDispari},
    ControlRow{.window = "frmSomma",
               .entry = {"menuSomma", "&Somma"},
               .menu = "menucondizioni",
               .conditionMark = &MenuChecks::somma},
    ControlRow{.window = "frmRidotto",
               .entry = {"menuRidotto", "&Ridotto"},
               .menu = "menucondizioni",
               .separatorBefore = true,
               .conditionMark = &MenuChecks::ridotto},

    // &Operazioni
    ControlRow{.entry = {"menuoperazioni", "&Operazioni", {kOff, kKeep, kKeep}, kTenNumbers},
               .place = Place::MenuBar},
    ControlRow{.window = "frmAdatta",
               .entry = {"menuadattamatrice", "&Adatta matrice", kUntilDeveloped},
               .menu = "menuoperazioni",
               .asksToSaveFirst = SystemKept::Numbers,
               .button = {"cmdAdatta", "Adatta Matrice", kAfterDiscardOnly, kTenNumbers},
               .buttonAt = 2},
    ControlRow{.command = Command::Mescola,
               .entry = {"menuMescola", "Mescola &Colonne", kDevelopedOnly},
               .menu = "menuoperazioni",
               .separatorBefore = true},
    ControlRow{.window = "frmCalcolo",
               .entry = {"menucalcolo", "&Elabora", kUntilDeveloped},
               .menu = "menuoperazioni",
               .separatorBefore = true,
               .button = {"cmdCalcolo", "Elabora Sistema", kAfterDiscardOnly, kTenNumbers},
               .buttonAt = 6},
    ControlRow{.window = "frmSpoglio",
               .entry = {"menuSpoglio", "&Spoglio", kDevelopedOnly},
               .menu = "menuoperazioni",
               .button = {"cmdSpoglio", "Spoglio Sistema", kDevelopedOnly},
               .buttonAt = 3},
    ControlRow{.window = "frmSpoglioEstrazioni",
               .entry = {"menuSpoglioEstrazioni", "Spoglio Est&razioni"},
               .menu = "menuoperazioni"},
    ControlRow{.window = "frmVisualizza",
               .entry = {"menuvisualizza", "&Visualizza", kDevelopedOnly},
               .menu = "menuoperazioni",
               .button = {"cmdVisualizza", "Visualizza Sistema", kDevelopedOnly},
               .buttonAt = 4},
    ControlRow{.window = "frmUpdate",
               .entry = {"menuEstrazioni", "&Archivio Estrazioni"},
               .menu = "menuoperazioni",
               .button = {"cmdArchivio", "Archivio Estrazioni"},
               .buttonAt = 0},
    ControlRow{.window = "frmStatistiche",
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
    ControlRow{.window = "frmTabulato",
               .entry = {"menutabulato", "Stampa &Tabulato"},
               .menu = "menustampa",
               .button = {"cmdTabulato", "Stampa Tabulato", kDevelopedOnly},
               .buttonAt = 7},
    ControlRow{.window = "frmStampa",
               .entry = {"menuschedine", "Stampa &Schedine"},
               .menu = "menustampa",
               .button = {"cmdSchedine", "Stampa Schedine", kDevelopedOnly},
               .buttonAt = 8},

    // &Info, an entry of the bar itself
    ControlRow{.window = "frmAbout", .entry = {"menuinfo", "&Info"}, .place = Place::MenuBar},

    // Outside the menus
    ControlRow{.command = Command::Cancella,
               .button = {"cmdCancella", "Cancella Sistema", kUntilDeveloped},
               .buttonAt = 5},
    ControlRow{.entry = {"frameNumeri", "", kUntilDeveloped}, .place = Place::Body},
};

} // namespace

std::span<const ControlRow> mainWindowRows() {
    return kRows;
}

std::vector<MainControl> mainWindowControls() {
    std::vector<MainControl> controls;
    for (const auto& row : kRows) {
        for (const auto* control : {&row.entry, &row.button}) {
            if (!control->name.empty()) {
                controls.push_back(*control);
            }
        }
    }
    return controls;
}

std::vector<const ControlRow*> buttonRows() {
    std::vector<const ControlRow*> rows;
    for (const auto& row : kRows) {
        if (!row.button.name.empty()) {
            rows.push_back(&row);
        }
    }
    std::sort(rows.begin(), rows.end(),
              [](const ControlRow* a, const ControlRow* b) { return a->buttonAt < b->buttonAt; });
    return rows;
}

const ControlRow* rowOfControl(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    const auto it = std::find_if(kRows.begin(), kRows.end(), [name](const ControlRow& row) {
        return row.entry.name == name || row.button.name == name;
    });
    return it == kRows.end() ? nullptr : &*it;
}

} // namespace dvx
