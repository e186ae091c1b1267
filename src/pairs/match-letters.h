#ifndef RELIEF_PAIRS_MATCH_LETTERS_H
#define RELIEF_PAIRS_MATCH_LETTERS_H

#include <array>
#include <cstddef>
#include <vector>

// The letters that two copies of a word may share: the bases a, c, g and t
// as relief reads them (lowercased). Every other character (n, the other
// IUPAC codes, the delimiter between records) matches nothing, not even
// itself: no copy holds one, and a copy that borders one cannot be extended
// past it.
namespace match_letters {

// 0 to 3 for a, c, g, t; kUnique for every other character.
constexpr int kUnique = 4;
constexpr int kClasses = 5;

inline const std::array<unsigned char, 256> kClassOf = [] {
  std::array<unsigned char, 256> table{};
  table.fill(kUnique);
  table['a'] = 0;
  table['c'] = 1;
  table['g'] = 2;
  table['t'] = 3;
  return table;
}();

inline int classOf(char c) { return kClassOf[static_cast<unsigned char>(c)]; }

// Whether two copies followed (or preceded) by characters of classes a and
// b stop there: the characters differ, or they match nothing.
inline bool stop(int a, int b) { return a != b || a == kUnique; }

}  // namespace match_letters

// The runs of characters of a text that match nothing, for the length of
// the longest matchable stretch that ends at a position.
class UnmatchableRuns {
 public:
  template <class CharAt>
  UnmatchableRuns(int length, CharAt&& at) : length(length) {
    for (int k = 0; k < length; ++k) {
      if (match_letters::classOf(at(k)) != match_letters::kUnique) continue;
      if (!ends.empty() && ends.back() == k) {
        ++ends.back();
      } else {
        starts.push_back(k);
        ends.push_back(k + 1);
      }
    }
  }

  // The number of matchable characters that end at position `end` without
  // a break: 0 when the character at `end` matches nothing.
  int matchableEndingAt(int end) const;
  // The number that start at position `start` without a break: 0 when the
  // character at `start` matches nothing.
  int matchableStartingAt(int start) const;

  UnmatchableRuns() = default;

  template <class Self, class Archive>
  static void fields(Self& self, Archive& archive) {
    archive(self.length, self.starts, self.ends);
  }

  std::size_t size_in_bytes() const { return (starts.capacity() + ends.capacity()) * sizeof(int); }

 private:
  int length = 0;
  std::vector<int> starts;
  std::vector<int> ends;  // one past each run
};

#endif
