/*
 * Returns a cover provider that, for N numbers and a level, picks the fitting index records and
 * tries their files from fewest columns up. It returns the first file that reads whole, as one
 * position bit set per column. Nothing is cached: each call reads the index and the files again.
 */
#include "ShippedCovers.h"

#include "MatricesIndex.h"
#include "MatrixFile.h"

#include <algorithm>
#include <utility>

namespace dvx {

namespace {

std::vector<std::uint32_t> coverOf(const std::string& programFolder, int numbers, int level) {
    const auto records = readMatricesIndex(matricesIndexPath(programFolder));
    if (!records) {
        return {};
    }
    std::vector<MatrixRecord> fitting;
    for (const auto& record : *records) {
        if (record.numbers == numbers && record.fixed == 0 && record.columns > 0 &&
            matrixReductionLevel(record) == level) {
            fitting.push_back(record);
        }
    }
    // The stable sort keeps file order among records with equal column counts, so the earlier
    // record is tried first.
    std::stable_sort(fitting.begin(), fitting.end(),
                     [](const auto& a, const auto& b) { return a.columns < b.columns; });
    for (const auto& record : fitting) {
        const auto content =
            readMatrixFile(matrixFilePath(programFolder, record), record.columns, numbers);
        if (content.status != MatrixFileStatus::Ok) {
            continue;
        }
        std::vector<std::uint32_t> cover;
        cover.reserve(static_cast<std::size_t>(record.columns));
        for (std::size_t at = 0; at < content.positions.size(); at += kColumnSize) {
            std::uint32_t positions = 0;
            for (std::size_t p = at; p < at + kColumnSize; ++p) {
                // Position p becomes bit p-1, as in the guarantee check.
                positions |= std::uint32_t{1} << (content.positions[p] - 1);
            }
            cover.push_back(positions);
        }
        return cover;
    }
    return {};
}

} // namespace

WholeSystemCovers shippedCovers(std::string programFolder) {
    // An empty folder returns a default WholeSystemCovers without reading anything.
    if (programFolder.empty()) {
        return {};
    }
    return [folder = std::move(programFolder)](int numbers, int level) {
        return coverOf(folder, numbers, level);
    };
}

} // namespace dvx
