#pragma once
// The two settings of the listing, as "impostazioni.cfg" holds them.

#include <string>

namespace dvx {

struct Settings {
    std::string intestazione;      // print header of every listing page
    std::string stampanteTabulato; // device name of the listing printer
};

} // namespace dvx
