// Maximal repeat pairs of one genome against the brute force of their
// definition, over the word graph and over the suffix array: hand-checked
// cases, then random genomes of several records on one and both strands.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "brute-force-pairs.h"
#include "pair-finders.h"
#include "pair-texts.h"

namespace {

using brute_force::Pair;
using namespace pair_texts;
using pair_finders::kBoth;
using pair_finders::Over;

std::vector<Pair> found(Over over, const std::vector<std::string>& records, bool both, int least) {
  return pair_finders::repeatPairs(over, records, both, least);
}

struct Case {
  const char* name;
  std::vector<std::string> records;
  bool both;
  int least;
  std::vector<Pair> pairs;
};

// A pair reads as record and start of one copy, record and start of the other, whether the other
// is inverted, and the length. Records and starts count from 0, and an inverted copy keeps its
// start on the forward strand: in gaacctcggttg, aacc starts at 1 and its reverse complement ggtt
// at 7, giving {0, 1, 0, 7, true, 4}. Results are compared as vectors, so a list of several pairs
// must stand in the order the finders return.
const Case kCases[] = {
    {"CopiesAtTheEdges", {"acgtacgt"}, false, 4, {{0, 0, 0, 4, false, 4}}},
    {"TandemRunPairsEachShiftOnce",
     {"aaaaa"},
     false,
     2,
     {{0, 0, 0, 1, false, 4}, {0, 0, 0, 2, false, 3}, {0, 0, 0, 3, false, 2}}},
    {"OverlappingCopies", {"acacaca"}, false, 3, {{0, 0, 0, 2, false, 5}, {0, 0, 0, 4, false, 3}}},
    {"NEndsACopyAndMatchesNothing", {"nacgtnacgtn"}, false, 4, {{0, 1, 0, 6, false, 4}}},
    {"NAgainstNIsNoExtension", {"gnacgtgnacgtc"}, false, 4, {{0, 2, 0, 8, false, 4}}},
    {"CopiesInTwoRecords", {"ttacgta", "cacgtag"}, false, 4, {{0, 2, 1, 1, false, 5}}},
    {"RecordEndsStopCopies", {"acgt", "acgt"}, false, 4, {{0, 0, 1, 0, false, 4}}},
    {"PalindromePairsWithItself", {"gttacgtaag"}, true, 8, {{0, 1, 0, 1, true, 8}}},
    {"InvertedCopyInAnotherRecord", {"gaaccc", "tggttt"}, true, 4, {{0, 1, 1, 1, true, 4}}},
    {"NoPairsOnOneStrandOfAnInvertedCopy", {"gaacctcggttg"}, false, 4, {}},
    {"InvertedCopyOnOneRecord", {"gaacctcggttg"}, true, 4, {{0, 1, 0, 7, true, 4}}},
    {"NothingLongEnough", {"acgtacgt"}, false, 5, {}},
    {"RecordThatIsItsOwnReverseComplement", {"acgtacgt"}, true, 5, {{0, 0, 0, 0, true, 8}}},
    {"EmptyRecords", {"", "acgacg", ""}, false, 3, {{1, 0, 1, 3, false, 3}}},
};

class RepeatPairsCase : public testing::TestWithParam<Case> {};

TEST_P(RepeatPairsCase, FindsExactlyThesePairs) {
  const Case& c = GetParam();
  // The case is held against the brute force first, so a slip in a hand-written list shows up as
  // one; EXPECT lets the finders run even then. With the same records on both sides and the flag
  // true, acgtacgt yields no uninverted pair of the whole record with itself.
  EXPECT_EQ(brute_force::pairs(c.records, c.records, true, c.both, c.least), c.pairs)
      << "the brute force disagrees with the case";
  for (const Over over : kBoth)
    EXPECT_EQ(found(over, c.records, c.both, c.least), c.pairs) << pair_finders::name(over);
}

INSTANTIATE_TEST_SUITE_P(Hand, RepeatPairsCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(RepeatPairs, RandomGenomesMatchTheBruteForce) {
  // The fixed seed draws the same numbers in each run, so the round named in a failure can be
  // repeated.
  std::mt19937 random(17);
  for (int round = 0; round < 600; ++round) {
    const std::vector<std::string> records = randomRecords(random, 3, 90);
    const bool both = round % 2;
    const int least = 1 + static_cast<int>(random() % 7);
    const std::vector<Pair> expected = brute_force::pairs(records, records, true, both, least);
    for (const Over over : kBoth)
      ASSERT_EQ(found(over, records, both, least), expected)
          << pair_finders::name(over) << ", round " << round << ", both strands " << both
          << ", least " << least << ", " << graphText(records, false);
  }
}

// A run of equal bases makes the suffix-link tree a chain as deep as the
// run is long; each shift of the run is one pair.
TEST(RepeatPairs, RunOfEqualBasesAsDeepAsItIsLong) {
  constexpr int kRun = 300000, kLeast = 20;
  const std::string run(kRun, 'a');
  for (const Over over : kBoth) {
    // The c in front puts the start of the run at 1, so shift s pairs start 1 with start 1 + s
    // over kRun - s bases. The last shift, 299980, leaves 20 bases, exactly kLeast. Both strands
    // are searched, but the inverted run is all t and adds no pair.
    const std::vector<Pair> pairs = found(over, {"c" + run + "g"}, true, kLeast);
    // The size has to be settled before the loop below, which indexes up to kRun - kLeast - 1.
    ASSERT_EQ(pairs.size(), static_cast<std::size_t>(kRun - kLeast)) << pair_finders::name(over);
    for (int shift = 1; shift <= kRun - kLeast; ++shift)
      ASSERT_EQ(pairs[static_cast<std::size_t>(shift - 1)],
                Pair(0, 1, 0, 1 + shift, false, kRun - shift));
  }
}

TEST(RepeatPairs, LayoutThatDoesNotFitTheGraphIsRefused) {
  // The text holds two records of 4 letters. The first layout gives the second record 3 letters;
  // the other has both lengths right and differs by its flag alone.
  const CDAWG graph("acgt$acgt");
  EXPECT_THROW(findRepeatPairs(graph, ReferenceLayout({4, 3}, false), 2), std::invalid_argument);
  EXPECT_THROW(findRepeatPairs(graph, ReferenceLayout({4, 4}, true), 2), std::invalid_argument);
}

}  // namespace
