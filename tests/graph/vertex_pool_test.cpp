#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "relief/graph/dawg.h"

namespace {

using Vertex = HeavyDAWGVertex<char>;

std::uintptr_t address(const Vertex* v) { return reinterpret_cast<std::uintptr_t>(v); }

std::string randomDna(std::size_t length, unsigned seed) {
  std::mt19937 random(seed);
  std::string s(length, 'a');
  for (char& c : s) c = "acgt"[random() % 4];
  return s;
}

template <class Graph>
typename Graph::Vertex* walk(const Graph& g, const std::string& word) {
  auto* v = g.getRoot();
  for (char c : word)
    if (v) v = v->getEdge(c);
  return v;
}

// The prefix vertices of a full DAWG are made in text order, with the copies
// of each step between them: their addresses must rise with the prefix
// length, however large the graph. a b...b makes the most vertices a text
// can have, 2n - 1.
TEST(VertexPool, PointerOrderIsCreationOrder) {
  for (const std::string& text :
       {randomDna(50, 3), randomDna(300000, 3), "a" + std::string(299999, 'b')}) {
    const CDAWG g(text);
    const CDAWG::Vertex* previous = g.getRoot();
    CDAWG::Vertex* v = g.getRoot();
    for (std::size_t i = 0; i < text.size(); ++i) {
      v = v->getEdge(text[i]);
      // The vertex of the whole prefix is the one made for it.
      ASSERT_EQ(v->llp(), static_cast<int>(i) + 1);
      ASSERT_LT(previous, v) << "prefix " << i + 1 << " of " << text.size();
      previous = v;
    }
  }
}

// The graph's own list of its vertices holds each vertex of its suffix-link
// tree once, the root first, and gives each its place back; the prefix
// vertices carry their prefix's end.
TEST(VertexPool, GraphListsEveryVertexOnceInTheOrderMade) {
  for (const std::string& text : {std::string(), randomDna(5000, 4), "a" + std::string(999, 'b')}) {
    const CDAWG g(text);
    ASSERT_EQ(g.vertexCount(), static_cast<std::size_t>(g.getNumNodes()));
    ASSERT_EQ(g.vertexAt(0), g.getRoot());
    std::vector<int> ends;
    for (std::size_t i = 0; i < g.vertexCount(); ++i) {
      const CDAWG::Vertex* v = g.vertexAt(i);
      ASSERT_EQ(g.vertexIndex(v), i);
      if (i > 0) {
        ASSERT_LT(g.vertexAt(i - 1), v);
      }
      if (v->getEndPosition() >= 0) ends.push_back(v->getEndPosition());
    }
    std::vector<int> expected(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) expected[k] = static_cast<int>(k);
    EXPECT_EQ(ends, expected);
    CDAWG::Vertex* prefix = g.getRoot();
    for (std::size_t k = 0; k < text.size(); ++k) {
      prefix = prefix->getEdge(text[k]);
      ASSERT_EQ(prefix->getEndPosition(), static_cast<int>(k));
    }
  }
}

// Vertices made with new, and vertices of another graph, hung into a graph
// as edge targets and as suffix-tree children read back as themselves.
TEST(VertexPool, VerticesFromOutsideHangIntoAGraph) {
  const CDAWG g("acgtacgt");
  const CDAWG other("ttt");
  const CTextContainer* text = g.getTextContainer().get();
  CDAWG::Vertex* t = walk(g, "t");
  CDAWG::Vertex* g_class = walk(g, "g");  // also "cg" and "acg"
  CDAWG::Vertex* foreign = walk(other, "tt");
  ASSERT_TRUE(t && g_class && foreign);
  ASSERT_NE(t, g_class);
  const int nodes = g.getNumNodes();

  auto outside = std::make_unique<CDAWG::Vertex>(9, text);
  outside->add_position(42);
  outside->setEdge('g', g_class);
  t->setEdge('a', outside.get());
  t->setEdge('c', foreign);
  g_class->add_suffix_child(outside.get());

  EXPECT_EQ(t->getEdge('a'), outside.get());
  EXPECT_EQ(t->getEdge('c'), foreign);
  EXPECT_EQ(outside->getEdge('g'), g_class);
  EXPECT_EQ(outside->get_suffix_parent(), g_class);
  EXPECT_EQ(outside->lsp(), g_class->llp() + 1);
  EXPECT_EQ(g.getNumNodes(), nodes + 1);
  std::vector<int> ends;
  g_class->list_positions(&ends);
  EXPECT_NE(std::find(ends.begin(), ends.end(), 42), ends.end());
  // The same vertex hung twice has one name.
  walk(g, "c")->setEdge('a', outside.get());
  EXPECT_EQ(walk(g, "ca"), outside.get());

  (*outside->getStrands())[3] = 4;
  (*t->getStrands())[5] = 6;
  EXPECT_EQ(outside->getStrands()->at(3), 4);
  EXPECT_EQ(t->getStrands()->at(5), 6);
  EXPECT_TRUE(g_class->getStrands()->empty());

  // Unhang the vertex before it goes: the graph does not own it.
  relief::SuffixTree::forEachPreorder(g.getRoot(), [&](CDAWG::Vertex* v) {
    if (v->getEdge('a') == outside.get()) v->setEdge('a', nullptr);
  });
  CDAWG::Vertex* replacement = g.getRoot()->getEdge('a');  // any pooled vertex
  outside->replace_suffix_self(replacement);
  EXPECT_EQ(outside->get_suffix_parent(), nullptr);
}

// Strand maps live beside the graph: each vertex's own, at a fixed address
// however many other vertices get one later.
TEST(VertexPool, EveryVertexKeepsItsOwnStrandMap) {
  const CDAWG g(randomDna(3000, 9));
  std::vector<std::pair<CDAWG::Vertex*, std::map<int, int>*>> maps;
  relief::SuffixTree::forEachPreorder(g.getRoot(), [&maps](CDAWG::Vertex* v) {
    maps.emplace_back(v, v->getStrands());
    (*maps.back().second)[static_cast<int>(maps.size())] = v->llp();
  });
  ASSERT_EQ(static_cast<int>(maps.size()), g.getNumNodes());
  for (std::size_t i = 0; i < maps.size(); ++i) {
    auto [v, strands] = maps[i];
    ASSERT_EQ(v->getStrands(), strands);
    ASSERT_EQ(*strands, (std::map<int, int>{{static_cast<int>(i) + 1, v->llp()}}));
  }
}

// A pooled vertex with its links and edge slots: 4-byte vertex numbers, not
// 8-byte pointers.
TEST(VertexPool, VerticesOverDnaTakeAtMostEightyBytes) {
  const std::string text = randomDna(20000, 5);
  const auto shared = std::make_shared<const CTextContainer>([&] {
    CTextContainer t;
    t.addSequence(text, "");
    return t;
  }());
  const std::size_t text_bytes = shared->size_in_bytes();
  const CDAWG full(shared);
  const CTrimmedDAWG trimmed(shared, 12);
  const std::size_t full_bytes = full.size_in_bytes() - text_bytes;
  const std::size_t trimmed_bytes = trimmed.size_in_bytes() - text_bytes;
  EXPECT_LE(full_bytes, std::size_t{64} * static_cast<std::size_t>(full.getNumNodes()) + 4096);
  EXPECT_LE(trimmed_bytes, std::size_t{80} * static_cast<std::size_t>(trimmed.getNumNodes()));
}

// Large enough for huge pages. Every block lies one block above the one made
// before it, up to the end of the reservation, where the pool refuses rather
// than map more room somewhere else.
TEST(VertexPool, LaterVerticesLieHigherUpToTheEndOfTheReservation) {
  CTextContainer text;
  text.addSequence("acgt", "");
  constexpr int kReserved = 200000;
  relief::VertexPool<Vertex> pool;
  pool.reserve(&text, kReserved);
  std::vector<Vertex*> made;
  try {
    for (int i = 0; i < 2 * kReserved; ++i) made.push_back(pool.make(i, &text));
    FAIL() << "no end to the reservation";
  } catch (const std::bad_alloc&) {
  }
  ASSERT_GE(made.size(), static_cast<std::size_t>(kReserved));
  ASSERT_EQ(pool.size(), made.size());
  const std::uintptr_t step = address(made[1]) - address(made[0]);
  for (std::size_t i = 1; i < made.size(); ++i) {
    ASSERT_EQ(address(made[i]) - address(made[i - 1]), step) << "vertex " << i;
    ASSERT_EQ(pool.at(i), made[i]);
    ASSERT_EQ(made[i]->llp(), static_cast<int>(i));
  }
  EXPECT_EQ(pool.at(made.size()), nullptr);
}

TEST(VertexPool, ReleasedVerticesAreLeftOutOfTheLiveWalk) {
  CTextContainer text;
  text.addSequence("ab", "");
  relief::VertexPool<Vertex> pool;
  pool.reserve(&text, 4);
  Vertex* a = pool.make(1, &text);
  Vertex* b = pool.make(2, &text);
  b->setEdge('a', a);
  relief::VertexPool<Vertex>::release(b);
  std::vector<Vertex*> live;
  pool.forEachLive([&live](Vertex* v) { live.push_back(v); });
  EXPECT_EQ(live, std::vector<Vertex*>{a});
  EXPECT_EQ(pool.size(), 2u);
}

}  // namespace

// abb...b makes the most vertices a DAWG of its length can have, 2n - 1;
// the graphs' reservations hold them.
TEST(VertexPool, GraphsReserveRoomForTheMostVerticesATextCanMake) {
  const std::string text = "a" + std::string(999, 'b');
  EXPECT_EQ(CDAWG(text).getNumNodes(), 2 * 1000 - 1);
  EXPECT_EQ(CTrimmedDAWG(text, 1000).getNumNodes(), 2 * 1000 - 1);
}
