#ifndef RELIEF_TESTS_SUPPORT_WINDOW_SCAN_H
#define RELIEF_TESTS_SUPPORT_WINDOW_SCAN_H

// The independent computation the approximate searches on real genomes are
// checked against: every window of a text of A, C, G and T compared with
// every probe, in two-bit codes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace window_scan {

// A, C, G, T as 0 .. 3; 4 for anything else.
inline std::uint64_t baseCode(char c) {
  switch (c) {
    case 'A':
      return 0;
    case 'C':
      return 1;
    case 'G':
      return 2;
    case 'T':
      return 3;
  }
  return 4;
}

struct Probe {
  std::string bases;   // at most 32, of A, C, G and T
  std::uint64_t code;  // two bits a base, the last base lowest
  std::uint64_t mask;
};

inline Probe probe(const std::string& bases) {
  Probe p{bases, 0,
          bases.size() >= 32 ? ~std::uint64_t{0} : (std::uint64_t{1} << (2 * bases.size())) - 1};
  for (char c : bases) p.code = p.code << 2 | baseCode(c);
  return p;
}

// Calls found(j, end, d) for every window of `text` ending at `end` that
// probe j matches with d <= kMost substitutions. The codes sit in plain
// arrays and the test for at most kMost set pairs needs no branch, so the
// loop over the probes vectorises; only a window some probe is close to is
// looked at again.
template <int kMost, class Found>
void scan(const std::string& text, const std::vector<Probe>& probes, Found found) {
  constexpr std::uint64_t kLowBits = 0x5555555555555555;
  const std::size_t count = probes.size();
  std::vector<std::uint64_t> codes(count), masks(count);
  for (std::size_t j = 0; j < count; ++j) {
    codes[j] = probes[j].code;
    masks[j] = probes[j].mask;
  }
  const std::uint64_t* const code = codes.data();
  const std::uint64_t* const mask = masks.data();
  auto differing = [](std::uint64_t window, std::uint64_t code, std::uint64_t mask) {
    const std::uint64_t differ = (window ^ code) & mask;
    return (differ | differ >> 1) & kLowBits;  // a bit a differing base
  };
  auto beyondMost = [&](std::uint64_t window, std::uint64_t code, std::uint64_t mask) {
    std::uint64_t differ = differing(window, code, mask);
    for (int k = 0; k < kMost; ++k) differ &= differ - 1;
    return differ;  // zero when at most kMost bases differ
  };
  std::uint64_t window = 0;
  for (std::size_t end = 0; end < text.size(); ++end) {
    window = window << 2 | baseCode(text[end]);
    std::uint64_t any = 0;  // top bit set once some probe is close
    for (std::size_t j = 0; j < count; ++j) {
      const std::uint64_t rest = beyondMost(window, code[j], mask[j]);
      any |= (rest - 1) & ~rest;
    }
    if (!(any >> 63)) continue;
    for (std::size_t j = 0; j < count; ++j) {
      if (beyondMost(window, code[j], mask[j]) || end + 1 < probes[j].bases.size()) continue;
      found(j, end, __builtin_popcountll(differing(window, code[j], mask[j])));
    }
  }
}

}  // namespace window_scan

#endif
