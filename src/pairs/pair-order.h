#ifndef RELIEF_PAIRS_PAIR_ORDER_H
#define RELIEF_PAIRS_PAIR_ORDER_H

#include <algorithm>
#include <tuple>
#include <vector>

#include "relief/tracks/repeat-pair.h"

// Pairs in the order they are written: by the first copy's record and
// start, the second copy's record and start, direct before inverted, and
// shorter before longer (an inverted pair of a tandem run can share both
// starts with a longer one).
inline void sortRepeatPairs(std::vector<RepeatPair>& pairs) {
  const auto key = [](const RepeatPair& p) {
    return std::tie(p.record1, p.start1, p.record2, p.start2, p.inverted, p.length);
  };
  std::sort(pairs.begin(), pairs.end(),
            [&key](const RepeatPair& a, const RepeatPair& b) { return key(a) < key(b); });
}

#endif
