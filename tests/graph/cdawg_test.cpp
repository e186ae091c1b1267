/*
 * Builds suffix graphs from short texts and checks each vertex against its text: which words lead
 * to it, where and how often they end, and which vertex is its suffix parent. Edges are followed
 * from the root with walk, while positions and frequencies are gathered down the tree of suffix
 * parents. Expected values are written out for small texts and recounted from the text for random
 * ones. Vertices built by hand cover edge arrays, copying and the upkeep of the tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "graph-probes.h"
#include "relief/graph/dawg.h"

namespace {

using Vertex = HeavyDAWGVertex<char>;

// "bb" ends only where "abb" ends, so both words share p2, with longest length 3 and shortest 2.
// "b" also ends at 1, so it needs a vertex of its own, s.
TEST(CDAWG, AbbGivesTheFiveVerticesOfTheWorkedExample) {
  const CDAWG g("abb");
  Vertex* r = g.getRoot();
  Vertex* p0 = walk(g, "a");
  Vertex* s = walk(g, "b");
  Vertex* p1 = walk(g, "ab");
  Vertex* p2 = walk(g, "abb");
  ASSERT_TRUE(p0 && s && p1 && p2);
  EXPECT_EQ(walk(g, "bb"), p2);
  EXPECT_EQ(g.getNumNodes(), 5);

  struct Row {
    Vertex* v;
    int llp, lsp;
    Vertex* parent;
    int frequency;
    std::vector<int> positions;  // pre-order: own position, then children in list order
  };
  // s holds no position of its own: its 2 and 1 come from its children p2 and p1. The root lists s
  // before p0, hence 2, 1, 0.
  const Row rows[] = {
      {r, 0, 0, nullptr, 3, {2, 1, 0}},
      {p0, 1, 1, r, 1, {0}},
      {p1, 2, 2, s, 1, {1}},
      {p2, 3, 2, s, 1, {2}},
      {s, 1, 1, r, 2, {2, 1}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.v->llp(), row.llp);
    EXPECT_EQ(row.v->lsp(), row.lsp);
    EXPECT_EQ(row.v->get_suffix_parent(), row.parent);
    EXPECT_EQ(row.v->getFrequency(), row.frequency);
    EXPECT_EQ(positions(row.v), row.positions);
    EXPECT_TRUE(row.v->getStrands()->empty());
  }
  EXPECT_EQ(r->getNEdges() + p0->getNEdges() + p1->getNEdges() + p2->getNEdges() + s->getNEdges(),
            5);
  EXPECT_EQ(p1->getEdge('b'), p2);
  EXPECT_EQ(s->getEdge('b'), p2);
  EXPECT_EQ(s->get_a_position(), 2);
}

// Each letter adds one vertex, so four letters and the root give five. The word of length k ends
// at 5 - k places: "aaa" ends at 2 and 3, a frequency of 2.
TEST(CDAWG, RunOfEqualCharactersMakesNoCopies) {
  const CDAWG g("aaaa");
  EXPECT_EQ(g.getNumNodes(), 5);
  EXPECT_EQ(g.getRoot()->getFrequency(), 4);
  for (int length = 1; length <= 4; ++length) {
    Vertex* v = walk(g, std::string(static_cast<std::size_t>(length), 'a'));
    EXPECT_EQ(v->llp(), length);
    EXPECT_EQ(v->getFrequency(), 5 - length);
    EXPECT_EQ(v->get_suffix_parent(),
              length == 1 ? g.getRoot() : walk(g, std::string(length - 1, 'a')));
  }
  EXPECT_EQ(positions(walk(g, "a")), (std::vector<int>{0, 1, 2, 3}));
}

TEST(CDAWG, EmptyTextGivesTheRootAlone) {
  const CDAWG g("");
  Vertex* r = g.getRoot();
  EXPECT_EQ(g.getNumNodes(), 1);
  EXPECT_EQ(r->getFrequency(), 0);
  EXPECT_FALSE(r->hasEdges());
  EXPECT_TRUE(positions(r).empty());
  EXPECT_EQ(r->get_a_position(), -1);
}

TEST(CDAWG, VectorConstructorSkipsEmptyStringsAndJoinsWithTheDelimiter) {
  const CDAWG padded(std::vector<std::string>{"", "ab", ""});
  EXPECT_EQ(padded.getTextContainer()->length_raw(), 2u);
  EXPECT_EQ(padded.getNumNodes(), CDAWG("ab").getNumNodes());

  // The joined text is "ab$b": four characters, with "b" ending at 1 and 3.
  const CDAWG two(std::vector<std::string>{"ab", "b"});
  EXPECT_EQ(two.getTextContainer()->length_raw(), 4u);
  EXPECT_NE(two.getRoot()->getEdge('$'), nullptr);
  EXPECT_EQ(walk(two, "b")->getFrequency(), 2);
  EXPECT_EQ(positions(walk(two, "b")), (std::vector<int>{3, 1}));
}

TEST(CDAWG, CharactersOutsideTheTextHaveNoEdgeAnywhere) {
  // '$' differs from the other three: it has a slot in the alphabet even for a single text, yet no
  // edge carries it here.
  const CDAWG g("acgtacgatt");
  std::vector<Vertex*> all;
  relief::SuffixTree::forEachPreorder(g.getRoot(), [&all](Vertex* v) { all.push_back(v); });
  for (Vertex* v : all)
    for (char c : {'N', '$', 'A', '\0'}) {
      EXPECT_FALSE(v->hasEdge(c));
      EXPECT_EQ(v->getEdge(c), nullptr);
    }
}

TEST(CDAWG, NullTextThrowsTheVertexMessage) {
  try {
    // The exception is a plain std::string, so a handler for std::exception would not catch it.
    CDAWG g{std::shared_ptr<const CTextContainer>()};
    FAIL() << "no exception";
  } catch (const std::string& message) {
    EXPECT_EQ(message, "Attempted to create a vertex with no source text pointer");
  }
}

TEST(CDAWG, GraphsShareOneContainerThatOutlivesThem) {
  auto text = std::make_shared<CTextContainer>();
  text->addSequence("acgt", "x");
  text->addSequence("ggt", "y");
  std::shared_ptr<const CTextContainer> shared = text;
  text.reset();
  auto first = std::make_unique<CDAWG>(shared);
  const CDAWG second(shared);
  EXPECT_EQ(first->getTextContainer(), second.getTextContainer());
  first.reset();
  // The owners left are shared and second: text was reset, and the first graph gave up its
  // reference when destroyed. In "acgt$ggt" the word "gt" ends at 3 and 7.
  EXPECT_EQ(shared.use_count(), 2);
  EXPECT_EQ(positions(walk(second, "gt")), (std::vector<int>{7, 3}));
}

class HandBuiltVertices : public testing::Test {
 protected:
  void SetUp() override { text.addSequence("ab", ""); }
  CTextContainer text;
};

TEST_F(HandBuiltVertices, CopyOwnsItsEdgeArrayAndStrands) {
  Vertex q(2, &text), a(1, &text), b(1, &text);
  q.setEdge('a', &a);
  (*q.getStrands())[1] = 7;
  q.setFrequency(5);
  q.add_position(4);
  // The copy keeps edges, strands and length but starts with frequency 0 and no position. In a
  // built graph a copy's occurrences come from its suffix children, so carrying the old ones over
  // would count them twice.
  Vertex copy(q);
  q.setEdge('a', &b);
  q.setEdge('b', &b);
  (*q.getStrands())[1] = 8;
  EXPECT_EQ(copy.getEdge('a'), &a);
  EXPECT_EQ(copy.getEdge('b'), nullptr);
  EXPECT_EQ(copy.getStrands()->at(1), 7);
  EXPECT_EQ(copy.getFrequency(), 0);
  EXPECT_EQ(copy.get_a_position(), -1);
  EXPECT_EQ(copy.llp(), 2);
}

TEST_F(HandBuiltVertices, EdgesCanBeRemovedAndTheArrayReleased) {
  Vertex v(0, &text), w(1, &text);
  EXPECT_FALSE(v.hasEdges());
  v.setEdge('x', &w);  // outside the alphabet: ignored
  EXPECT_FALSE(v.hasEdges());
  v.setEdge('b', &w);
  EXPECT_TRUE(v.hasEdge('b'));
  v.setEdge('b', nullptr);
  EXPECT_FALSE(v.hasEdge('b'));
  v.setEdge('a', &w);
  v.clearEdges();
  EXPECT_FALSE(v.hasEdges());
  EXPECT_EQ(v.getEdge('a'), nullptr);
}

TEST_F(HandBuiltVertices, TreeUpkeepKeepsListOrderAndFreesTheSubtree) {
  auto* top = new Vertex(0, &text);
  auto* first = new Vertex(1, &text);
  auto* second = new Vertex(1, &text);
  auto* grandchild = new Vertex(2, &text);
  first->add_position(0);
  second->add_position(1);
  grandchild->add_position(2);
  top->add_suffix_child(first);
  top->add_suffix_child(second);  // the newest child comes first
  second->add_suffix_child(grandchild);
  std::list<int> listed;
  top->list_positions(&listed);
  EXPECT_EQ(listed, (std::list<int>{1, 2, 0}));
  std::set<int> set;
  top->list_positions(&set);
  EXPECT_EQ(set, (std::set<int>{0, 1, 2}));

  auto* replacement = new Vertex(1, &text);
  // These two steps put a new vertex between second and its parent: replacement first takes
  // second's place under top, then takes second as its child.
  second->replace_suffix_self(replacement);
  replacement->add_suffix_child(second);
  EXPECT_EQ(second->get_suffix_parent(), replacement);
  EXPECT_EQ(replacement->get_suffix_parent(), top);
  top->calc_frequency();
  // first, second and grandchild, which have a position, count one each; top and replacement add
  // nothing themselves. So replacement gets 2, from second and grandchild.
  EXPECT_EQ(top->getFrequency(), 3);
  EXPECT_EQ(replacement->getFrequency(), 2);
  EXPECT_EQ(top->getNumNodes(), 5);
  // This frees all four descendants, so their pointers must not be used from here on, and only top
  // is left to delete.
  top->destroy_children();
  EXPECT_EQ(top->getNumNodes(), 1);
  delete top;
}

// Every vertex reachable from the root, with the first word found for it.
std::map<Vertex*, std::string> wordsOf(const CDAWG& g) {
  std::map<Vertex*, std::string> words{{g.getRoot(), ""}};
  std::queue<Vertex*> pending;
  pending.push(g.getRoot());
  while (!pending.empty()) {
    Vertex* v = pending.front();
    pending.pop();
    // Breadth-first order makes the first word found a shortest one, and emplace refuses later
    // ones, so each vertex is queued once.
    for (auto e = edgesBegin(v); e != edgesEnd(v); e++)
      if (words.emplace(e.pointsTo(), words[v] + e.label()).second) pending.push(e.pointsTo());
  }
  return words;
}

TEST(CDAWG, EveryVertexKnowsWhereAndHowOftenItsWordsEnd) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    const std::string alphabet = round % 3 ? "acgt" : "ab";
    std::string text;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    const CDAWG g(text);
    const auto words = wordsOf(g);
    EXPECT_EQ(static_cast<int>(words.size()), g.getNumNodes()) << text;
    // The first two letters add one vertex each and a later one at most two, its own and a copy: 1
    // + 2 + 2(n - 2) = 2n - 1. "abb" reaches this bound with 5.
    EXPECT_LE(g.getNumNodes(), length < 2 ? length + 1 : 2 * length - 1);
    for (const auto& [v, word] : words) {
      std::vector<int> found = positions(v);
      std::sort(found.begin(), found.end());
      EXPECT_EQ(found, occurrences(text, word)) << text << " / " << word;
      EXPECT_EQ(v->getFrequency(), static_cast<int>(found.size())) << text << " / " << word;
      EXPECT_EQ(static_cast<int>(word.size()), v->lsp()) << text << " / " << word;
      // word is the shortest of v's words: one shorter belongs to the parent.
      if (v != g.getRoot()) {
        EXPECT_EQ(v->get_suffix_parent(), walk(g, word.substr(1)));
      }
    }
  }
}

TEST(CDAWG, SurvivesASuffixLinkChainAsLongAsTheText) {
  // The suffix parents form one chain a million vertices deep, so a walk that recursed once per
  // level could exhaust the stack.
  const int n = 1000000;
  const CDAWG g(std::string(n, 'a'));
  Vertex* r = g.getRoot();
  EXPECT_EQ(g.getNumNodes(), n + 1);
  EXPECT_EQ(g.getNumEdges(), n);
  EXPECT_EQ(r->getFrequency(), n);
  EXPECT_EQ(r->get_a_position(), 0);
  std::vector<int> all;
  r->list_positions(&all);
  EXPECT_EQ(all.size(), static_cast<std::size_t>(n));
  EXPECT_EQ(all.back(), n - 1);

  // Back to the frequencies the build starts from, then summed along the tree.
  r->setFrequency(0);
  for (Vertex* v = r->getEdge('a'); v; v = v->getEdge('a')) v->setFrequency(1);
  // Sums run from the deepest vertex up: it has 1, its parent 2, and the vertex of "a" n. The root
  // adds 0, so it gets n too.
  r->calc_frequency();
  EXPECT_EQ(r->getFrequency(), n);
  EXPECT_EQ(r->getEdge('a')->getFrequency(), n);
  r->destroy_children();
  EXPECT_EQ(g.getNumNodes(), 1);
}

}  // namespace
