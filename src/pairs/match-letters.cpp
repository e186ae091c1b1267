/*
 * Binary searches over the sorted, disjoint runs measure the matchable stretch on either side of a
 * position.
 */
#include "relief/pairs/match-letters.h"

#include <algorithm>

int UnmatchableRuns::matchableEndingAt(int end) const {
  const auto after = std::upper_bound(starts.begin(), starts.end(), end);
  if (after == starts.begin()) return end + 1;
  const std::size_t run = static_cast<std::size_t>(after - starts.begin()) - 1;
  // With a run over 3 and 4, end 7 gives 7 - 5 + 1 = 3.
  return end < ends[run] ? 0 : end - ends[run] + 1;
}

int UnmatchableRuns::matchableStartingAt(int start) const {
  const auto after = std::upper_bound(ends.begin(), ends.end(), start);
  if (after == ends.end()) return length - start;
  const int run_start = starts[static_cast<std::size_t>(after - ends.begin())];
  return start < run_start ? run_start - start : 0;
}
