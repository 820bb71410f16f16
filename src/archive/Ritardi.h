#pragma once
// Delays ("Ritardi"): for each number, how many draws have gone by since it
// last came out, and the longest stretch of draws it stayed out of.

#include "Archivio.h"
#include "StatisticsRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dvx {

inline constexpr std::string_view kRitardiName = "Ritardi";
inline constexpr std::string_view kRitardiOptionCaption = "R&itardi";
inline constexpr std::string_view kCurrentDelayName = "Ritardo attuale";
inline constexpr std::string_view kLongestDelayName = "Ritardo massimo";

// The delays over the draws of the archive.
Ritardi ritardiOf(const Archivio& archivio);

// "07 -->      3 /     12": the number, its current and its longest delay.
std::string ritardoLabel(int number, std::int32_t current, std::int32_t longest);

// The twenty labels, number 1 first.
std::vector<std::string> ritardiLabels(const Ritardi& ritardi);

} // namespace dvx
