#ifndef RELIEF_SUFFIX_ARRAY_REPEATED_PREFIXES_H
#define RELIEF_SUFFIX_ARRAY_REPEATED_PREFIXES_H

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "relief/suffix-array/narrow-array.h"

// For each text position below `limit`, the length of the longest prefix of
// its suffix that starts somewhere else too: the longer of its common
// prefixes with the suffixes before and after it in the suffix array. One
// sweep over the arrays; held in the LCP array's width.
template <class Pos>
NarrowArray repeatedPrefixes(const HeldArray<Pos>& suffixes, const NarrowArray& lcp,
                             std::size_t limit) {
  NarrowArray out(limit, lcp.width() == 8 ? UINT64_MAX : (std::uint64_t{1} << 8 * lcp.width()) - 1);
  lcp.visit([&](const auto* common) {
    out.visitMutable([&](auto* longest) {
      using V = std::remove_pointer_t<decltype(longest)>;
      constexpr std::size_t kAhead = 32;  // places asked for ahead, to overlap cache misses
      for (std::size_t r = 0; r < suffixes.size(); ++r) {
        if (r + kAhead < suffixes.size()) {
          const std::size_t ahead = static_cast<std::size_t>(suffixes[r + kAhead]);
          if (ahead < limit) __builtin_prefetch(&longest[ahead], 1);
        }
        const std::size_t p = static_cast<std::size_t>(suffixes[r]);
        if (p < limit) longest[p] = static_cast<V>(std::max(common[r], common[r + 1]));
      }
    });
  });
  return out;
}

#endif
