#ifndef RELIEF_TESTS_SUPPORT_BRUTE_FORCE_PAIRS_H
#define RELIEF_TESTS_SUPPORT_BRUTE_FORCE_PAIRS_H

// Maximal exact pairs straight from their definition, for small texts: every
// two starting places whose copies cannot be extended to the left, extended
// to the right as far as they stay equal. Only a, c, g and t match; any other
// character, and the end of a record, stops a copy.

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace brute_force {

// record1, start1, record2, start2, inverted, length
using Pair = std::tuple<int, int, int, int, bool, int>;

inline bool isBase(char c) { return c == 'a' || c == 'c' || c == 'g' || c == 't'; }

inline char charAt(const std::string& s, int k) {
  return k >= 0 && k < static_cast<int>(s.size()) ? s[static_cast<std::size_t>(k)] : '\0';
}

inline bool stops(char x, char y) { return x != y || !isBase(x); }

inline int extension(const std::string& a, int i, const std::string& b, int j) {
  int length = 0;
  while (isBase(charAt(a, i + length)) && charAt(a, i + length) == charAt(b, j + length)) ++length;
  return length;
}

inline std::string otherStrand(const std::string& s) {
  std::string out(s.rbegin(), s.rend());
  for (char& c : out) {
    const std::string from = "acgt", to = "tgca";
    const std::size_t k = from.find(c);
    if (k != std::string::npos) c = to[k];
  }
  return out;
}

// Copies in `as` and `bs` (records), and with `inverted` in the other strand
// of the `bs`. With `self`, as and bs are one set of records: a pair is two
// different places, the one that starts first first.
inline std::vector<Pair> pairs(const std::vector<std::string>& as,
                               const std::vector<std::string>& bs, bool self, bool inverted,
                               int least) {
  std::set<Pair> found;
  for (int ra = 0; ra < static_cast<int>(as.size()); ++ra) {
    const std::string& a = as[static_cast<std::size_t>(ra)];
    for (int rb = 0; rb < static_cast<int>(bs.size()); ++rb) {
      const std::string& b = bs[static_cast<std::size_t>(rb)];
      const std::string rc = otherStrand(b);
      const int nb = static_cast<int>(b.size());
      for (int i = 0; i < static_cast<int>(a.size()); ++i)
        for (int j = 0; j < nb; ++j) {
          if (!(self && std::tie(rb, j) <= std::tie(ra, i)) &&
              stops(charAt(a, i - 1), charAt(b, j - 1))) {
            const int length = extension(a, i, b, j);
            if (length >= least) found.insert({ra, i, rb, j, false, length});
          }
          if (inverted && stops(charAt(a, i - 1), charAt(rc, j - 1))) {
            const int length = extension(a, i, rc, j);
            if (length < least) continue;
            std::pair<int, int> x{ra, i}, y{rb, nb - j - length};
            if (self && y < x) std::swap(x, y);
            found.insert({x.first, x.second, y.first, y.second, true, length});
          }
        }
    }
  }
  return {found.begin(), found.end()};
}

}  // namespace brute_force

#endif
