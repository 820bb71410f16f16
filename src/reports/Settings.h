#pragma once
// The two settings of the listing, kept in "impostazioni.cfg": line 1 the
// print header, line 2 the listing printer's device name.

#include "SettingsRecord.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace dvx {

class Platform;

// Two lines: a header and a printer name. Far more than either needs.
inline constexpr std::size_t kSettingsMaxSize = 64 * 1024;

std::string settingsPath(std::string_view programFolder);

// Reads line 1 into the header, then line 2 into the printer. A missing file
// or a missing line stops the reading there with "Error N (...) in procedure
// ReadConfiguration of Modulo corpo"; what was read before stays. A file that
// cannot be settings (too large, not a file, unreadable, control bytes in its
// lines) gives the defaults (both empty) and invalidSettingsMessage. Returns
// whether both lines were read.
bool ReadConfiguration(Settings& settings, std::string_view programFolder, Platform& platform);

// False when the first two lines hold a control byte (a tab aside): no
// header or printer name the dialog writes has one.
bool settingsTextIsValid(std::string_view text);

// "<path>: file non valido, uso i valori predefiniti"
std::string invalidSettingsMessage(std::string_view path);

// Reads the lines of text into the settings as ReadConfiguration does;
// returns how many of the two were there.
int parseSettingsText(std::string_view text, Settings& settings);

// The file's content: the two lines, each ended by CR LF, in Windows-1252.
// Line breaks inside a value become blanks, so each value stays on its line.
std::string settingsText(const Settings& settings);

// The settings dialog's save: writes the file through a temporary file; on
// failure shows "Error N (...) in procedure cmdSalva_Click of Form
// frmImpostazioni". The caller reads the file again afterwards.
bool saveSettings(std::string_view programFolder, const Settings& settings, Platform& platform);

} // namespace dvx
