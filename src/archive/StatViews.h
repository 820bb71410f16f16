#pragma once
// What the statistics window draws: the six distributions and the delays,
// each as a bar chart with its axes and a label per bar, and the counts it
// is drawn from, recomputed over the archive on demand.

#include "Ritardi.h"
#include "Statistics.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dvx {

class Platform;

// The six statistics in option order, then the delays.
inline constexpr int kStatViews = 7;
inline constexpr int kRitardiView = 6;
inline constexpr std::array<std::string_view, kStatViews> kStatViewCaptions = {
    kStatisticOptionCaptions[0], kStatisticOptionCaptions[1], kStatisticOptionCaptions[2],
    kStatisticOptionCaptions[3], kStatisticOptionCaptions[4], kStatisticOptionCaptions[5],
    kRitardiOptionCaption};

// refreshStat's work: the tables, the statistics file at csvPath (its
// messages through platform) and the delays.
StatisticsFigures recomputeStatistics(const Archivio& archivio, const std::string& csvPath,
                                      Platform& platform);

struct ChartSeries {
    std::string name;
    std::vector<std::int32_t> values; // one per category
};

struct ChartView {
    std::string title; // the statistic's name
    std::string axisX;
    std::string axisY;
    std::vector<std::string> categories; // the bar keys, left to right
    std::vector<ChartSeries> series;
    std::vector<std::string> barLabels;   // one per category: key, arrow and value(s)
    std::vector<std::string> valueLabels; // one per category: the value(s) alone
    std::vector<std::int32_t> tops;       // one per category: its tallest bar
};

// view 0..kStatViews-1.
ChartView statView(const StatisticsFigures& figures, int view);

// The value axis of a chart whose tallest bar is highest: whole-number ticks
// of 1, 2 or 5 times a power of ten, at most ten of them, and a top above
// the tallest bar, with room for its value.
struct AxisScale {
    std::int32_t top;
    std::int32_t step;
    friend bool operator==(const AxisScale&, const AxisScale&) = default;
};
AxisScale axisScale(std::int32_t highest);

// How the bars' labels are drawn: the whole "key --> value" label across,
// the value alone across, the value turned to run up the bar, or none; the
// first that leaves neighbouring labels apart.
enum class BarLabelMode { KeyAndValue, Value, UprightValue, None };

// Room left between two neighbouring labels, in the same unit as the widths.
inline constexpr double kBarLabelGap = 4;

// The widths of the widest labels and the height of a line of text, against
// the distance between the centres of neighbouring bars.
struct BarLabelSizes {
    double barSpacing = 0;
    double widestKeyAndValue = 0;
    double widestValue = 0;
    double lineHeight = 0;
};
BarLabelMode barLabelMode(const BarLabelSizes& sizes);

} // namespace dvx
