#pragma once
// One bar for a job of several phases (development, reduction, each stage
// of the optimisation): each phase reports its own 0..100, shown on its own
// stretch of the job's bar, so the bar only moves forward over the whole job.

#include "Progress.h"

#include <span>
#include <vector>

namespace dvx {

// The stretch of the job's bar, in percent, that one phase fills.
struct PhaseSpan {
    int from = 0;
    int to = 100;
};

// The job's percent when the phase stands at phasePercent (clamped to
// 0..100): from at 0, to at 100, in proportion between.
int wholePercent(PhaseSpan span, int phasePercent);

// Splits span into consecutive spans in proportion to weights (negative
// ones count as 0): the first starts at span.from, the last ends at span.to.
std::vector<PhaseSpan> splitSpan(PhaseSpan span, std::span<const int> weights);

// The progress one phase reports to: it passes everything on to the job's
// progress, the percent mapped onto the phase's span and never lower than
// it was, and the phase's own count of processed columns (what the cancel
// question shows) each time it hands over.
class PhaseProgress final : public Progress {
public:
    PhaseProgress(Progress& whole, PhaseSpan span);

    void yield() override;
    void setPercent(int percent) override;
    void setCaption(std::string_view caption) override;
    void setAlarm(std::string_view text) override;

private:
    Progress& whole_;
    PhaseSpan span_;
    int shown_ = -1; // the job's percent last passed on
};

} // namespace dvx
