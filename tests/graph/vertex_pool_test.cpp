#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "graph/dawg.h"

namespace {

using Vertex = HeavyDAWGVertex<char>;

std::uintptr_t address(const Vertex* v) { return reinterpret_cast<std::uintptr_t>(v); }

// Large enough for huge pages. Every block lies one block above the one made
// before it, up to the end of the reservation, where the pool refuses rather
// than map more room somewhere else.
TEST(VertexPool, LaterVerticesLieHigherUpToTheEndOfTheReservation) {
  CTextContainer text;
  text.addSequence("acgt", "");
  constexpr int kReserved = 200000;
  VertexPool<Vertex> pool;
  pool.reserve(text.get_dict_size(), kReserved);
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

TEST(VertexPool, ReleasedVerticesAreNotEndedTwice) {
  CTextContainer text;
  text.addSequence("ab", "");
  VertexPool<Vertex> pool;
  pool.reserve(text.get_dict_size(), 4);
  Vertex* a = pool.make(1, &text);
  Vertex* b = pool.make(2, &text);
  b->setEdge('a', a);
  VertexPool<Vertex>::release(b);
  pool.releaseAll();  // ends a; b's block is marked free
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
