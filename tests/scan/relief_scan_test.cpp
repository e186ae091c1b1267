#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "relief/scan/relief-scan.h"

namespace {

// The silhouette straight from its definition: every window raises each
// position it covers.
std::vector<int> spreadNaively(const std::vector<int>& heights) {
  std::vector<int> out(heights.size(), 1);
  for (std::size_t end = 0; end < heights.size(); ++end)
    for (int j = 0; j < heights[end]; ++j)
      out[end - static_cast<std::size_t>(j)] =
          std::max(out[end - static_cast<std::size_t>(j)], heights[end]);
  return out;
}

TEST(SpreadWindows, MatchesRaisingEveryCoveredPosition) {
  std::mt19937 random(11);
  for (int round = 0; round < 2000; ++round) {
    const int n = static_cast<int>(random() % 60);
    std::vector<int> heights(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
      if (random() % 3)
        heights[static_cast<std::size_t>(k)] =
            1 + static_cast<int>(random() % static_cast<unsigned>(k + 1));
    std::vector<int> spread = heights;
    spreadWindows(spread.data(), n);
    EXPECT_EQ(spread, spreadNaively(heights));
  }
}

TEST(SpreadWindows, LongNestedWindowsStayLinear) {
  // Every position ends a window reaching back to the start: the naive form
  // would take n * n / 2 steps.
  const int n = 1000000;
  std::vector<int> heights(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) heights[static_cast<std::size_t>(k)] = k + 1;
  spreadWindows(heights.data(), n);
  EXPECT_TRUE(std::all_of(heights.begin(), heights.end(), [n](int h) { return h == n; }));
}

}  // namespace
