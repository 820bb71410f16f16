// Writes the "print.cfg" shipped with the desktop program: the starting
// calibration that the command line prints with when given no file, so the
// two programs place a first slip's marks alike.
//
// usage: make_starting_calibration OUTPUT_FILE

#include "Calibration.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_starting_calibration OUTPUT_FILE\n";
        return 2;
    }
    const std::filesystem::path path = argv[1];
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    const auto bytes = dvx::calibrationBytes(dvx::startingCalibration(), "");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "make_starting_calibration: cannot write " << path << "\n";
        return 1;
    }
    return 0;
}
