#pragma once
// What the CUPS scheduler says about a print queue: whether it takes jobs,
// whether it prints them, and why not. Read through the CUPS library that
// Qt's print support loads itself, so the program needs no CUPS files to
// build; where that library is missing, or the scheduler does not answer,
// nothing is known and nothing is refused.

#include <optional>
#include <string>
#include <string_view>

namespace dvx {

struct CupsQueueState {
    bool acceptingJobs = true;
    bool stopped = false; // paused (cupsdisable) or halted: jobs wait
    // The message the queue was stopped or refused with, else its state
    // reasons other than "none"; empty when CUPS gives none.
    std::string reason;
};

[[nodiscard]] std::optional<CupsQueueState> cupsQueueState(std::string_view queue);

// Why the queue refuses new jobs; nothing when it takes them or CUPS cannot
// tell.
[[nodiscard]] std::optional<std::string> cupsQueueRefusal(std::string_view queue);

// Why the scheduler refused the last request made from this thread, such as
// the job Qt just sent; nothing when it was taken.
[[nodiscard]] std::optional<std::string> cupsLastRequestRefusal();

} // namespace dvx
