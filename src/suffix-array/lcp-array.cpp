#include "relief/suffix-array/lcp-array.h"

#include <algorithm>
#include <cstdint>

namespace {

// Every pass but one goes through the text in the suffix array's order, to
// places all over it: asking for them a few suffixes ahead overlaps their
// cache misses.
constexpr std::size_t kAhead = 32;

}  // namespace

template <class Pos>
NarrowArray lcpArray(std::string_view text, const HeldArray<Pos>& suffixes) {
  const Pos n = static_cast<Pos>(text.size());
  const std::size_t rows = suffixes.size();
  // phi[p]: the suffix before p in the array, or -1 for the first; then,
  // in place, the common prefix of the two.
  std::vector<Pos> phi(text.size());
  if (n > 0) phi[static_cast<std::size_t>(suffixes[0])] = -1;
  for (std::size_t r = 1; r < rows; ++r) {
    if (r + kAhead < rows)
      __builtin_prefetch(&phi[static_cast<std::size_t>(suffixes[r + kAhead])], 1);
    phi[static_cast<std::size_t>(suffixes[r])] = suffixes[r - 1];
  }
  Pos common = 0, longest = 0;
  for (Pos p = 0; p < n; ++p) {
    // The suffix a few places on is compared about as far in as this one.
    if (static_cast<std::size_t>(p) + kAhead < rows) {
      const Pos ahead = phi[static_cast<std::size_t>(p) + kAhead];
      if (ahead >= 0 && ahead + common < n)
        __builtin_prefetch(&text[static_cast<std::size_t>(ahead + common)]);
    }
    const Pos before = phi[static_cast<std::size_t>(p)];
    if (before < 0) {
      phi[static_cast<std::size_t>(p)] = 0;
      common = 0;
      continue;
    }
    while (p + common < n && before + common < n &&
           text[static_cast<std::size_t>(p + common)] ==
               text[static_cast<std::size_t>(before + common)])
      ++common;
    phi[static_cast<std::size_t>(p)] = common;
    longest = std::max(longest, common);
    if (common > 0) --common;
  }
  NarrowArray lcp(text.size() + 1, static_cast<std::uint64_t>(longest));
  lcp.visitMutable([&](auto* out) {
    using Value = std::remove_pointer_t<decltype(out)>;
    out[0] = 0;
    for (std::size_t r = 1; r < rows; ++r) {
      if (r + kAhead < rows)
        __builtin_prefetch(&phi[static_cast<std::size_t>(suffixes[r + kAhead])]);
      out[r] = static_cast<Value>(phi[static_cast<std::size_t>(suffixes[r])]);
    }
    out[text.size()] = 0;
  });
  return lcp;
}

template NarrowArray lcpArray(std::string_view, const HeldArray<std::int32_t>&);
template NarrowArray lcpArray(std::string_view, const HeldArray<std::int64_t>&);
