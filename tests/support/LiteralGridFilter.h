#pragma once
// The archive check grid's filters as the window first applied them, text
// against text on every row: the reference the indexed filters are compared
// with.

#include "ArchiveCheck.h"
#include "GridFilter.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace dvx::test {

// The entries of column c's list: "*", then each distinct text of the
// column over the data rows, in order of first appearance.
inline std::vector<std::string> filterChoices(const std::vector<GridRow>& rows, int column) {
    std::vector<std::string> choices{std::string(kAnyValue)};
    std::unordered_set<std::string> seen;
    for (const auto& row : rows) {
        const std::string& text = row[static_cast<std::size_t>(column)];
        if (seen.insert(text).second) {
            choices.push_back(text);
        }
    }
    return choices;
}

// A data row is shown when, for every column whose choice is not "*", its
// cell text equals the choice exactly.
inline bool rowPassesFilters(const GridRow& row, const GridRow& choices) {
    for (std::size_t c = 0; c < row.size(); ++c) {
        if (choices[c] != kAnyValue && row[c] != choices[c]) {
            return false;
        }
    }
    return true;
}

// Every choice "*".
inline GridRow noFilters() {
    GridRow choices;
    choices.fill(std::string(kAnyValue));
    return choices;
}

} // namespace dvx::test
