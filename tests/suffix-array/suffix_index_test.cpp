// The suffix-array index of random texts against its definition: suffixes
// sorted by comparison, common prefixes counted letter by letter, intervals
// found by binary search, for 32-bit and 64-bit positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "relief/suffix-array/matching-statistics.h"
#include "relief/suffix-array/suffix-index.h"

namespace {

// Texts with what is hard for an index: runs of one letter (deep LCP
// intervals), tandem repeats, copies, a wide alphabet or a single letter.
std::string randomText(std::mt19937& random, std::size_t length, const std::string& alphabet) {
  std::string s;
  // Gives 0 to n - 1; n is a divisor and must not be 0.
  const auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  while (s.size() < length) {
    switch (pick(4)) {
      case 0:
        s += std::string(1 + pick(40), alphabet[pick(alphabet.size())]);
        break;
      case 1: {
        std::string unit;
        // The unit has 1 to 4 letters and is laid down 2 to 7 times, so this piece adds 2 to 28
        // letters.
        for (std::size_t k = 1 + pick(4); k > 0; --k) unit += alphabet[pick(alphabet.size())];
        for (std::size_t k = 2 + pick(6); k > 0; --k) s += unit;
        break;
      }
      case 2:
        // An empty s would make pick divide by zero, so then nothing is added and the loop draws
        // again. A copy that would run past the end of s is cut short by substr.
        if (!s.empty()) s += s.substr(pick(s.size()), 1 + pick(30));
        break;
      default:
        for (std::size_t k = 1 + pick(20); k > 0; --k) s += alphabet[pick(alphabet.size())];
    }
  }
  // The last piece may overshoot. The loop ends only at or above the wanted length, so this cuts
  // and never pads with zero bytes.
  s.resize(length);
  return s;
}

std::size_t commonPrefix(std::string_view a, std::string_view b) {
  std::size_t k = 0;
  while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
  return k;
}

// The rows of the suffixes that start with `word`, by binary search over
// the sorted suffixes: [lo, hi] with hi = lo - 1 when there are none.
template <class Pos>
std::pair<Pos, Pos> rowsOf(std::string_view text, const HeldArray<Pos>& sa,
                           std::string_view word) {
  // Cutting each suffix to the word's length makes all suffixes that start with the word compare
  // equal to it, so they form one run in the sorted order. A suffix shorter than the word is kept
  // whole and sorts before any word it begins.
  const auto prefix = [&](Pos p) {
    return text.substr(static_cast<std::size_t>(p)).substr(0, word.size());
  };
  const auto lo = std::lower_bound(sa.begin(), sa.end(), word,
                                   [&](Pos p, std::string_view w) { return prefix(p) < w; });
  const auto hi = std::upper_bound(sa.begin(), sa.end(), word,
                                   [&](std::string_view w, Pos p) { return w < prefix(p); });
  // The upper bound is one past the last row, hence the - 1. In "abab" the sorted suffixes are ab,
  // abab, b, bab: the word "ab" has bounds 0 and 2 and gives [0, 1], while "aa" has bounds 0 and 0
  // and gives [0, -1].
  return {static_cast<Pos>(lo - sa.begin()), static_cast<Pos>(hi - sa.begin()) - 1};
}

template <class Pos>
class SuffixIndexTest : public testing::Test {};
using PositionTypes = testing::Types<std::int32_t, std::int64_t>;
TYPED_TEST_SUITE(SuffixIndexTest, PositionTypes);

struct Alphabet {
  const char* letters;
  std::size_t length;
};
// With the single letter "a" every random text is one run: at length 200, row r holds the suffix
// of r + 1 letters and shares r letters with the row before, up to 199.
const Alphabet kTexts[] = {{"acgt", 300},
                           {"acgtn$", 1000},
                           {"a", 200},
                           {"ab", 5000},
                           {"acgtnrykm$", 700},
                           {"a", 1},
                           {"ac", 2},
                           {"acgt", 70000},
                           // The letters' blocks full to their last entry.
                           {"acgt", 63},
                           {"acgtnrykmswbdhv$", 127}};

TYPED_TEST(SuffixIndexTest, ArraysAreTheirDefinitions) {
  using Pos = TypeParam;
  std::mt19937 random(5);
  for (const Alphabet& kind : kTexts)
    for (int round = 0; round < 3; ++round) {
      const std::string text = randomText(random, kind.length, kind.letters);
      const SuffixIndex<Pos> index(text);
      const HeldArray<Pos>& sa = index.suffixes();
      ASSERT_EQ(sa.size(), text.size());
      const std::string_view t(text);
      // Strict order between neighbours is enough to show that the whole array is sorted and that
      // no position occurs twice.
      for (std::size_t r = 1; r < sa.size(); ++r) {
        const std::string_view a = t.substr(static_cast<std::size_t>(sa[r - 1]));
        const std::string_view b = t.substr(static_cast<std::size_t>(sa[r]));
        ASSERT_LT(a, b) << "row " << r << " of " << text;
        ASSERT_EQ(index.lcp()[r], commonPrefix(a, b)) << "row " << r << " of " << text;
      }
      // Entry r belongs to rows r - 1 and r, so the first and the last entry have no pair and must
      // be 0. For "abab" the entries are 0, 2, 0, 1, 0.
      EXPECT_EQ(index.lcp()[0], 0u);
      EXPECT_EQ(index.lcp()[text.size()], 0u);
      for (std::size_t r = 0; r < sa.size(); ++r) {
        const std::size_t p = static_cast<std::size_t>(sa[r]);
        // The answer is the byte itself, not its code among the letters, and -1 for the suffix
        // that starts the text.
        ASSERT_EQ(index.letters().before(static_cast<Pos>(r)),
                  p == 0 ? -1 : static_cast<unsigned char>(text[p - 1]));
      }
    }
}

TYPED_TEST(SuffixIndexTest, EmptyText) {
  const SuffixIndex<TypeParam> index("");
  EXPECT_EQ(index.size(), 0);
  EXPECT_EQ(index.lcp().size(), 1u);
  EXPECT_EQ(index.letters().code('a'), -1);
}

TYPED_TEST(SuffixIndexTest, BackwardStepsFindEveryWordsRows) {
  using Pos = TypeParam;
  std::mt19937 random(6);
  for (const Alphabet& kind : kTexts) {
    const std::string text = randomText(random, kind.length, kind.letters);
    const SuffixIndex<Pos> index(text);
    const PrecedingLetters<Pos>& letters = index.letters();
    for (int probe = 0; probe < 200; ++probe) {
      // A word of the text, now and then with a letter changed.
      const std::size_t start = random() % text.size();
      std::string word = text.substr(start, 1 + random() % 25);
      // For the alphabet "a" the second choice is the string's closing zero byte, which the text
      // lacks, so the branch for a negative code is taken too. The drawn letter may also equal the
      // old one.
      if (probe % 3 == 0) word[random() % word.size()] = kind.letters[random() % 2];
      auto at = letters.all();
      // The word is read from its end: after the step for k, the interval must hold the rows of
      // word[k..]. In "abab" the word "ab" goes from [0, 3] to [2, 3] for "b" and then to [0, 1].
      for (std::size_t k = word.size(); k-- > 0;) {
        const int code = letters.code(static_cast<unsigned char>(word[k]));
        at = code < 0 ? typename PrecedingLetters<Pos>::Interval{0, -1} : letters.step(code, at);
        const auto expected = rowsOf<Pos>(text, index.suffixes(), std::string_view(word).substr(k));
        // Once word[k..] does not occur, no longer word ending in it can, so the probe stops. Only
        // emptiness is checked, because an empty interval need not have the same lo as the binary
        // search.
        if (expected.second < expected.first) {
          ASSERT_LE(at.size(), 0) << word.substr(k);
          break;
        }
        ASSERT_EQ(at.lo, expected.first) << word.substr(k) << " in " << text;
        ASSERT_EQ(at.hi, expected.second) << word.substr(k) << " in " << text;
      }
    }
  }
}

TYPED_TEST(SuffixIndexTest, NearestSmallerEntries) {
  using Pos = TypeParam;
  std::mt19937 random(7);
  for (const Alphabet& kind : kTexts) {
    const std::string text = randomText(random, kind.length, kind.letters);
    const SuffixIndex<Pos> index(text);
    const NarrowArray& lcp = index.lcp();
    index.withLcp([&](const auto& view) {
      using V = std::remove_cv_t<std::remove_reference_t<decltype(view[0])>>;
      for (int probe = 0; probe < 2000; ++probe) {
        const std::size_t from = random() % lcp.size();
        const V bound = static_cast<V>(random() % 12);
        // Both searches count the entry at `from` itself, and both give lcp.size() when nothing is
        // below the bound, as with bound 0. For the entries 0, 2, 0, 1, 0, from 1 and bound 2,
        // next is 2 and previous is 0.
        std::size_t next = from;
        while (next < lcp.size() && lcp[next] >= bound) ++next;
        std::size_t previous = from + 1;
        while (previous > 0 && lcp[previous - 1] >= bound) --previous;
        previous = previous == 0 ? lcp.size() : previous - 1;
        // The plus sign promotes the bound, so that a one-byte V is printed as a number and not as
        // a character.
        ASSERT_EQ(view.nextBelow(from, bound), next) << from << " " << +bound;
        ASSERT_EQ(view.previousBelow(from, bound), previous) << from << " " << +bound;
      }
    });
  }
}

TYPED_TEST(SuffixIndexTest, MatchingStatistics) {
  using Pos = TypeParam;
  std::mt19937 random(8);
  for (const Alphabet& kind : kTexts) {
    const std::string text =
        randomText(random, std::min<std::size_t>(kind.length, 3000), kind.letters);
    const SuffixIndex<Pos> index(text);
    // Pieces of the text and random letters, and a letter that matches
    // nothing ('x', also when the text holds it).
    std::string pattern;
    while (pattern.size() < 400) {
      if (random() % 3)
        pattern += text.substr(random() % text.size(), 1 + random() % 40);
      else
        pattern += "acgtx"[random() % 5];
    }
    const auto code = [&](unsigned char c) { return c == 'x' ? -1 : index.letters().code(c); };
    {
      // No length can be -1, so a start that is never reported fails the comparison below.
      std::vector<Pos> lengths(pattern.size(), -1);
      index.withLcp([&](const auto& view) {
        matchingStatistics(
            index.letters(), view, pattern, code, [&](std::size_t j, Pos length, auto at) {
              lengths[j] = length;
              // A length of 0 has no matched word whose rows could be compared; it is still stored
              // first for the check below.
              if (length == 0) return;
              ASSERT_EQ(std::make_pair(at.lo, at.hi),
                        rowsOf<Pos>(
                            text, index.suffixes(),
                            std::string_view(pattern).substr(j, static_cast<std::size_t>(length))));
            });
      });
      for (std::size_t j = 0; j < pattern.size(); ++j) {
        // The longest beginning of pattern[j..] without x that occurs.
        Pos expected = 0;
        // The word grows by one letter until it meets an x or no longer occurs; beyond that no
        // longer word can occur either. With text "abab" and pattern "abb", start 0 gives 2,
        // because "ab" occurs and "abb" does not, and starts 1 and 2 give 1.
        for (std::size_t l = 1; j + l <= pattern.size() && pattern[j + l - 1] != 'x'; ++l) {
          const auto rows =
              rowsOf<Pos>(text, index.suffixes(), std::string_view(pattern).substr(j, l));
          if (rows.second < rows.first) break;
          expected = static_cast<Pos>(l);
        }
        ASSERT_EQ(lengths[j], expected) << "start " << j;
      }
    }
  }
}

}  // namespace
