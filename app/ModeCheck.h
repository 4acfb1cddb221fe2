#pragma once
// Reading a mode block as the technician found it on the board: which mode a set of caps makes,
// and, for a set that makes none, the nearest mode and the caps to add or take off for it.
#include "app/JumperCapMap.h"

#include <bit>

namespace jumper_caps {

inline constexpr unsigned kModeSiteCount = 6;
inline constexpr unsigned kAllModeSites = (1u << kModeSiteCount) - 1;

// The caps of mode `index` (a row of the mode table) on one mode block.
constexpr unsigned modeMaskOf(int index) {
    return modeMask(kModeTable[static_cast<std::size_t>(index)]);
}

struct BlockReading {
    int mode = -1;       // the mode the caps make, or -1 for none
    int nearest = -1;    // the mode the caps make, else the one fewest changes away
    unsigned add = 0;    // sites to cap for `nearest` (none when the caps make a mode)
    unsigned remove = 0; // sites to take the cap off for `nearest`
};

// The mode a block's caps (bit i: a cap on site i, as in JumperCapMap.h) make. The nearest mode
// is the one the fewest caps away, added or taken off; where two are as near, the earlier in
// the mode list wins (so a cap on both select places reads as RS 232 with one cap too many).
// Bits above the six sites are ignored.
constexpr BlockReading readModeBlock(unsigned caps) {
    caps &= kAllModeSites;
    BlockReading reading;
    int best = -1;
    for (int i = 0; i < static_cast<int>(kModeTable.size()); ++i) {
        const unsigned want = modeMaskOf(i);
        const int distance = std::popcount(want ^ caps);
        if (best < 0 || distance < best) {
            best = distance;
            reading.nearest = i;
            reading.add = want & ~caps;
            reading.remove = caps & ~want;
        }
    }
    if (best == 0)
        reading.mode = reading.nearest;
    return reading;
}

} // namespace jumper_caps
