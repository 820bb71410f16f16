/*
 * Collects the winning column's in-range numbers into a NumberSet bit set.
 */
#include "WinningColumn.h"

#include "NumberSet.h"

namespace dvx {

NumberSet winningSet(const WinningColumn& winning) {
    NumberSet set = 0;
    for (int p = 1; p <= kColumnSize; ++p) {
        const int n = winning.at(p);
        // Values outside 1..kNumbers add no bit, so they never reach maskOf.
        if (n >= 1 && n <= kNumbers) {
            set |= maskOf(n);
        }
    }
    return set;
}

} // namespace dvx
