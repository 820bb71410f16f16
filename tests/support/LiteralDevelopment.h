/*
 * Walks every choice of 10 slots out of the numbers in play, in increasing slot order, and keeps
 * each column that passes the active conditions. run() first builds per-slot bit masks, the
 * fixed-number mask and the allowed run lengths from the state. combination() then judges each
 * column with passes() and stores the accepted ones from row 1 upward in colonne and candidates,
 * moving the progress bar as it goes. After a full walk, run() writes the system's type text and,
 * when reduction is on, hands the accepted rows to reduce_, whose return becomes the column count.
 */
#pragma once
// The development written the plain way, one step per line of the rule it
// follows: ten nested loops, every test recomputed from the ten numbers of
// the combination. Tests compare the fast development with it; the
// benchmark measures against it.

#include "Development.h"
#include "Format.h"
#include "PhaseProgress.h"
#include "Platform.h"
#include "Progress.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace dvx::test {

// Computes n!/((n-k)!k!) in doubles and rounds it; for n=12, k=10 the numerator is 12·11·…·3 =
// 239500800 and k! is 3628800, giving 66.
inline std::int32_t literalBinomial(int n, int k) {
    double numerator = 1.0;
    for (int i = n; i >= n - k + 1; --i) {
        numerator *= i;
    }
    double factorial = 1.0;
    for (int i = 1; i <= k; ++i) {
        factorial *= i;
    }
    return static_cast<std::int32_t>(std::nearbyint(numerator / factorial));
}

class LiteralDevelopment {
public:
    // With a reduction to follow, the development shows on the first
    // stretch of the bar and the reduction on the rest.
    LiteralDevelopment(SystemState& state, Platform& platform, Progress& progress, Reducer reduce)
        : s_(state), platform_(platform), whole_(progress),
          developing_(progress, kDevelopingBeforeReduction),
          progress_(state.condizioni.ridottoOn != 0 ? developing_ : progress), reduce_(reduce) {}

