#include "WindowHub.h"

#include "ArchiveWindows.h"
#include "CheckWindows.h"
#include "ConditionWindows.h"
#include "DevelopWindows.h"
#include "MainWindowControls.h"
#include "MatricesWindows.h"
#include "PrintingWindows.h"
#include "ReportWindows.h"
#include "VersionWindows.h"

#include <algorithm>
#include <array>

namespace dvx {

namespace {

constexpr std::array kWindows{
    HubWindow{"frmMatDisp", &openMatDisp},
    HubWindow{"frmImpostazioni", &openImpostazioni},
    HubWindow{"frmFiltri", &openFiltri},
    HubWindow{"frmConsecutivi", &openConsecutivi},
    HubWindow{"frmFisse", &openFisse},
    HubWindow{"frmPari", &openPari},
    HubWindow{"frmSomma", &openSomma},
    HubWindow{"frmRidotto", &openRidotto},
    HubWindow{"frmAdatta", &openAdatta},
    HubWindow{"frmCalcolo", &openCalcolo},
    HubWindow{"frmSpoglio", &openSpoglio},
    HubWindow{"frmSpoglioEstrazioni", &openSpoglioEstrazioni},
    HubWindow{"frmVisualizza", &openVisualizza},
    HubWindow{"frmUpdate", &openArchivio},
    HubWindow{"frmStatistiche", &openStatistiche},
    HubWindow{"frmTabulato", &openTabulato},
    HubWindow{"frmStampa", &openStampa},
    HubWindow{"frmAbout", &openAbout},
};

} // namespace

std::span<const HubWindow> windowHub() {
    return kWindows;
}

OpenWindow hubOpenFunction(std::string_view window) {
    const auto it = std::find_if(kWindows.begin(), kWindows.end(),
                                 [window](const HubWindow& w) { return w.window == window; });
    return it == kWindows.end() ? nullptr : it->open;
}

OpenWindow hubWindowFor(std::string_view control) {
    const auto* row = rowOfControl(control);
    return row == nullptr || row->window.empty() ? nullptr : hubOpenFunction(row->window);
}

std::vector<std::string_view> hubControls() {
    std::vector<std::string_view> controls;
    for (const auto& row : mainWindowRows()) {
        if (row.window.empty()) {
            continue;
        }
        for (const auto name : {row.entry.name, row.button.name}) {
            if (!name.empty()) {
                controls.push_back(name);
            }
        }
    }
    return controls;
}

} // namespace dvx
