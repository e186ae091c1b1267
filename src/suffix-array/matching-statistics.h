#ifndef RELIEF_SUFFIX_ARRAY_MATCHING_STATISTICS_H
#define RELIEF_SUFFIX_ARRAY_MATCHING_STATISTICS_H

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "relief/suffix-array/preceding-letters.h"

// Matching statistics of a pattern against an indexed text: for every start
// j of the pattern, the longest beginning of pattern[j..] that occurs in the
// text, found with its suffix-array interval, j from the pattern's end to
// its start.
//
// Backward search: the interval of pattern[j + 1 ..] of length m takes one
// step to that of pattern[j ..] of length m + 1. When that word does not
// occur, the shorter words pattern[j + 1 .. j + m'] with the same interval
// do not either (the letters before their copies are the same), so the
// walk goes up to the enclosing
// LCP interval, whose depth m' is the larger LCP entry at the interval's
// ends, and tries again. Every step up shortens the match and every step
// forward lengthens it by one, so a pattern of length k takes at most 2k
// steps: O(k) backward steps (two block counts each) and at most k walks up
// (each a search of the LCP minima, O(log n)).
//
// code(c) gives the code of a pattern byte in the index's letters, or -1
// for a byte that matches nothing: no match runs through it. Each start is
// told as visit(j, length, interval), its interval all() when the length
// is 0.
template <class Pos, class View, class Code, class Visit>
void matchingStatistics(const PrecedingLetters<Pos>& letters, const View& lcp,
                        std::string_view pattern, Code&& code, Visit&& visit) {
  using Interval = typename PrecedingLetters<Pos>::Interval;
  using V = std::remove_cv_t<std::remove_reference_t<decltype(lcp[0])>>;
  const Interval all = letters.all();
  Interval at = all;
  Pos length = 0;
  for (std::size_t j = pattern.size(); j-- > 0;) {
    const int c = code(static_cast<unsigned char>(pattern[j]));
    if (c < 0) {
      at = all;
      length = 0;
    } else {
      for (;;) {
        const Interval longer = letters.step(c, at);
        if (longer.size() > 0) {
          at = longer;
          ++length;
          break;
        }
        if (length == 0) break;
        const V depth = std::max(lcp[static_cast<std::size_t>(at.lo)],
                                 lcp[static_cast<std::size_t>(at.hi) + 1]);
        if (depth == 0) {
          at = all;
          length = 0;
          continue;
        }
        at.lo = static_cast<Pos>(lcp.previousBelow(static_cast<std::size_t>(at.lo), depth));
        at.hi = static_cast<Pos>(lcp.nextBelow(static_cast<std::size_t>(at.hi) + 1, depth)) - 1;
        length = static_cast<Pos>(depth);
      }
    }
    visit(j, length, at);
  }
}

#endif