    void run() {
        s_.cancel = false;
        accepted_ = 0;
        processed_ = 0;
        progress_.processed = 0;
        const int n = s_.sistema.countInPlay;
        for (int slot = 0; slot < n; ++slot) {
            // Number x becomes bit x-1, so number 1 is bit 0; masks_ has room for 20 slots.
            masks_[slot] = NumberSet{1} << (s_.sistema.numbers[slot] - 1);
        }
        fixedMask_ = 0;
        // fisse is read from index 1 through fisseCount.
        for (int k = 1; k <= s_.condizioni.fisseCount; ++k) {
            fixedMask_ += NumberSet{1} << (s_.condizioni.fisse[k] - 1);
        }
        // Bit r of runsMask allows a column whose longest run of consecutive numbers is r, for r
        // from 1 to 10.
        for (int r = 1; r <= 10; ++r) {
            consecutiveAllowed_[r] = (s_.consecutivi.runsMask & (1 << r)) != 0;
        }
        // Only the divisor of the percentage; the loops themselves do not use it.
        total_ = literalBinomial(n, 10);
        lastTenth_ = 0;

        int i[10];
        // Each index stops at n-10+p, so every later slot still has a number left; with n=12, i[0]
        // runs over 0, 1 and 2.
        for (i[0] = 0; i[0] <= n - 10; ++i[0]) {
            for (i[1] = i[0] + 1; i[1] <= n - 9; ++i[1]) {
                for (i[2] = i[1] + 1; i[2] <= n - 8; ++i[2]) {
                    for (i[3] = i[2] + 1; i[3] <= n - 7; ++i[3]) {
                        for (i[4] = i[3] + 1; i[4] <= n - 6; ++i[4]) {
                            // Yields once per value of the fifth index, not once per column.
                            progress_.yield();
                            for (i[5] = i[4] + 1; i[5] <= n - 5; ++i[5]) {
                                for (i[6] = i[5] + 1; i[6] <= n - 4; ++i[6]) {
                                    for (i[7] = i[6] + 1; i[7] <= n - 3; ++i[7]) {
                                        for (i[8] = i[7] + 1; i[8] <= n - 2; ++i[8]) {
                                            for (i[9] = i[8] + 1; i[9] <= n - 1; ++i[9]) {
                                                if (!combination(i)) {
                                                    // A cancelled walk still reports how far it got, but
                                                    // leaves the type text and the column count
                                                    // untouched.
                                                    whole_.processed = progress_.processed;
                                                    return; // cancelled
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        whole_.processed = progress_.processed;

        const auto& c = s_.condizioni;
        const bool anyCondition = s_.filtri.count > 0 || s_.consecutivi.on != 0 || c.fisseOn != 0 ||
                                  c.pariDispariOn != 0 || c.sommaOn != 0;
        if (c.ridottoOn == 0) {
            s_.sistema.typeText = anyCondition ? "Condizionato" : "Integrale";
        } else {
            s_.sistema.typeText = "Ridotto N-" + std::to_string(c.ridottoLevel) +
                                  (anyCondition ? " Condizionato" : "");
        }
        if (c.ridottoOn != 0) {
            PhaseProgress reducing(whole_, kReducingAfterDevelopment);
            // reduce_ gets the accepted count and returns the count that remains after reduction.
            accepted_ = reduce_(s_.colonne, s_.candidates.data(), accepted_, c.ridottoLevel,
                                s_.cancel, reducing);
            whole_.processed = reducing.processed;
        }
        s_.sistema.columnCount = accepted_;
    }

private:
    bool combination(const int* i) {
        if (s_.cancel) {
            return false;
        }
        for (int p = 0; p < 10; ++p) {
            column_[p] = s_.sistema.numbers[i[p]];
            columnMasks_[p] = masks_[i[p]];
        }
        // This check comes before passes(). Once the store is full, the next combination sets
        // cancel, and the call after that returns false.
        if (accepted_ == kColumnCapacity) {
            progress_.setAlarm("ATTENZIONE !!! Sviluppo superiore alla capienza della memoria");
            platform_.message("!!! Sviluppo superiore alla capienza della memoria\r"
                              "puoi generare al massimo" +
                                  signedText(kColumnCapacity) + " colonne",
                              "ATTENZIONE", Icon::Critical, Buttons::Ok);
            s_.cancel = true;
        } else if (passes()) {
            // Incremented before the store, so rows run from 1 to accepted_ and row 0 is never
            // written.
            accepted_ += 1;
            NumberSet set = 0;
            for (int p = 0; p < 10; ++p) {
                set += columnMasks_[p];
            }
            s_.candidates[accepted_] = set;
            for (int p = 0; p < 10; ++p) {
                s_.colonne.row(accepted_)[p] = column_[p];
            }
        }
        processed_ += 1;
        progress_.processed = processed_;
        // The percentage is reported only when its tens digit changes; with total 66, the 33rd
        // column gives 50, tenth 5.
        const auto pct = static_cast<std::uint8_t>((processed_ * 100) / total_);
        const int tenth = pct / 10;
        if (tenth != lastTenth_) {
            lastTenth_ = tenth;
            progress_.setPercent(pct);
        }
        return true;
    }

    bool passes() const {
        NumberSet set = 0;
        for (int p = 0; p < 10; ++p) {
            set += columnMasks_[p];
        }
        const auto& c = s_.condizioni;
        // Every fixed number must be in the column.
        if (c.fisseOn != 0 && (set & fixedMask_) != fixedMask_) {
            return false;
        }
        if (c.sommaOn != 0) {
            int sum = 0;
            for (int p = 0; p < 10; ++p) {
                sum += column_[p];
            }
            // Both bounds of somma are inclusive.
            if (!(c.somma[0] <= sum && sum <= c.somma[1])) {
                return false;
            }
        }
        if (c.pariDispariOn != 0) {
            int even = 0;
            for (int p = 0; p < 10; ++p) {
                if (column_[p] % 2 == 0) {
                    even += 1;
                }
            }
            // pariDispari is indexed by how many of the 10 numbers are even, 0 to 10, and a zero
            // entry rejects the column.
            if (c.pariDispari[even] == 0) {
                return false;
            }
        }
        // Filters are read from index 1; the first inactive entry ends the list even if count is
        // larger. Bit k of presences allows a column that meets f.column in exactly k slots.
        for (int j = 1; j <= s_.filtri.count; ++j) {
            const auto& f = s_.filtri.entries[j];
            if (f.active == 0) {
                break;
            }
            int presences = 0;
            for (int p = 0; p < 10; ++p) {
                if ((columnMasks_[p] & f.column) != 0) {
                    presences += 1;
                }
            }
            if ((f.presences & (1 << presences)) == 0) {
                return false;
            }
        }
        if (s_.consecutivi.on != 0) {
            int run = 1;
            int longest = 1;
            // Compares only neighbouring positions of column_. For 3,4,5,9,10,… the run climbs to
            // 3 and then resets, so longest is 3.
            for (int p = 0; p <= 8; ++p) {
                if (column_[p] + 1 == column_[p + 1]) {
                    run += 1;
                    if (run >= longest) {
                        longest = run;
                    }
                } else {
                    run = 1;
                }
            }
            if (!consecutiveAllowed_[longest]) {
                return false;
            }
        }
        return true;
    }

    SystemState& s_;
    Platform& platform_;
    Progress& whole_;
    PhaseProgress developing_;
    Progress& progress_;
    Reducer reduce_;
    std::array<NumberSet, 20> masks_{};
    NumberSet fixedMask_ = 0;
    std::array<bool, 11> consecutiveAllowed_{};
    std::int32_t total_ = 0;
    std::int32_t accepted_ = 0;
    std::int32_t processed_ = 0;
    int lastTenth_ = 0;
    std::array<std::uint8_t, 10> column_{};
    std::array<NumberSet, 10> columnMasks_{};
};

// Builds a LiteralDevelopment for a single run and discards it afterwards.
inline void literalDevelopSystem(SystemState& state, Platform& platform, Progress& progress,
                                 Reducer reduce) {
    LiteralDevelopment(state, platform, progress, reduce).run();
}

} // namespace dvx::test
