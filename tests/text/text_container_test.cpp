/*
 * Checks how a CTextContainer builds its text and its alphabet. Sequences added are joined with
 * the delimiter, and a character gets the next free code when it is first seen, with code 0 held
 * by the delimiter. Most expectations go through a snapshot of the text, the alphabet and the
 * sequence count, which is also how a cleared container is compared with a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "relief/text/text-container.h"

namespace {

// Everything a container answers about its alphabet and text.
struct Snapshot {
  std::string text;
  std::vector<char> dictionary;
  int num_seqs;
  bool operator==(const Snapshot& o) const {
    return text == o.text && dictionary == o.dictionary && num_seqs == o.num_seqs;
  }
};

// Reads through the public accessors only, so two containers are equal when they answer alike,
// whatever they store.
Snapshot snapshot(const CTextContainer& t) {
  Snapshot s{std::string(), {}, t.get_num_seqs()};
  for (std::size_t i = 0; i < t.length_raw(); ++i) s.text += t.get_character(static_cast<int>(i));
  for (int i = 0; i < t.get_dict_size(); ++i) s.dictionary.push_back(t.i2c(i));
  return s;
}

TEST(TextContainer, NewContainerHoldsOnlyTheDelimiter) {
  const CTextContainer t;
  EXPECT_EQ(t.get_dict_size(), 1);
  EXPECT_EQ(t.i2c(0), '$');
  EXPECT_EQ(t.c2i('$'), 0);
  EXPECT_EQ(t.length_raw(), 0u);
  EXPECT_EQ(t.get_num_seqs(), 0);
  EXPECT_EQ(char_delim(), '$');
  EXPECT_STREQ(str_delim(), "$");
}

struct AddCase {
  const char* name;
  std::vector<std::string> sequences;
  std::string text;
  std::string dictionary;
  int num_seqs;  // interval entries: empty sequences at one start share one
};

class AddSequence : public testing::TestWithParam<AddCase> {};

TEST_P(AddSequence, JoinsWithDelimiterAndNumbersCharactersByFirstOccurrence) {
  CTextContainer t;
  for (const std::string& s : GetParam().sequences) t.addSequence(s, "");
  const Snapshot s = snapshot(t);
  EXPECT_EQ(s.text, GetParam().text);
  EXPECT_EQ(std::string(s.dictionary.begin(), s.dictionary.end()), GetParam().dictionary);
  EXPECT_EQ(s.num_seqs, GetParam().num_seqs);
  for (int i = 0; i < t.get_dict_size(); ++i) EXPECT_EQ(t.c2i(t.i2c(i)), i);
}

// A delimiter goes in only when the text already holds something: "" then "ab" leaves "ab" with
// both starts at 0, while "acgt" then "" leaves "acgt$" with starts 0 and 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddSequence,
    testing::Values(AddCase{"TwoSequences", {"acgt", "gattaca"}, "acgt$gattaca", "$acgt", 2},
                    AddCase{"CaseSensitive", {"ACgt"}, "ACgt", "$ACgt", 1},
                    AddCase{"DelimiterInsideIsKept", {"ac$gt"}, "ac$gt", "$acgt", 1},
                    AddCase{"EmptySecondSequence", {"acgt", ""}, "acgt$", "$acgt", 2},
                    AddCase{"EmptyFirstSequence", {"", "ab"}, "ab", "$ab", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextContainer, LookupsOutsideTheAlphabetAnswerSentinels) {
  CTextContainer t;
  t.addSequence("ACgt", "");
  EXPECT_EQ(t.c2i('a'), -1);
  // Where char is signed this one is negative, so it must not index a table as it is.
  EXPECT_EQ(t.c2i('\xff'), -1);
  EXPECT_EQ(t.i2c(-1), '\0');
  EXPECT_EQ(t.i2c(t.get_dict_size()), '\0');
}

TEST(TextContainer, ClearGivesANewContainer) {
  CTextContainer used;
  used.addSequence("acgt", "first");
  used.addSequence("XYZ", "second");
  used.clear();
  EXPECT_EQ(snapshot(used), snapshot(CTextContainer()));
  EXPECT_EQ(used.c2i('a'), -1);
  used.addSequence("tg", "");
  // 't' had code 4 before clear; 1 shows that the numbering starts afresh.
  EXPECT_EQ(used.c2i('t'), 1);
}

TEST(TextContainer, ExpandDictionarySkipsKnownCharacters) {
  CTextContainer t;
  // Only a, b and c are new and take 1, 2 and 3; the second 'a' and the '$' add nothing.
  t.expandDictionary("abca$");
  EXPECT_EQ(t.get_dict_size(), 4);
  EXPECT_EQ(t.c2i('c'), 3);
  EXPECT_EQ(t.length_raw(), 0u);
}

}  // namespace
