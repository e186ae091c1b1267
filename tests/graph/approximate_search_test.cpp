/*
 * Checks approximate substring search, where a budget k limits substitutions and a negative k
 * lifts the limit, on the full and the trimmed graph. Fixed cases over two short sequences pin
 * down exact answers and their order. Next, frontier items are built by hand to test the layer
 * findQuery returns: stepping along edges, pruning at a shared vertex, storage of mismatch indexes
 * and memory totals. Finally, random sequences are compared with a brute-force scan of every
 * window. findString adds to the container it is given, so comparisons of a whole answer start
 * from an empty one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "relief/graph/dawg.h"

namespace {

using Heavy = HeavyDAWGVertex<char>;
using Hits = std::vector<std::pair<int, int>>;

// The two sequences ACGT and GGA: positions 0-3, the delimiter at 4, 5-7.
const std::vector<std::string> kTwoSequences = {"ACGT", "GGA"};

// `ends` holds last positions of matches in the joined text ACGT$GGA, while `hits` names the same
// matches as (sequence, offset in that sequence). Both must describe the same places: end 6 is the
// second G of GGA, so it appears as {1, 1}.
struct QueryCase {
  const char* query;
  int k;
  std::set<int> ends;
  Hits hits;  // in the vector form's order: by vertex creation, then list order
};

// Worked case: "TG" with k=1 accepts CG (ends at 2) and GG (ends at 6), each differing in the
// first letter. GT and GA end in the wrong letter as well, so they need two substitutions and stay
// out.
const QueryCase kQueries[] = {
    {"CG", 0, {2}, {{0, 2}}},
    {"GA", 0, {7}, {{1, 2}}},
    {"TG", 0, {}, {}},
    // T followed by the delimiter also differs from TA in one place, but no
    // path takes a delimiter edge.
    {"TA", 1, {7}, {{1, 2}}},
    {"TG", 1, {2, 6}, {{0, 2}, {1, 1}}},
    {"AA", 2, {1, 2, 3, 6, 7}, {{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}}},
    {"GG", -1, {1, 2, 3, 6, 7}, {{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}}},
    {"CN", 1, {2}, {{0, 2}}},  // N is in no sequence: a mismatch everywhere
    {"CN", 0, {}, {}},
    {"T$", 2, {}, {}},
    {"$", -1, {}, {}},
    {"ACGTG", 5, {}, {}},  // longer than any delimiter-free word
    // The empty query: every position stored, the delimiter's included, in
    // the root's suffix-tree pre-order.
    {"",
     0,
     {0, 1, 2, 3, 4, 5, 6, 7},
     {{0, 4}, {0, 3}, {1, 1}, {1, 0}, {0, 2}, {0, 1}, {0, 0}, {1, 2}}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// QueryCase; without it a failing case would be printed as raw bytes.
void PrintTo(const QueryCase& c, std::ostream* os) { *os << '"' << c.query << "\" k=" << c.k; }

class TwoSequenceQueries : public testing::TestWithParam<QueryCase> {};

TEST_P(TwoSequenceQueries, FindStringAnswersInAllThreeForms) {
  const QueryCase& c = GetParam();
  CDAWG g(kTwoSequences);
  std::set<int> ends;
  g.findString(c.query, c.k, ends);
  EXPECT_EQ(ends, c.ends);
  Hits hits;
  g.findString(c.query, c.k, hits);
  EXPECT_EQ(hits, c.hits);
  std::vector<int> vector_ends;
  g.findString(c.query, c.k, vector_ends);
  ASSERT_EQ(vector_ends.size(), c.hits.size());
  // The two vector forms must agree index by index, not just as sets. GGA starts at text position
  // 5, so the hit {1, 2} has to stand beside end 5 + 2 = 7.
  for (std::size_t i = 0; i < vector_ends.size(); ++i)
    EXPECT_EQ(vector_ends[i], (c.hits[i].first == 0 ? 0 : 5) + c.hits[i].second);
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoSequenceQueries, testing::ValuesIn(kQueries),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, so $ is spelled out, the empty query gets a word of its own
                           // and a negative k avoids the minus sign. "T$" with k=2 becomes
                           // TDelim_K2.
                           std::string name = info.param.query[0] ? "" : "Empty";
                           for (const char* c = info.param.query; *c; ++c)
                             name += *c == '$' ? "Delim" : std::string(1, *c);
                           const int k = info.param.k;
                           return name + (k < 0 ? "_AnyK" : "_K" + std::to_string(k));
                         });

// Up to its trim, a trimmed graph holds the same words.
TEST(FindString, TrimmedGraphFindsTheSameEndsUpToItsTrim) {
  CTrimmedDAWG g(kTwoSequences, 3);
  for (const QueryCase& c : kQueries) {
    // Words longer than the trim are outside what this graph promises to hold, which leaves out
    // the five-letter query.
    if (std::string(c.query).size() > 3) continue;
    std::set<int> ends;
    g.findString(c.query, c.k, ends);
    EXPECT_EQ(ends, c.ends) << c.query << " k=" << c.k;
  }
}

TEST(FindString, AddsToWhatTheContainersHold) {
  CDAWG g(kTwoSequences);
  std::set<int> ends{99};
  std::vector<int> vector_ends{99};
  Hits hits{{9, 9}};
  // Calling twice tells the containers apart: the set absorbs the repeated ends 2 and 6, while the
  // vectors get them appended again behind the 99 or {9, 9} already there.
  for (int call = 0; call < 2; ++call) {
    g.findString("TG", 1, ends);
    g.findString("TG", 1, vector_ends);
    g.findString("TG", 1, hits);
  }
  EXPECT_EQ(ends, (std::set<int>{2, 6, 99}));
  EXPECT_EQ(vector_ends, (std::vector<int>{99, 2, 6, 2, 6}));
  EXPECT_EQ(hits, (Hits{{9, 9}, {0, 2}, {1, 1}, {0, 2}, {1, 1}}));
  // A query without a match must leave the container as it was, not clear it.
  g.findString("TT", 0, ends);
  EXPECT_EQ(ends.size(), 3u);
}

// With k=2 every two-letter word free of the delimiter is reached, so the list shows the indexes
// for each. Against AT, the word AC differs at index 1 only, GT at index 0 only, and GA at both.
TEST(FindQuery, ItemsRecordWhereThePathDiffers) {
  const CDAWG g(kTwoSequences);
  const CFLIS<Heavy> f = findQuery("AT", &g, 2);
  std::vector<std::pair<int, std::vector<int>>> seen;  // (nch, mismatch indices) in order
  for (int i = 0; i < f.get_num_FLIs(); ++i) {
    const CFLI<Heavy>& item = f.item(i);
    seen.emplace_back(item.get_nch(),
                      std::vector<int>(item.get_mm_pos().begin(), item.get_mm_pos().end()));
    EXPECT_EQ(item.get_nMM(), item.get_mm_pos().size());
  }
  // AC, CG, GT, GG, GA: by vertex creation order.
  const std::vector<std::pair<int, std::vector<int>>> expected = {
      {2, {1}}, {2, {0, 1}}, {2, {0}}, {2, {0, 1}}, {2, {0, 1}}};
  EXPECT_EQ(seen, expected);
}

// On the graph of an empty text the empty query still yields one item, the root itself, while any
// letter yields none: a budget of 3 allows a different edge, but there is no edge to take.
TEST(FindQuery, ReadsTheGraphThroughItsRootOnly) {
  const CDAWG empty("");
  EXPECT_EQ(findQuery("", &empty, 0).get_num_FLIs(), 1);
  EXPECT_EQ(findQuery("a", &empty, 3).get_num_FLIs(), 0);
}

// Frontier items at chosen places of the DAWG of "ab", whose vertex of "ab"
// and "b" is reached in one step and in two.
class FrontierItems : public testing::Test {
 protected:
  using Item = CFLI<Heavy>;
  // Walks `path` from the root and flags the first `mismatches` steps as differing, whatever
  // letters they follow. at("ab", 1) therefore has nch 2 and the single mismatch index 0. A letter
  // with no edge leaves the item with a null vertex.
  Item at(const std::string& path, int mismatches) const {
    Item item(g.getRoot());
    for (std::size_t i = 0; i < path.size(); ++i)
      item = Item(item, path[i], static_cast<int>(i) < mismatches);
    return item;
  }
  CDAWG g{"ab"};
};

TEST_F(FrontierItems, SteppingRecordsTheQueryIndexOfEachMismatch) {
  const Item item = at("ab", 2);
  EXPECT_EQ(item.get_vptr(), g.getRoot()->getEdge('b'));
  EXPECT_EQ(item.get_nch(), 2);
  EXPECT_EQ(std::vector<int>(item.get_mm_pos().begin(), item.get_mm_pos().end()),
            (std::vector<int>{0, 1}));
  EXPECT_EQ(Item(item).get_mm_pos(), item.get_mm_pos());
  EXPECT_EQ(Item(at("b", 0), 'a', false).get_vptr(), nullptr);  // no such edge
}

// Without pruning, equal items are both kept, so two remain of four. The other two have no vertex,
// one from the start and one after a step along a missing edge, and are refused even here.
TEST_F(FrontierItems, AddingWithoutPruningKeepsEveryItemWithAVertex) {
  CFLIS<Heavy> set;
  set.addFLI(at("b", 0), false);
  set.addFLI(at("b", 0), false);
  set.addFLI(Item(nullptr), false);
  set.addFLI(Item(at("b", 0), 'a', false), false);  // a dead item
  EXPECT_EQ(set.get_num_FLIs(), 2);
}

// One item beats another at the same vertex when its nch is no smaller and its nMM no larger. (2,
// 1) beats (2, 2) and (1, 1), but neither it nor (1, 0) beats the other, since one is longer and
// the other has fewer mismatches.
struct PruneCase {
  const char* name;
  std::vector<std::pair<const char*, int>> stored;  // (path, mismatches), in order
  std::pair<const char*, int> added;
  std::vector<std::pair<int, int>> left;  // (nch, nMM) at the vertex, in order
};

void PrintTo(const PruneCase& c, std::ostream* os) { *os << c.name; }

class Pruning : public FrontierItems, public testing::WithParamInterface<PruneCase> {};

TEST_P(Pruning, KeepsOnlyItemsNoOtherAtTheirVertexDominates) {
  const PruneCase& c = GetParam();
  CFLIS<Heavy> set;
  set.addFLI(at("a", 1), true);  // another vertex: never touched
  // Stored items go in unpruned, so a case can start from a set that already holds a beaten item.
  // Only the last addition prunes, and it compares the new item with the stored ones, not those
  // with each other: in the final case (2, 0) rejects (2, 1), and (2, 2) stays.
  for (const auto& [path, mismatches] : c.stored) set.addFLI(at(path, mismatches), false);
  set.addFLI(at(c.added.first, c.added.second), true);
  std::vector<std::pair<int, int>> left;
  Heavy* ab = g.getRoot()->getEdge('b');
  for (int i = 0; i < set.get_num_FLIs(); ++i)
    if (set.item(i).get_vptr() == ab)
      left.emplace_back(set.item(i).get_nch(), set.item(i).get_nMM());
  EXPECT_EQ(left, c.left);
  // The extra one is the item at the vertex of "a". With nch 1 and nMM 1 it would lose to most
  // added items if pruning ignored the vertex.
  EXPECT_EQ(set.get_num_FLIs(), static_cast<int>(c.left.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pruning,
    testing::Values(
        PruneCase{"StoredEqualWins", {{"b", 0}}, {"b", 0}, {{1, 0}}},
        PruneCase{"FewerMismatchesReplace", {{"b", 1}}, {"b", 0}, {{1, 0}}},
        PruneCase{"LongerReplaces", {{"b", 0}}, {"ab", 0}, {{2, 0}}},
        PruneCase{"DominatedIsDropped", {{"ab", 0}}, {"b", 1}, {{2, 0}}},
        PruneCase{"IncomparableBothStay", {{"b", 0}}, {"ab", 1}, {{1, 0}, {2, 1}}},
        PruneCase{"EveryBeatenGoes", {{"b", 1}, {"ab", 2}}, {"ab", 1}, {{2, 1}}},
        PruneCase{"OnlyTheBeatenGo", {{"b", 0}, {"ab", 2}}, {"ab", 1}, {{1, 0}, {2, 1}}},
        PruneCase{
            "DroppedEvenAfterABeatenOne", {{"ab", 2}, {"ab", 0}}, {"ab", 1}, {{2, 2}, {2, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Beyond the few indexes kept in place, a list moves to the heap; copies
// and moves keep every index in order.
TEST(MismatchListStorage, KeepsEveryIndexInPlaceAndOnTheHeap) {
  MismatchList list;
  std::vector<int> expected;
  // Eleven rounds test copying, assigning and moving at each size from 1 to 11, so the switch to
  // the heap is crossed wherever it lies. The assignment has to come before the move, which takes
  // the contents of `copy`.
  for (int i = 0; i < 11; ++i) {
    list.push_back(3 * i);
    expected.push_back(3 * i);
    MismatchList copy(list);
    MismatchList assigned;
    assigned = copy;
    MismatchList moved(std::move(copy));
    ASSERT_EQ(std::vector<int>(moved.begin(), moved.end()), expected);
    ASSERT_EQ(assigned, list);
  }
  EXPECT_GT(list.heap_bytes(), 0u);
  EXPECT_EQ(MismatchList().heap_bytes(), 0u);
}

TEST(FindQuery, FrontierReportsItsMemory) {
  const CDAWG g("aaaaaaaaaaaa");
  const CFLIS<Heavy> exact = findQuery("aaaaaaaaaa", &g, 0);
  // No c occurs in the text, so each of the ten steps follows the a edge as a mismatch. That
  // leaves one item, as in the exact search, and the size difference comes from its ten indexes,
  // which must be counted.
  const CFLIS<Heavy> spilled = findQuery("cccccccccc", &g, -1);  // ten mismatches each
  ASSERT_EQ(exact.get_num_FLIs(), 1);
  ASSERT_EQ(spilled.get_num_FLIs(), 1);
  EXPECT_EQ(spilled.item(0).get_nMM(), 10);
  EXPECT_GE(exact.size_in_bytes(), sizeof exact + sizeof(CFLI<Heavy>));
  EXPECT_GE(spilled.size_in_bytes(), exact.size_in_bytes() + 10 * sizeof(int));
}

// The DAWG of ab$b: the root has edges $, a and b; "a" occurs once, "b" twice.
class FrontierSteps : public testing::Test {
 protected:
  // Takes one step from a frontier holding just the root and returns how many children survive, so
  // the result counts the root edges followed.
  int stepCount(char c, int k, int* freq_total = nullptr) const {
    CFLIS<Heavy> set;
    set.addFLI(CFLI<Heavy>(g.getRoot()), false);
    return set.advance(c, k, false, freq_total).get_num_FLIs();
  }
  CDAWG g{std::vector<std::string>{"ab", "b"}};
};

TEST_F(FrontierSteps, BudgetDecidesWhichEdgesAreFollowed) {
  struct Row {
    char c;
    int k;
    int children;
  };
  const Row rows[] = {
      {'a', 0, 1}, {'a', 1, 2},  {'a', -1, 2},  // never the delimiter edge
      {'x', 0, 0}, {'x', 1, 2},                 // x is in no sequence
      {'$', 5, 0}, {'$', -1, 0},                // a delimiter in the query ends every path
  };
  for (const Row& r : rows) EXPECT_EQ(stepCount(r.c, r.k), r.children) << r.c << " k=" << r.k;
}

TEST_F(FrontierSteps, FrequencyTotalSumsTheChildrenOfTheStep) {
  // Starting values of -1 and 42 show that the total is overwritten, not added to: the second step
  // gives 2, not 3 + 2, and an empty frontier still writes 0.
  int total = -1;
  stepCount('x', 1, &total);
  EXPECT_EQ(total, 3);  // a once, b twice
  stepCount('b', 0, &total);
  EXPECT_EQ(total, 2);
  const CFLIS<Heavy> empty;
  total = 42;
  EXPECT_EQ(empty.advance('a', 1, false, &total).get_num_FLIs(), 0);
  EXPECT_EQ(total, 0);
}

// Two ways for a path to end: in the full graph the only letter after ab is the delimiter, which
// is refused even with an unlimited budget; in the graph trimmed to length 1 the vertex of "a" has
// no edge for b.
TEST_F(FrontierSteps, VertexWithoutOutEdgesEndsThePath) {
  CFLIS<Heavy> set;
  set.addFLI(CFLI<Heavy>(g.getRoot()->getEdge('a')->getEdge('b')), false);  // ab ends ab$b... on $
  set = set.advance('$', -1, false, nullptr);
  EXPECT_EQ(set.get_num_FLIs(), 0);
  const CTrimmedDAWG trimmed("ab", 1);
  CFLIS<TrimmedDAWGVertex<char>> leaf;
  leaf.addFLI(CFLI<TrimmedDAWGVertex<char>>(trimmed.getRoot()->getEdge('a')), false);
  EXPECT_EQ(leaf.advance('b', -1, false, nullptr).get_num_FLIs(), 0);
}

// Random texts of several sequences (so the delimiter rule is exercised)
// against a scan of every window of the joined text.
struct Window {
  int end, seq, offset;
};

// Reference answer by brute force. Empty sequences take neither a delimiter nor a number, so {"",
// "ab"} gives "ab" the index 0.
std::vector<Window> scan(const std::vector<std::string>& seqs, const std::string& query, int k) {
  std::string text;
  std::vector<std::pair<int, int>> owner;  // (sequence, offset) of each text position
  int seq = 0;
  for (const std::string& s : seqs) {
    if (s.empty()) continue;  // as the graphs' constructors do
    if (!text.empty()) {
      // A delimiter counts as one past the end of the sequence before it: after ACGT it is (0, 4),
      // the pair the empty query reports.
      owner.push_back({seq - 1, owner.back().second + 1});  // the delimiter
      text += '$';
    }
    for (std::size_t i = 0; i < s.size(); ++i) owner.emplace_back(seq, static_cast<int>(i));
    text += s;
    ++seq;
  }
  const int n = static_cast<int>(query.size());
  std::vector<Window> found;
  // An empty query starts at end -1, which is skipped, and then matches at every position,
  // delimiters included, because its window has no letters to compare. A query longer than the
  // text never enters the loop.
  for (int end = n - 1; end < static_cast<int>(text.size()); ++end) {
    if (end < 0) continue;
    int differences = 0;
    bool delimiter = false;
    for (int i = 0; i < n; ++i) {
      const char t = text[static_cast<std::size_t>(end - n + 1 + i)];
      delimiter |= t == '$';
      differences += t != query[static_cast<std::size_t>(i)];
    }
    if (!delimiter && (k < 0 || differences <= k))
      found.push_back({end, owner[static_cast<std::size_t>(end)].first,
                       owner[static_cast<std::size_t>(end)].second});
  }
  return found;
}

// Returns void because ASSERT macros need it; a failure leaves this helper only, and the calling
// test carries on with its next query.
template <class Graph>
void checkAllForms(Graph& g, const std::vector<std::string>& seqs, const std::string& query,
                   int k) {
  const std::vector<Window> expected = scan(seqs, query, k);
  std::set<int> expected_ends;
  for (const Window& w : expected) expected_ends.insert(w.end);
  std::set<int> ends;
  g.findString(query, k, ends);
  ASSERT_EQ(ends, expected_ends) << query << " k=" << k;
  std::vector<int> vector_ends;
  g.findString(query, k, vector_ends);
  Hits hits;
  g.findString(query, k, hits);
  ASSERT_EQ(hits.size(), vector_ends.size());
  // Order is not compared with the scan, only between the two vector forms: hits[i] must name the
  // sequence and offset of the window ending at vector_ends[i]. Sorting has to wait until after
  // this loop, as it would break that pairing.
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const auto w = std::find_if(expected.begin(), expected.end(),
                                [&](const Window& x) { return x.end == vector_ends[i]; });
    ASSERT_NE(w, expected.end()) << query << " k=" << k << " end " << vector_ends[i];
    ASSERT_EQ(hits[i], std::make_pair(w->seq, w->offset)) << query << " k=" << k;
  }
  std::sort(vector_ends.begin(), vector_ends.end());
  ASSERT_EQ(vector_ends, std::vector<int>(expected_ends.begin(), expected_ends.end()))
      << query << " k=" << k;  // each end once
}

TEST(FindString, RandomSequencesAgreeWithAWindowScanInAllForms) {
  // A fixed seed repeats the same cases on each run with a given standard library. Lengths from 0
  // bring in empty sequences, and the two-letter alphabet gives many repeated words.
  std::mt19937 rng(7);
  const std::string alphabets[] = {"ab", "acgt"};
  for (int round = 0; round < 150; ++round) {
    const std::string& alphabet = alphabets[round % 2];
    auto letter = [&](const std::string& from) {
      return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    };
    std::vector<std::string> seqs(std::uniform_int_distribution<int>(1, 4)(rng));
    for (std::string& s : seqs) {
      s.resize(std::uniform_int_distribution<std::size_t>(0, 25)(rng));
      for (char& c : s) c = letter(alphabet);
    }
    const int trim = std::uniform_int_distribution<int>(1, 6)(rng);
    CDAWG full(seqs);
    CTrimmedDAWG trimmed(seqs, trim);
    for (int q = 0; q < 20; ++q) {
      std::string query(std::uniform_int_distribution<std::size_t>(0, 7)(rng), ' ');
      // x is in neither alphabet, so it costs a substitution at every place it appears.
      for (char& c : query) c = letter(alphabet + "x");
      const int k = std::uniform_int_distribution<int>(-1, 3)(rng);
      checkAllForms(full, seqs, query, k);
      // The trim is at most 6 and queries reach 7 letters, so the longest ones are checked on the
      // full graph alone.
      if (static_cast<int>(query.size()) <= trim) checkAllForms(trimmed, seqs, query, k);
    }
  }
}

}  // namespace
