// A graph's life as a value: built once, moved (returned from a function,
// moved around by a vector that grows, move-assigned), and refused a second
// build. A moved graph keeps its vertices where they were, working.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "kind-name.h"
#include "relief/graph/dawg.h"

namespace {

// mt19937 yields the same sequence for a seed on every platform, so a length and a seed fix the
// text. The remainder is taken directly because the standard's distributions may differ between
// libraries.
std::string randomDna(std::size_t length, unsigned seed) {
  std::mt19937 random(seed);
  std::string s(length, 'a');
  for (char& c : s) c = "acgt"[random() % 4];
  return s;
}

// The first query has six letters, one more than the trim of 5 used below; the others have four or
// five and fit within it.
const char* const kQueries[] = {"acgtac", "ttgca", "gggg", "atat", "cagt"};

// What differs between the graphs: how they are made and what their search
// answers.
struct Full {
  static constexpr const char* kName = "CDAWG";
  using Graph = CDAWG;
  // The result is constructed straight in the caller's variable, so make itself moves nothing and
  // the moves under test are those the tests ask for.
  static Graph make(const std::string& text) { return Graph(text); }
  template <class Graphs>
  static void emplace(Graphs& graphs, const std::string& text) {
    // Constructing in the vector's own room leaves growth as the one cause of moves.
    graphs.emplace_back(text);
  }
  template <class Graph>
  static std::string search(Graph& g, const std::string& query) {
    // The set drops duplicate ends and sorts them, so equal results give equal strings: ends 9 and
    // 4 become "4 9 ", and no match gives an empty string. The search runs with a budget of 1.
    std::set<int> ends;
    g.findString(query, 1, ends);
    std::string out;
    for (int end : ends) out += std::to_string(end) + ' ';
    return out;
  }
};
struct Trimmed {
  static constexpr const char* kName = "CTrimmedDAWG";
  using Graph = CTrimmedDAWG;
  static Graph make(const std::string& text) { return Graph(text, 5); }
  template <class Graphs>
  static void emplace(Graphs& graphs, const std::string& text) {
    graphs.emplace_back(text, 5);
  }
  static std::string search(Graph& g, const std::string& query) { return Full::search(g, query); }
};
struct Light {
  static constexpr const char* kName = "CLightDAWG";
  using Graph = CLightDAWG;
  static Graph make(const std::string& text) { return Graph(text); }
  template <class Graphs>
  static void emplace(Graphs& graphs, const std::string& text) {
    graphs.emplace_back(text);
  }
  static std::string search(Graph& g, const std::string& query) {
    return g.hasString(query, 0) ? "yes" : "no";
  }
};
// Graph and search come from Light; make and emplace hide Light's versions, resolved at compile
// time through the Kind parameter.
struct LightTrimmed : Light {
  static constexpr const char* kName = "CLightDAWGTrimmed";
  static Graph make(const std::string& text) { return Graph(text, 5); }
  template <class Graphs>
  static void emplace(Graphs& graphs, const std::string& text) {
    graphs.emplace_back(text, 5);
  }
};

template <class Kind>
class GraphLifecycle : public testing::Test {
 protected:
  using Graph = typename Kind::Graph;

  void SetUp() override { relief::setMessageStream(nullptr); }  // the trimmed builds' messages
  // Also needed after a test that pointed the stream at a local ostringstream, which is gone by
  // now.
  void TearDown() override { relief::setMessageStream(&std::cout); }

  // What a graph tells: its counts, its export (which names the vertices by
  // address) and its search answers.
  static std::string answers(Graph& g) {
    std::ostringstream out;
    out << g.getNumNodes() << ' ' << g.getNumEdges() << '\n';
    // Dereferences the root, so a moved-from graph, whose root is null, must not be passed here.
    g.getRoot()->toDot(out);
    for (const char* q : kQueries) out << Kind::search(g, q) << '\n';
    return out.str();
  }

