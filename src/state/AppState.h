#pragma once
// Everything the program keeps for its whole run, owned by main and handed
// by reference to each window. A subsystem's record is defined in records/,
// below the subsystems, and held here.

#include "ArchivioRecord.h"
#include "CalibrationRecord.h"
#include "Model.h"
#include "ServerAddress.h"
#include "SettingsRecord.h"
#include "StatisticsRecord.h"
#include "WinningColumnRecord.h"

#include <string>

namespace dvx {

struct AppState {
    std::string programFolder; // always ends with '/'
    SystemState system;
    Archivio archivio; // the draw archive, loaded at start-up
    // The vendor's web server; main sets it from serverAddressFromEnvironment().
    std::string serverAddress{kDefaultServerAddress};
    Settings settings;            // impostazioni.cfg, read when the main window loads
    Calibration calibration;      // print.cfg, read by the slip and calibration windows
    WinningColumn winning;        // the single check's winning column
    StatisticsFigures statistics; // refreshStat's figures, recomputed over the archive
};

} // namespace dvx
