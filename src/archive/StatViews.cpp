/*
 * Turns the computed statistics into what the statistics window draws. recomputeStatistics builds
 * the tables and the delays in one pass over the archive. statView turns one view of those figures
 * into a ChartView: title, axis names, categories, one or two series, and the full and short label
 * for each bar. axisScale picks the value axis from the tallest bar, and barLabelMode picks how
 * the bar labels are drawn from their measured widths.
 */
#include "StatViews.h"

#include "Format.h"

#include <algorithm>
#include <cassert>

namespace dvx {

namespace {

// Axis titles of one view: x names the categories, y names what the bars count.
struct Axes {
    std::string_view x;
    std::string_view y;
};

// One row per view, in view order. Rows 0..5 must follow Statistic's order, because statView casts
// the view number to a Statistic. Row kRitardiView titles the delays.
constexpr std::array<Axes, kStatViews> kAxes = {{
    {"Lunghezza della sequenza più lunga di numeri consecutivi", "Estrazioni"},
    {"Numeri ripetuti dall'estrazione precedente", "Estrazioni"},
    {"Numeri pari estratti", "Estrazioni"},
    {"Numeri dispari estratti", "Estrazioni"},
    {"Somma dei numeri estratti", "Estrazioni"},
    {"Numero", "Uscite"},
    {"Numero", "Estrazioni senza uscita"},
}};

// The value(s) of each category, several series' values apart by " / ".
void addValueLabels(ChartView& chart) {
    // Each category gets its values joined by " / " and its tallest value. With series values 3
    // and 12 that is "3 / 12", with top 12. Every series must have a value for each category. top
    // starts at 0, so a top is never negative.
    for (std::size_t j = 0; j < chart.categories.size(); ++j) {
        std::string text;
        std::int32_t top = 0;
        for (const auto& s : chart.series) {
            text += (text.empty() ? "" : " / ") + std::to_string(s.values[j]);
            top = std::max(top, s.values[j]);
        }
        chart.valueLabels.push_back(std::move(text));
        chart.tops.push_back(top);
    }
}

} // namespace

StatisticsFigures recomputeStatistics(const Archivio& archivio, const std::string& csvPath,
                                      Platform& platform) {
    StatisticsFigures figures;
    // Also writes the statistics file, so each call rewrites it.
    figures.tables = Statistiche(archivio, csvPath, platform);
    figures.ritardi = ritardiOf(archivio);
    figures.draws = figures.ritardi.draws;
    return figures;
}

// Tries steps 1, 2, 5, 10, 20, 50, … and keeps the first that reaches wanted in at most ten ticks.
// For highest 47, wanted is max(48, 51) = 51. Steps 1, 2 and 5 need 51, 26 and 11 ticks, so step
// 10 wins with 6 ticks, which gives top 60 and step 10. For highest 0, the result is top 1 and
// step 1.
AxisScale axisScale(std::int32_t highest) {
    // A tenth more than the tallest bar, at least one more.
    const std::int64_t wanted = std::max<std::int64_t>(highest + 1, highest + highest / 10);
    std::int64_t step = 1;
    for (std::int64_t power = 1;; power *= 10) {
        for (const std::int64_t factor : {1, 2, 5}) {
            step = factor * power;
            // Rounds up, so the top is never below wanted.
            if ((wanted + step - 1) / step <= 10) {
                const auto ticks = (wanted + step - 1) / step;
                return {static_cast<std::int32_t>(ticks * step), static_cast<std::int32_t>(step)};
            }
        }
    }
}

ChartView statView(const StatisticsFigures& figures, int view) {
    assert(view >= 0 && view < kStatViews);
    ChartView chart;
    chart.axisX = kAxes[static_cast<std::size_t>(view)].x;
    chart.axisY = kAxes[static_cast<std::size_t>(view)].y;
    // The delays are the only view with two series, the current and the longest delay, with one
    // category per number from 1 to kNumbers.
    if (view == kRitardiView) {
        chart.title = kRitardiName;
        ChartSeries current{std::string(kCurrentDelayName), {}};
        ChartSeries longest{std::string(kLongestDelayName), {}};
        for (int n = 1; n <= kNumbers; ++n) {
            chart.categories.push_back(formatPicture(n, "00"));
            // The delay arrays are indexed by the number itself, so index 0 is not read.
            current.values.push_back(figures.ritardi.current[static_cast<std::size_t>(n)]);
            longest.values.push_back(figures.ritardi.longest[static_cast<std::size_t>(n)]);
        }
        chart.series = {std::move(current), std::move(longest)};
        chart.barLabels = ritardiLabels(figures.ritardi);
        addValueLabels(chart);
        return chart;
    }
    // Views 0..5 map directly onto Statistic values, so the enum, kAxes and kStatViewCaptions must
    // keep the same order.
    auto one = chartOf(figures.tables, static_cast<Statistic>(view));
    chart.title = one.name;
    chart.categories = std::move(one.keys);
    chart.series = {ChartSeries{one.name, std::move(one.values)}};
    chart.barLabels = std::move(one.labels);
    addValueLabels(chart);
    return chart;
}

BarLabelMode barLabelMode(const BarLabelSizes& sizes) {
    // A label fits when it and the gap fit in the distance between bar centres. With spacing 30, a
    // widest full label of 80 fails; a widest value of 20 passes (24 <= 30), giving Value.
    const auto fits = [&sizes](double width) { return width + kBarLabelGap <= sizes.barSpacing; };
    if (fits(sizes.widestKeyAndValue)) {
        return BarLabelMode::KeyAndValue;
    }
    if (fits(sizes.widestValue)) {
        return BarLabelMode::Value;
    }
    // Turned upright a label is one line high across.
    if (fits(sizes.lineHeight)) {
        return BarLabelMode::UprightValue;
    }
    return BarLabelMode::None;
}

} // namespace dvx
