/*
 * Builds the levels bottom-up, each from the one below, until one has at most 64 entries; an array
 * that small gets none.
 */
#include "relief/suffix-array/lcp-minima.h"

#include <cstdint>
#include <limits>
#include <type_traits>

LcpMinima::LcpMinima(const NarrowArray& lcp) {
  // Every level has the array's width, so that one typed view reads all.
  const std::uint64_t largest = lcp.visit([](const auto* p) {
    // With the type's maximum as the bound, NarrowArray picks this same width.
    return static_cast<std::uint64_t>(
        std::numeric_limits<std::remove_cv_t<std::remove_pointer_t<decltype(p)>>>::max());
  });
  for (std::size_t size = lcp.size(); size > kBlock; size = minima.back().size()) {
    const NarrowArray& below = minima.empty() ? lcp : minima.back();
    NarrowArray level((size + kBlock - 1) / kBlock, largest);
    below.visit([&](const auto* from) {
      level.visitMutable([&](auto* to) {
        using V = std::remove_pointer_t<decltype(to)>;
        for (std::size_t b = 0; b < level.size(); ++b) {
          // The last block may be short: 130 entries make 3 blocks, the last of 2.
          const std::size_t end = std::min(size, (b + 1) * kBlock);
          V least = std::numeric_limits<V>::max();
          for (std::size_t k = b * kBlock; k < end; ++k)
            least = std::min<V>(least, static_cast<V>(from[k]));
          to[b] = least;
        }
      });
    });
    // This may move the levels in memory, so `below` must not be used afterwards.
    minima.push_back(std::move(level));
  }
}
