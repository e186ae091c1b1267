#include "relief/pairs/match-letters.h"

#include <algorithm>

int UnmatchableRuns::matchableEndingAt(int end) const {
  const auto after = std::upper_bound(starts.begin(), starts.end(), end);
  if (after == starts.begin()) return end + 1;
  const std::size_t run = static_cast<std::size_t>(after - starts.begin()) - 1;
  return end < ends[run] ? 0 : end - ends[run] + 1;
}
