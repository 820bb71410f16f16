/*
 * Maps each phase's own percent onto its stretch of one job's bar. splitSpan cuts the job's range
 * into consecutive spans by weight. A PhaseProgress built on one span copies its processed count
 * into the job's Progress before forwarding each report, so the job shows the phase's count.
 */
#include "PhaseProgress.h"

#include <algorithm>

namespace dvx {

int wholePercent(PhaseSpan span, int phasePercent) {
    const int p = std::clamp(phasePercent, 0, 100);
    // Integer division truncates: span {20,50} at 55 gives 20 + 30*55/100 = 36.
    return span.from + (span.to - span.from) * p / 100;
}

std::vector<PhaseSpan> splitSpan(PhaseSpan span, std::span<const int> weights) {
    long total = 0;
    for (const int w : weights) {
        total += std::max(w, 0);
    }
    const long width = span.to - span.from;
    std::vector<PhaseSpan> spans;
    long before = 0;
    for (const int w : weights) {
        // Span {0,100} with weights {1,2} gives total 3, so the spans are 0..33 and 33..100.
        const long from = total > 0 ? width * before / total : 0;
        before += std::max(w, 0);
        const long to = total > 0 ? width * before / total : 0;
        spans.push_back({span.from + static_cast<int>(from), span.from + static_cast<int>(to)});
    }
    if (!spans.empty()) {
        // When no weight is positive, every span collapses to span.from; this widens the last one
        // to the whole stretch.
        spans.back().to = span.to;
    }
    return spans;
}

PhaseProgress::PhaseProgress(Progress& whole, PhaseSpan span) : whole_(whole), span_(span) {}

void PhaseProgress::yield() {
    whole_.processed = processed;
    whole_.yield();
}

void PhaseProgress::setPercent(int percent) {
    whole_.processed = processed;
    const int mapped = wholePercent(span_, percent);
    // shown_ starts at -1, so the first report always passes. After that only a higher mapped
    // percent does, so the bar never moves back.
    if (mapped > shown_) {
        shown_ = mapped;
        whole_.setPercent(mapped);
    }
}

void PhaseProgress::setCaption(std::string_view caption) {
    whole_.processed = processed;
    whole_.setCaption(caption);
}

void PhaseProgress::setAlarm(std::string_view text) {
    whole_.processed = processed;
    whole_.setAlarm(text);
}

} // namespace dvx
