// The edge iterator as the standard library sees it, in C++20 (the library
// itself is C++17): a forward iterator to the iterator concepts, a forward
// range through relief::outEdges, and an iterator that the classic
// algorithms and the ranges algorithms and views take.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ranges>
#include <string>
#include <vector>

#include "relief/graph/dawg.h"

namespace {

template <class V>
constexpr bool conforms() {
  using It = EdgeIterator<char, V>;
  using Range = relief::OutEdgeRange<V>;
  static_assert(std::forward_iterator<It>);
  static_assert(std::sentinel_for<It, It>);
  static_assert(std::ranges::input_range<Range>);
  static_assert(std::ranges::forward_range<Range>);
  static_assert(std::ranges::common_range<Range>);
  static_assert(std::is_same_v<std::iter_value_t<It>, relief::OutEdge<V>>);
  static_assert(std::is_same_v<decltype(std::declval<It&>()++), It>);
  // The C++17 category of an iterator whose elements are values.
  static_assert(std::is_same_v<typename std::iterator_traits<It>::iterator_category,
                               std::input_iterator_tag>);
  return true;
}
static_assert(conforms<HeavyDAWGVertex<char>>());
static_assert(conforms<const HeavyDAWGVertex<char>>());
static_assert(conforms<TrimmedDAWGVertex<char>>());
static_assert(conforms<LightDAWGVertex<char>>());
static_assert(conforms<const LightDAWGVertex<char>>());
static_assert(std::forward_iterator<ConstEdgeIterator<char, LightDAWGVertex<char>>>);

// The root of the DAWG of acgtacgt has edges a, c, g and t; with a text of
// $ a c g t, slots 1 to 4.
class EdgeIteratorRanges : public testing::Test {
 protected:
  CDAWG graph{std::string("acgtacgt")};
  HeavyDAWGVertex<char>* root = graph.getRoot();
  HeavyDAWGVertex<char>* at(char c) const { return root->getEdge(c); }
};

TEST_F(EdgeIteratorRanges, ClassicAlgorithmsTakeTheIterators) {
  const auto begin = edgesBegin(root), end = edgesEnd(root);
  EXPECT_EQ(std::distance(begin, end), 4);
  const auto g = std::find_if(begin, end, [](const auto& e) { return e.label == 'g'; });
  ASSERT_TRUE(g != end);
  EXPECT_EQ((*g).target, at('g'));
  EXPECT_EQ(std::count_if(begin, end, [](const auto& e) { return e.target->getFrequency() == 2; }),
            4);
  const std::vector<relief::OutEdge<HeavyDAWGVertex<char>>> edges(begin, end);
  ASSERT_EQ(edges.size(), 4u);
  EXPECT_EQ(edges[3].label, 't');

  // The postfix step answers where it stood, so *it++ reads and steps.
  auto it = begin;
  const auto first = *it++;
  EXPECT_EQ(first.label, 'a');
  EXPECT_EQ((*it).label, 'c');
  EXPECT_TRUE(std::next(begin) == it);
  // Default iterators are equal to one another, and take an iterator.
  EdgeIterator<char, HeavyDAWGVertex<char>> none, other;
  EXPECT_TRUE(none == other);
  none = it;
  EXPECT_TRUE(none == it);
}

TEST_F(EdgeIteratorRanges, RangesAlgorithmsAndViewsTakeTheOutEdges) {
  auto edges = relief::outEdges(root);
  EXPECT_EQ(std::ranges::distance(edges), 4);
  const auto highest = std::ranges::max_element(
      edges, {}, [](const relief::OutEdge<HeavyDAWGVertex<char>>& e) { return e.label; });
  EXPECT_EQ((*highest).label, 't');
  EXPECT_EQ(
      (*std::ranges::find(edges, at('c'), &relief::OutEdge<HeavyDAWGVertex<char>>::target)).label,
      'c');
  std::string labels;
  for (char c : edges | std::views::filter([](const auto& e) { return e.label != 'c'; }) |
                    std::views::transform([](const auto& e) { return e.label; }))
    labels += c;
  EXPECT_EQ(labels, "agt");

  // Through a const vertex, read-only.
  const HeavyDAWGVertex<char>* constRoot = root;
  auto constEdges = relief::outEdges(constRoot);
  EXPECT_TRUE(std::ranges::all_of(constEdges, [](const auto& e) { return e.target->lsp() == 1; }));
}

}  // namespace
