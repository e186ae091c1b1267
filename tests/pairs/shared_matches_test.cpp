// Maximal exact matches between two genomes against the brute force of
// their definition, over the word graph and over the suffix array of the
// reference: hand-checked cases, then random targets against random
// references (related and unrelated, several records each) on one and both
// strands.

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

std::vector<Pair> found(Over over, const std::vector<std::string>& targets,
                        const std::vector<std::string>& references, bool both, int least) {
  return pair_finders::sharedMatches(over, targets, references, both, least);
}

struct Case {
  const char* name;
  std::vector<std::string> targets;
  std::vector<std::string> references;
  bool both;
  int least;
  std::vector<Pair> pairs;
};

const Case kCases[] = {
    {"OneMatch", {"gacgtc"}, {"tacgtt"}, false, 4, {{0, 1, 0, 1, false, 4}}},
    {"InvertedMatch", {"aacc"}, {"ggtt"}, true, 4, {{0, 0, 0, 0, true, 4}}},
    {"NoInvertedMatchOnOneStrand", {"aacc"}, {"ggtt"}, false, 1, {}},
    {"NInTheTargetEndsAMatch",
     {"acgtnacgt"},
     {"acgt"},
     false,
     4,
     {{0, 0, 0, 0, false, 4}, {0, 5, 0, 0, false, 4}}},
    {"NMatchesNoN", {"gnacgt"}, {"gnacgt"}, false, 4, {{0, 2, 0, 2, false, 4}}},
    {"EveryCopyInTheReference",
     {"cacgtc"},
     {"acgtaacgtg"},
     false,
     4,
     {{0, 1, 0, 0, false, 4}, {0, 1, 0, 5, false, 4}}},
    {"OnlyTheReferenceCopyThatStops",
     {"acgta"},
     {"acgtaacgtg"},
     false,
     4,
     {{0, 0, 0, 0, false, 5}, {0, 0, 0, 5, false, 4}}},
    {"RecordsOnBothSides", {"ttt", "gcatg"}, {"aaa", "ccatgc"}, false, 3, {{1, 1, 1, 1, false, 4}}},
    {"IdenticalGenomesMatchWhole", {"acgtt"}, {"acgtt"}, false, 5, {{0, 0, 0, 0, false, 5}}},
    {"EmptyTarget", {""}, {"acgt"}, true, 1, {}},
};

class SharedMatchesCase : public testing::TestWithParam<Case> {};

TEST_P(SharedMatchesCase, FindsExactlyTheseMatches) {
  const Case& c = GetParam();
  EXPECT_EQ(brute_force::pairs(c.targets, c.references, false, c.both, c.least), c.pairs)
      << "the brute force disagrees with the case";
  for (const Over over : kBoth)
    EXPECT_EQ(found(over, c.targets, c.references, c.both, c.least), c.pairs)
        << pair_finders::name(over);
}

INSTANTIATE_TEST_SUITE_P(Hand, SharedMatchesCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// A relative of the target: its records with changed bases, cut, some of
// them turned to the other strand.
std::vector<std::string> relative(std::mt19937& random, const std::vector<std::string>& records) {
  std::vector<std::string> out;
  for (std::string r : records) {
    for (std::size_t k = random() % 4; k > 0 && !r.empty(); --k)
      r[random() % r.size()] = "acgtn"[random() % 5];
    if (random() % 3 == 0) r = reverseComplement(r);
    if (random() % 2 && r.size() > 4) r = r.substr(random() % (r.size() / 2));
    out.push_back(r);
  }
  return out;
}

TEST(SharedMatches, RandomGenomesMatchTheBruteForce) {
  std::mt19937 random(23);
  for (int round = 0; round < 600; ++round) {
    const std::vector<std::string> targets = randomRecords(random, 2, 80);
    const std::vector<std::string> references =
        round % 3 ? relative(random, targets) : randomRecords(random, 3, 80);
    const bool both = round % 2;
    const int least = 1 + static_cast<int>(random() % 7);
    const std::vector<Pair> expected = brute_force::pairs(targets, references, false, both, least);
    for (const Over over : kBoth)
      ASSERT_EQ(found(over, targets, references, both, least), expected)
          << pair_finders::name(over) << ", round " << round << ", both strands " << both
          << ", least " << least << ", target " << graphText(targets, false) << ", reference "
          << graphText(references, false);
  }
}

// Two runs of equal bases: the reference's suffix-link tree is a chain as
// deep as its run, and every target position ends a match down that chain.
// A match is maximal when it starts where one of the runs starts.
TEST(SharedMatches, RunsOfEqualBasesAsDeepAsTheyAreLong) {
  constexpr int kTarget = 200000, kReference = 250000, kLeast = 20;
  std::vector<Pair> expected;
  for (int j = 1; j <= kReference - kLeast + 1; ++j)
    expected.emplace_back(0, 0, 0, j, false, std::min(kTarget, kReference - j + 1));
  for (int i = 1; i <= kTarget - kLeast; ++i) expected.emplace_back(0, i, 0, 1, false, kTarget - i);
  std::sort(expected.begin(), expected.end());
  for (const Over over : kBoth)
    EXPECT_EQ(found(over, {std::string(kTarget, 'a')}, {"c" + std::string(kReference, 'a')}, true,
                    kLeast),
              expected)
        << pair_finders::name(over);
}

}  // namespace
