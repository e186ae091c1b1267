#ifndef RELIEF_SUFFIX_ARRAY_LCP_MINIMA_H
#define RELIEF_SUFFIX_ARRAY_LCP_MINIMA_H

#include <algorithm>
#include <cstddef>
#include <vector>

#include "relief/suffix-array/narrow-array.h"

// The minima of an LCP array by blocks of 64 entries, of those by blocks of
// 64, and so on up to one block: the next (or previous) entry below a bound
// is then found in at most 64 steps a level, 2 log_64 n levels, however far
// away it is. That is what the interval enclosing an LCP interval (its
// parent in the suffix tree) needs. The levels take 1/63 of the array.
class LcpMinima {
 public:
  LcpMinima() = default;
  explicit LcpMinima(const NarrowArray& lcp);

  static constexpr std::size_t kBlock = 64;
  const std::vector<NarrowArray>& levels() const { return minima; }

  template <class Self, class Archive>
  static void fields(Self& self, Archive& archive) {
    archive(self.minima);
  }

  std::size_t size_in_bytes() const {
    std::size_t bytes = sizeof *this;
    for (const NarrowArray& level : minima) bytes += level.size_in_bytes();
    return bytes;
  }

 private:
  std::vector<NarrowArray> minima;
};

// An LCP array of entries of type V (entry 0 and the last one zero, as
// lcpArray makes it) with its minima.
template <class V>
class LcpView {
 public:
  LcpView(const V* lcp, std::size_t entries, const LcpMinima& minima) : lcp(lcp), entries(entries) {
    for (const NarrowArray& level : minima.levels()) {
      levels.push_back(level.visit([](const auto* p) { return reinterpret_cast<const V*>(p); }));
      sizes.push_back(level.size());
    }
  }

  V operator[](std::size_t k) const { return lcp[k]; }
  std::size_t size() const { return entries; }

  // The first entry at or after `from` below `bound`, or size() for none.
  std::size_t nextBelow(std::size_t from, V bound) const {
    constexpr std::size_t B = LcpMinima::kBlock;
    std::size_t k = from;
    for (const std::size_t end = std::min(entries, (k / B + 1) * B); k < end; ++k)
      if (lcp[k] < bound) return k;
    std::size_t level = 0, at = k / B;
    for (;;) {
      if (level == levels.size()) return entries;
      const V* m = levels[level];
      const std::size_t end = std::min(sizes[level], (at / B + 1) * B);
      for (; at < end; ++at)
        if (m[at] < bound) return descendForward(level, at, bound);
      if (at >= sizes[level]) return entries;
      at /= B;
      ++level;
    }
  }

  // The last entry at or before `from` below `bound`, or size() for none.
  std::size_t previousBelow(std::size_t from, V bound) const {
    constexpr std::size_t B = LcpMinima::kBlock;
    std::size_t k = from + 1;  // one past the next entry to look at
    for (const std::size_t begin = from / B * B; k > begin; --k)
      if (lcp[k - 1] < bound) return k - 1;
    if (k == 0) return entries;
    std::size_t level = 0, at = k / B;  // one past the block to look at
    for (;;) {
      if (level == levels.size()) return entries;
      const V* m = levels[level];
      for (const std::size_t begin = (at - 1) / B * B; at > begin; --at)
        if (m[at - 1] < bound) return descendBackward(level, at - 1, bound);
      if (at == 0) return entries;
      at /= B;
      ++level;
    }
  }

 private:
  // The first entry below `bound` under the block `at` of `level`, whose
  // minimum is below it.
  std::size_t descendForward(std::size_t level, std::size_t at, V bound) const {
    constexpr std::size_t B = LcpMinima::kBlock;
    for (;;) {
      const V* below = level == 0 ? lcp : levels[level - 1];
      std::size_t k = at * B;
      while (below[k] >= bound) ++k;
      if (level == 0) return k;
      at = k;
      --level;
    }
  }
  std::size_t descendBackward(std::size_t level, std::size_t at, V bound) const {
    constexpr std::size_t B = LcpMinima::kBlock;
    for (;;) {
      const V* below = level == 0 ? lcp : levels[level - 1];
      const std::size_t size = level == 0 ? entries : sizes[level - 1];
      std::size_t k = std::min(size, (at + 1) * B) - 1;
      while (below[k] >= bound) --k;
      if (level == 0) return k;
      at = k;
      --level;
    }
  }

  const V* lcp;
  std::size_t entries;
  std::vector<const V*> levels;
  std::vector<std::size_t> sizes;
};

#endif
