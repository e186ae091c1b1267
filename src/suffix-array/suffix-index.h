#ifndef RELIEF_SUFFIX_ARRAY_SUFFIX_INDEX_H
#define RELIEF_SUFFIX_ARRAY_SUFFIX_INDEX_H

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

#include "relief/suffix-array/lcp-array.h"
#include "relief/suffix-array/lcp-minima.h"
#include "relief/suffix-array/narrow-array.h"
#include "relief/suffix-array/preceding-letters.h"
#include "relief/suffix-array/suffix-sort.h"

// A text's suffix array with its LCP array, the letters before the suffixes
// and the LCP minima: the suffix tree of the text without its nodes (an LCP
// interval is a node, its lcp value the node's depth). The text itself is
// not kept. Pos is the type of text positions, std::int32_t for a text of
// up to 2^31 - 1 characters and std::int64_t beyond.
//
// Built in O(n) steps apart from the suffix sort (O(n log n) at worst,
// near-linear on genomes). Held: n Pos for the suffix array, n + 1 in the
// narrowest width for the LCP array with 1/63 of that for its minima, and
// about 1.4 n bytes for the letters (left out when `with_letters` is
// false). Building it needs the text and n Pos more for the LCP array's
// construction. A run that needs no more than what it has read of an
// array may release it.
template <class Pos>
class SuffixIndex {
 public:
  SuffixIndex() = default;
  explicit SuffixIndex(std::string_view text, bool with_letters = true)
      : length(static_cast<Pos>(text.size())),
        sa(sortSuffixes<Pos>(text)),
        lcp_values(lcpArray(text, sa)),
        preceding(with_letters ? PrecedingLetters<Pos>(text, sa) : PrecedingLetters<Pos>()),
        minima(lcp_values) {}

  // The text's length.
  Pos size() const { return length; }
  // The start of the suffix of each row.
  const HeldArray<Pos>& suffixes() const { return sa; }
  const NarrowArray& lcp() const { return lcp_values; }
  const PrecedingLetters<Pos>& letters() const { return preceding; }

  // f(view), view the LcpView of the LCP array in its own width.
  template <class F>
  decltype(auto) withLcp(F&& f) const {
    return lcp_values.visit([&](const auto* p) -> decltype(auto) {
      using V = std::remove_cv_t<std::remove_pointer_t<decltype(p)>>;
      return f(LcpView<V>(p, lcp_values.size(), minima));
    });
  }

  void releaseSuffixes() { sa = HeldArray<Pos>(); }
  void releaseLcp() {
    lcp_values = NarrowArray();
    minima = LcpMinima();
  }

  // The members, for a saved index (index-archive.h).
  template <class Self, class Archive>
  static void fields(Self& self, Archive& archive) {
    archive(self.length, self.sa, self.lcp_values, self.preceding, self.minima);
  }

  std::size_t size_in_bytes() const {
    return sizeof *this + sa.size_in_bytes() + lcp_values.size_in_bytes() +
           preceding.size_in_bytes() + minima.size_in_bytes();
  }

 private:
  Pos length = 0;
  HeldArray<Pos> sa;
  NarrowArray lcp_values;
  PrecedingLetters<Pos> preceding;
  LcpMinima minima;
};

#endif