  // One of two graphs, by a named local each: the return moves, it cannot
  // be elided.
  static Graph oneOf(bool first, const std::string& a, const std::string& b) {
    // Both graphs are built on every call. The emptied local and the one not chosen are destroyed
    // on return, which must leave the returned graph's vertices alone.
    Graph one = Kind::make(a);
    Graph other = Kind::make(b);
    if (first) return one;
    return other;
  }
};

using Kinds = testing::Types<Full, Trimmed, Light, LightTrimmed>;
TYPED_TEST_SUITE(GraphLifecycle, Kinds, KindName);

TYPED_TEST(GraphLifecycle, MovesButDoesNotCopy) {
  using Graph = typename TestFixture::Graph;
  // Having no copy constructor, a graph would be moved by a growing vector anyway; noexcept is
  // what keeps the vector's strong exception guarantee.
  static_assert(std::is_nothrow_move_constructible_v<Graph>);
  static_assert(std::is_nothrow_move_assignable_v<Graph>);
  static_assert(!std::is_copy_constructible_v<Graph>);
  static_assert(!std::is_copy_assignable_v<Graph>);
}

TYPED_TEST(GraphLifecycle, MovedGraphKeepsItsVerticesWorking) {
  const std::string text = randomDna(3000, 5);
  typename TestFixture::Graph g = TypeParam::make(text);
  // Root and text are read before the move, as g gives null for both afterwards.
  const auto* root = g.getRoot();
  const auto shared = g.getTextContainer();
  const std::string before = this->answers(g);

  typename TestFixture::Graph moved(std::move(g));
  EXPECT_EQ(moved.getRoot(), root);
  EXPECT_EQ(moved.getTextContainer(), shared);
  EXPECT_EQ(this->answers(moved), before);
  EXPECT_EQ(g.getRoot(), nullptr);  // NOLINT(bugprone-use-after-move): the moved-from state
  EXPECT_EQ(g.getTextContainer(), nullptr);
}

TYPED_TEST(GraphLifecycle, ReturnedGraphIsTheOneBuilt) {
  const std::string a = randomDna(2000, 1), b = randomDna(2500, 2);
  auto expectedA = TypeParam::make(a);
  auto expectedB = TypeParam::make(b);
  const std::string wantA = this->answers(expectedA), wantB = this->answers(expectedB);
  auto gotA = this->oneOf(true, a, b);
  auto gotB = this->oneOf(false, a, b);
  // The exports name vertices by address, which differ between graphs.
  EXPECT_EQ(gotA.getNumNodes(), expectedA.getNumNodes());
  EXPECT_EQ(gotB.getNumNodes(), expectedB.getNumNodes());
  for (const char* q : kQueries) {
    EXPECT_EQ(TypeParam::search(gotA, q), TypeParam::search(expectedA, q)) << q;
    EXPECT_EQ(TypeParam::search(gotB, q), TypeParam::search(expectedB, q)) << q;
  }
  // The text of a is 2000 characters long, so this compares it whole.
  EXPECT_EQ(gotA.getTextContainer()->get_substring(0, 2000), a);
  EXPECT_NE(wantA, wantB);
}

// Growing, the vector moves every graph into new room, several times over.
TYPED_TEST(GraphLifecycle, GraphsInAGrowingVectorKeepWorking) {
  std::vector<typename TestFixture::Graph> graphs;
  std::vector<const void*> roots;
  std::vector<std::string> before;
  int moves = 0;  // graphs moved by the vector's growth
  for (unsigned i = 0; i < 12; ++i) {
    // A full vector reallocates on the next emplace and moves all it holds. With doubling, the
    // capacities 1, 2, 4 and 8 fill up and give 1 + 2 + 4 + 8 = 15 moves; a reserve beforehand
    // would give none and fail the assertion below.
    if (graphs.size() == graphs.capacity()) moves += static_cast<int>(graphs.size());
    TypeParam::emplace(graphs, randomDna(500 + 100 * i, 10 + i));
    // Recorded right after construction, before a later growth can move this graph.
    roots.push_back(graphs.back().getRoot());
    before.push_back(this->answers(graphs.back()));
  }
  ASSERT_GE(moves, 8);
  for (std::size_t i = 0; i < graphs.size(); ++i) {
    EXPECT_EQ(graphs[i].getRoot(), roots[i]) << i;
    EXPECT_EQ(this->answers(graphs[i]), before[i]) << i;
  }
}

TYPED_TEST(GraphLifecycle, MoveAssignmentEndsTheOldGraphAndTakesTheNew) {
  const std::string text = randomDna(2000, 7);
  // The target already owns a larger graph, so the assignment has something to release.
  auto target = TypeParam::make(randomDna(4000, 8));
  auto source = TypeParam::make(text);
  const auto* root = source.getRoot();
  const std::string want = this->answers(source);
  target = std::move(source);
  EXPECT_EQ(target.getRoot(), root);
  EXPECT_EQ(this->answers(target), want);
  EXPECT_EQ(target.getTextContainer()->get_substring(0, 2000), text);
  EXPECT_EQ(source.getRoot(), nullptr);  // NOLINT(bugprone-use-after-move)

  // A graph moved from takes another one.
  source = TypeParam::make("acgtacgt");
  // One expected count serves all four kinds: acgtacgt has nine vertices untrimmed, and its words
  // of at most five letters also fall into nine, root included.
  EXPECT_EQ(source.getNumNodes(), CDAWG("acgtacgt").getNumNodes());
  // Refilling source must not disturb the vertices it gave away.
  EXPECT_EQ(this->answers(target), want);
}

TYPED_TEST(GraphLifecycle, BuildingAgainIsRefusedAndLeavesTheGraph) {
  auto g = TypeParam::make(randomDna(1000, 3));
  const std::string want = this->answers(g);
  std::ostringstream messages;
  // Set after make, so that only messages of the second build could land here.
  relief::setMessageStream(&messages);
  try {
    // The full graph's build takes no trim and the others' takes one; if constexpr compiles just
    // the call that fits. Light was built untrimmed, so its refusal does not depend on asking for
    // the same trim.
    if constexpr (std::is_same_v<TypeParam, Full>)
      g.DAWGBuild();
    else
      g.DAWGBuild(5);
    // FAIL records the failure and returns without throwing, so the handler below does not see it.
    FAIL() << "built twice";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("DAWGBuild: already built"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(messages.str(), "") << "refused before the build message";
  EXPECT_EQ(this->answers(g), want);
}

}  // namespace
