/*
 * Checks how a CTextContainer maps positions of its joined text to sequences, offsets, substrings
 * and lengths. The fixture's text has twelve characters, with sequences starting at 0 and 5 and
 * the delimiter at 4. The tests ask at the edges of that text and beyond them, and of containers
 * that are empty or end in an empty sequence.
 */
#include <gtest/gtest.h>

#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "relief/text/text-container.h"

namespace {

class TwoSequences : public testing::Test {
 protected:
  TwoSequences() {
    t.addSequence("acgt", "first");
    t.addSequence("gattaca", "second");
  }
  CTextContainer t;  // acgt$gattaca
};

TEST_F(TwoSequences, PositionsMapToSequenceAndOffset) {
  struct Row {
    int pos, seq, local;
  };
  // An offset counts from its sequence's start even past the end: 40 - 5 = 35.
  const Row rows[] = {
      {0, 0, 0},   {3, 0, 3},    {4, 0, 4},   // the delimiter belongs to the sequence before it
      {5, 1, 0},   {11, 1, 6},   {12, 1, 7},  // past the end: the last sequence
      {40, 1, 35}, {-1, -1, -1}, {-1000, -1, -1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(t.which_seq(r.pos), r.seq) << r.pos;
    EXPECT_EQ(t.pos_to_local(r.pos), r.local) << r.pos;
  }
}

TEST(TextContainerQueries, EmptyContainerMapsNoPosition) {
  CTextContainer t;
  for (int pos : {0, 1, -1}) {
    EXPECT_EQ(t.which_seq(pos), -1);
    EXPECT_EQ(t.pos_to_local(pos), -1);
  }
  EXPECT_EQ(t.get_seq(0), "");
  EXPECT_EQ(t.get_seq_freq({0, 1}), 1);  // both unmapped: one answer, -1
  std::vector<int> lengths{3, 4};
  t.get_interval_lengths(lengths);
  EXPECT_TRUE(lengths.empty());
}

TEST_F(TwoSequences, ExtractsSubstringsAndSequences) {
  EXPECT_EQ(t.get_substring(5, 3), "gat");
  // Two characters remain from position 10, so the count of 5 is cut short; -1 takes all that
  // remain.
  EXPECT_EQ(t.get_substring(10, 5), "ca");
  EXPECT_EQ(t.get_substring(2, -1), "gt$gattaca");
  // 12 is the text's length and still a valid start, as in std::string::substr; 13 is not.
  EXPECT_EQ(t.get_substring(12, 1), "");
  EXPECT_THROW(t.get_substring(13, 1), std::out_of_range);
  EXPECT_THROW(t.get_substring(-1, 1), std::out_of_range);
  struct Row {
    int k;
    const char* seq;
  };
  for (const Row& r : {Row{0, "acgt"}, Row{1, "gattaca"}, Row{2, ""}, Row{-1, "acgt"}})
    EXPECT_EQ(t.get_seq(r.k), r.seq) << r.k;
}

TEST_F(TwoSequences, CountsSequencesAndLengths) {
  // 1 and 3 fall in the first sequence, 9 in the second: sequences are counted, not positions.
  EXPECT_EQ(t.get_seq_freq({1, 3, 9}), 2);
  EXPECT_EQ(t.get_seq_freq({}), 0);
  std::vector<int> lengths{9, 9, 9};
  t.get_interval_lengths(lengths);
  EXPECT_EQ(lengths, (std::vector<int>{4, 7}));
}

TEST(TextContainerQueries, EmptySequenceAtTheEndHasLengthZero) {
  CTextContainer t;
  t.addSequence("acgt", "");
  t.addSequence("", "");
  std::vector<int> lengths;
  t.get_interval_lengths(lengths);
  // The second sequence starts at 5, the very end of acgt$.
  EXPECT_EQ(lengths, (std::vector<int>{4, 0}));
  EXPECT_EQ(t.get_seq(1), "");
  EXPECT_EQ(t.which_seq(4), 0);  // acgt's delimiter
  EXPECT_EQ(t.which_seq(5), 1);
}

TEST_F(TwoSequences, DisplayPrintsTextIntervalsAndDictionary) {
  testing::internal::CaptureStdout();
  t.display();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Text: acgt$gattaca\n"
            "Intervals: 0@0   1@5   \n"
            "Dictionary: (0,$) (1,a) (2,c) (3,g) (4,t) \n");
}

}  // namespace
