#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "relief/graph/dawg.h"
#include "test-files.h"

namespace {

using Light = LightDAWGVertex<char>;

template <class V>
V* walk(V* v, const std::string& word) {
  for (char c : word) v = v ? v->getEdge(c) : nullptr;
  return v;
}

std::string id(const void* v) { return std::to_string(DAGVertex<char, Light>::dotId(v)); }
std::string edgeLine(const void* from, const void* to, char label) {
  return id(from) + " -> " + id(to) + " [label=\"" + label + "\"]";
}
std::string nodeLine(const Light* v) {
  return id(v) + " [label=\"" + std::to_string(v->llp()) + "\"];";
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A graph built with what it printed on standard output.
template <class... Args>
std::pair<std::unique_ptr<CLightDAWG>, std::string> build(Args&&... args) {
  testing::internal::CaptureStdout();
  auto g = std::make_unique<CLightDAWG>(std::forward<Args>(args)...);
  return {std::move(g), testing::internal::GetCapturedStdout()};
}

// The vertices of the untrimmed graph of abb, named by their words; abb
// also holds bb.
struct Abb {
  CLightDAWG graph{"abb"};
  Light* root = graph.getRoot();
  Light* a = walk(root, "a");
  Light* ab = walk(root, "ab");
  Light* abb = walk(root, "abb");
  Light* b = walk(root, "b");
};

TEST(LightDAWG, AbbIsCountedAndWrittenDepthFirstAlongItsEdges) {
  Abb g;
  ASSERT_EQ(walk(g.root, "bb"), g.abb);
  EXPECT_EQ(g.graph.getNumNodes(), 5);
  EXPECT_EQ(g.graph.getNumEdges(), 5);
  // Again: the second count clears what the first one marked.
  EXPECT_EQ(g.graph.getNumNodes(), 5);
  EXPECT_EQ(g.graph.getNumEdges(), 5);
  EXPECT_EQ(g.b->getNumNodes(), 2);
  EXPECT_EQ(g.b->lsp(), 1);
  EXPECT_EQ(g.abb->lsp(), 2);
  EXPECT_EQ(g.abb->get_suffix_parent(), g.b);
  EXPECT_EQ(g.root->get_suffix_parent(), nullptr);

  std::ostringstream dot;
  g.root->toDot(dot);
  const std::vector<std::string> expected = {
      edgeLine(g.root, g.a, 'a'),
      edgeLine(g.root, g.b, 'b'),
      nodeLine(g.root),
      edgeLine(g.a, g.ab, 'b'),
      nodeLine(g.a),
      edgeLine(g.ab, g.abb, 'b'),
      nodeLine(g.ab),
      nodeLine(g.abb),
      edgeLine(g.b, g.abb, 'b'),
      nodeLine(g.b),
  };
  EXPECT_EQ(lines(dot.str()), expected);
}

// Destruction cuts the graph to the spanning tree of the first depth-first
// arrivals, then ends the vertices along it, children first.
TEST(LightDAWG, AbbIsDestroyedAlongASpanningTreeChildrenFirst) {
  Abb g;
  g.root->clearVisited();
  g.root->isolate();
  EXPECT_EQ(g.b->getNEdges(), 0);  // its edge led to abb, reached before
  EXPECT_EQ(g.root->getNEdges(), 2);
  EXPECT_EQ(g.a->getEdge('b'), g.ab);
  EXPECT_EQ(g.ab->getEdge('b'), g.abb);
  EXPECT_EQ(g.graph.getNumNodes(), 5);
  EXPECT_EQ(g.graph.getNumEdges(), 4);

  // The order in which destroy_children_rec ends them.
  std::vector<Light*> ended;
  walkDepthFirst(
      g.root, [](Light*) {}, [](Light*, int, Light*) { return true; },
      [&](Light* v) { ended.push_back(v); });
  EXPECT_EQ(ended, (std::vector<Light*>{g.abb, g.ab, g.a, g.b, g.root}));

  g.root->destroy_children_rec();
  EXPECT_EQ(g.root->getNEdges(), 0);
  EXPECT_EQ(g.graph.getNumNodes(), 1);
}

// Marks left by walks from inner vertices lie below the unmarked root.
TEST(LightDAWG, CountsFromTheRootAreWholeWhateverEarlierWalksMarked) {
  Abb g;
  EXPECT_EQ(g.b->getNumNodes(), 2);
  EXPECT_EQ(g.graph.getNumNodes(), 5);
  EXPECT_EQ(g.ab->getNumEdgesRec(), 1);  // marks ab and abb
  g.abb->clearVisited();
  EXPECT_EQ(g.graph.getNumEdges(), 5);
  std::ostringstream dot;
  g.root->toDot(dot);
  // The counts and the export keep their marks to themselves: of the marks,
  // only ab's is left, and it stops this walk there.
  EXPECT_EQ(g.root->getNumNodesRec(), 4);
  // Now all are marked; the walk takes its start whatever its mark.
  EXPECT_EQ(g.root->getNumNodesRec(), 1);
}

// A vertex made outside the graph's pool, hung in as the target of two
// edges, and walks that start at it: the walks take every vertex once,
// whether it lives in the pool or not.
TEST(LightDAWG, VerticesFromOutsideThePoolAreTakenOnce) {
  Abb g;
  Light outside(1, g.graph.getTextContainer().get());
  outside.setEdge('b', g.ab);
  g.a->setEdge('a', &outside);
  g.b->setEdge('a', &outside);
  EXPECT_EQ(g.graph.getNumNodes(), 6);
  EXPECT_EQ(g.graph.getNumEdges(), 8);
  EXPECT_EQ(outside.getNumNodes(), 3);  // itself, ab, abb
  EXPECT_EQ(outside.getNumEdges(), 2);
  std::ostringstream dot;
  g.root->toDot(dot);
  const std::string written = dot.str();
  EXPECT_EQ(std::count(written.begin(), written.end(), ';'), 6) << written;
  EXPECT_NE(written.find(nodeLine(&outside)), std::string::npos);
}

TEST(LightDAWG, GraphvizReadsTheExport) {
  if (std::system("command -v dot >/dev/null 2>&1") != 0) GTEST_SKIP() << "dot is not installed";
  test_files::ScratchDir dir;
  const std::string dot = (dir / "graph.dot").string(), svg = (dir / "graph.svg").string();
  for (const std::string text : {"abb", "", "acgtacgatt", "mississippi"}) {
    for (const int trim : {-1, 3}) {
      testing::internal::CaptureStdout();
      CLightDAWG g(text, trim);
      testing::internal::GetCapturedStdout();
      g.toDot(dot.c_str());
      const std::string command = "dot -Tsvg '" + dot + "' -o '" + svg + "' 2>&1";
      EXPECT_EQ(std::system(command.c_str()), 0) << text << "\n" << test_files::slurp(dot);
      EXPECT_NE(test_files::slurp(svg).find("<svg"), std::string::npos) << text;
    }
  }
}

// An output that takes `room` characters, then fails.
class ShortOutput : public std::streambuf {
 public:
  explicit ShortOutput(int room) : room(room) {}

 protected:
  int_type overflow(int_type c) override { return room-- > 0 ? c : traits_type::eof(); }

 private:
  int room;
};

// The walks borrow edge slots for their way back; an export that fails
// deep down gives them all back.
TEST(LightDAWG, ExportFailingHalfWayLeavesTheGraphWhole) {
  const std::string text = "acgtacgttgcaaacgtgtgcatgcattgca";
  CLightDAWG g(text);
  const CDAWG full(text);
  ShortOutput room(2000);
  std::ostream os(&room);
  os.exceptions(std::ios::badbit);
  EXPECT_THROW(g.getRoot()->toDot(os), std::ios::failure);
  EXPECT_EQ(g.getNumNodes(), full.getNumNodes());
  EXPECT_EQ(g.getNumEdges(), full.getNumEdges());
  for (const std::string word : {"acgtacgttg", "tgcatgcattgca", "gtgtg"})
    EXPECT_NE(walk(g.getRoot(), word), nullptr) << word;
}

// The mark lies in the room the base object leaves at its end: a light
// vertex costs its base, its suffix link and its edge slots, the link and
// the slots as 4-byte vertex numbers; 48 bytes over DNA, less than a vertex
// of the full DAWG.
TEST(LightDAWG, VertexAddsOnlyItsSuffixLinkToTheBase) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "acgt"[(i * 7 + i / 13) % 4];
  const CLightDAWG light(text);
  const CDAWG full(text);
  ASSERT_EQ(light.getNumNodes(), full.getNumNodes());
  const auto vertexBytes = [](const auto& g) {
    return g.size_in_bytes() - g.getTextContainer()->size_in_bytes() - sizeof g;
  };
  const std::size_t nodes = static_cast<std::size_t>(light.getNumNodes());
  EXPECT_LE(vertexBytes(light), nodes * (sizeof(DAGVertex<char, Light>) + 6 * 4) + 1024);
  EXPECT_LT(vertexBytes(light), vertexBytes(full));
}

TEST(LightDAWG, AbbabWithTrimTwoHasTheTrimmedGraphsSixVertices) {
  const auto [g, out] = build("abbab", 2);
  EXPECT_EQ(out, "Building a shaved DAWG with the trim of length 2\n");
  EXPECT_EQ(g->getNumNodes(), 6);
  EXPECT_EQ(g->getNumEdges(), 5);
  Light* root = g->getRoot();
  Light* a = walk(root, "a");
  Light* b = walk(root, "b");
  Light* ab = walk(root, "ab");
  ASSERT_TRUE(a && b && ab && walk(root, "bb") && walk(root, "ba"));
  EXPECT_EQ(ab->getNEdges(), 0);
  EXPECT_EQ(ab->get_suffix_parent(), b);
  EXPECT_EQ(walk(root, "ba")->get_suffix_parent(), a);
  EXPECT_EQ(walk(root, "abb"), nullptr);
  EXPECT_EQ(walk(root, "bab"), nullptr);
  EXPECT_EQ(a->llp(), 1);
  EXPECT_EQ(ab->llp(), 2);
}

struct HasCase {
  const char* text;
  int trim;  // negative: untrimmed
  const char* query;
  int k;
  bool found;
};

class HasString : public testing::TestWithParam<HasCase> {};

TEST_P(HasString, TellsWhetherAPathSpellsTheQueryWithinTheBudget) {
  const HasCase& c = GetParam();
  const auto [g, out] = build(std::string(c.text), c.trim);
  EXPECT_EQ(g->hasString(c.query, c.k), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HasString,
    testing::Values(
        // The trimmed graph has no path for abb or bab, though bab occurs.
        HasCase{"abbab", 2, "ab", 0, true}, HasCase{"abbab", 2, "bb", 0, true},
        HasCase{"abbab", 2, "ba", 0, true}, HasCase{"abbab", 2, "abb", 0, false},
        HasCase{"abbab", 2, "bab", 0, false}, HasCase{"abbab", -1, "bab", 0, true},
        HasCase{"abbab", -1, "abb", 0, true}, HasCase{"abbab", -1, "aa", 0, false},
        HasCase{"abbab", -1, "aa", 1, true}, HasCase{"abbab", -1, "aaa", 1, false},
        HasCase{"abbab", -1, "aaa", 2, true}, HasCase{"abbab", -1, "xbb", 0, false},
        HasCase{"abbab", -1, "xbb", 1, true},
        // A negative budget sets no limit: any delimiter-free path of the
        // query's length will do, and the longest here has three letters.
        HasCase{"ab$bba", -1, "xyz", -1, true}, HasCase{"ab$bba", -1, "wxyz", -1, false},
        HasCase{"ab$bba", -1, "b$b", -1, false}, HasCase{"ab$bba", -1, "b$b", 3, false},
        HasCase{"", -1, "", 0, true}, HasCase{"", -1, "a", -1, false}, HasCase{"", 3, "", 0, true},
        HasCase{"abb", -1, "", 0, true}),
    [](const auto& info) {
      const HasCase& c = info.param;
      std::string name = std::string(*c.text ? c.text : "empty") + "_" +
                         (c.trim < 0 ? std::string("full") : "trim" + std::to_string(c.trim)) +
                         "_" + (*c.query ? c.query : "empty") + "_k" +
                         (c.k < 0 ? std::string("any") : std::to_string(c.k));
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(LightDAWG, FrequencyTotalOfTheSearchStaysZero) {
  const CLightDAWG g("abbab");
  CFLIS<Light> frontier, next;
  frontier.addFLI(CFLI<Light>(g.getRoot()), false);
  for (char c : std::string("xbx")) {
    int total = -1;
    frontier.advance(&next, c, -1, false, &total);
    EXPECT_EQ(total, 0);
    EXPECT_GT(next.get_num_FLIs(), 0);
    std::swap(frontier, next);
  }
}

TEST(LightDAWG, EmptyTextIsTheRootAloneForAnyTrim) {
  for (const int trim : {-1, 0, 1, 5}) {
    SCOPED_TRACE(trim);
    const auto [g, out] = build("", trim);
    EXPECT_EQ(out, trim < 0 ? ""
                            : "Building a shaved DAWG with the trim of length " +
                                  std::to_string(trim) + "\n");
    EXPECT_EQ(g->getNumNodes(), 1);
    EXPECT_EQ(g->getNumEdges(), 0);
    std::ostringstream dot;
    g->getRoot()->toDot(dot);
    EXPECT_EQ(dot.str(), nodeLine(g->getRoot()) + "\n");
  }
}

TEST(LightDAWG, ConstructorsWithoutATrimPrintNothingAndShareTheText) {
  auto text = std::make_shared<CTextContainer>();
  text->addSequence("abb", "");
  text->addSequence("ba", "");
  const std::shared_ptr<const CTextContainer> shared = text;
  const auto [fromString, out1] = build(std::string("abb$ba"));
  const auto [fromList, out2] = build(std::vector<std::string>{"abb", "", "ba"});
  const auto [fromText, out3] = build(shared);
  const auto [negative, out4] = build(shared, -3);
  for (const std::string& out : {out1, out2, out3, out4}) EXPECT_EQ(out, "");
  for (const CLightDAWG* g : {fromString.get(), fromList.get(), fromText.get(), negative.get()}) {
    EXPECT_EQ(g->getNumNodes(), CDAWG("abb$ba").getNumNodes());
    EXPECT_EQ(g->getNumEdges(), CDAWG("abb$ba").getNumEdges());
  }
  EXPECT_EQ(fromText->getTextContainer(), shared);
  EXPECT_EQ(negative->getTextContainer(), shared);
}

TEST(LightDAWG, TrimZeroIsRejectedBeforeTheBuildMessage) {
  testing::internal::CaptureStdout();
  EXPECT_THROW(CLightDAWG("abb", 0), std::invalid_argument);
  EXPECT_THROW(CLightDAWG(std::vector<std::string>{"ab"}, 0), std::invalid_argument);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(LightDAWG, RunAsLongAsTheTextIsBuiltCountedWrittenAndDestroyed) {
  const int n = 1000000;
  auto g = std::make_unique<CLightDAWG>(std::string(n, 'a'));
  EXPECT_EQ(g->getNumNodes(), n + 1);
  EXPECT_EQ(g->getNumEdges(), n);
  std::ostringstream dot;
  g->getRoot()->toDot(dot);
  const std::string written = dot.str();
  std::size_t nodeLines = 0, edgeLines = 0;
  for (std::size_t at = 0; (at = written.find(']', at)) != std::string::npos; ++at)
    ++(written.compare(at, 2, "];") == 0 ? nodeLines : edgeLines);
  EXPECT_EQ(nodeLines, static_cast<std::size_t>(n + 1));
  EXPECT_EQ(edgeLines, static_cast<std::size_t>(n));
  g->getRoot()->destroy_children();
  EXPECT_EQ(g->getNumNodes(), 1);
}

// Random texts of the letters of alphabet, sometimes several joined by the
// delimiter.
std::shared_ptr<const CTextContainer> randomText(std::mt19937& random, const std::string& alphabet,
                                                 int maxLength) {
  auto text = std::make_shared<CTextContainer>();
  const unsigned count = random() % 4 == 0 ? 2 + random() % 2 : 1;
  for (unsigned k = 0; k < count; ++k) {
    std::string s;
    const unsigned length = random() % static_cast<unsigned>(maxLength + 1);
    for (unsigned i = 0; i < length; ++i) s += alphabet[random() % alphabet.size()];
    if (!s.empty()) text->addSequence(s, "");
  }
  return text;
}

const char* const kAlphabets[] = {"ab", "abc", "acgt"};

// Walked from the roots along edges, the light graph and the other pair up
// vertex for vertex: the same lengths, edges and suffix links. Returns the
// light vertices, in the order they were paired.
template <class Graph>
std::vector<Light*> expectSameShape(const CLightDAWG& light, const Graph& other) {
  using V = typename Graph::Vertex;
  std::vector<Light*> order{light.getRoot()};
  std::map<const Light*, const V*> partner{{light.getRoot(), other.getRoot()}};
  std::set<const V*> paired{other.getRoot()};
  std::queue<std::pair<Light*, V*>> pending;
  pending.push({light.getRoot(), other.getRoot()});
  while (!pending.empty()) {
    auto [l, o] = pending.front();
    pending.pop();
    EXPECT_EQ(l->llp(), o->llp());
    for (int i = 0; i < l->getMaxNEdges(); ++i) {
      Light* lt = l->getEdge(i);
      V* ot = o->getEdge(i);
      EXPECT_EQ(lt == nullptr, ot == nullptr) << "slot " << i << " at llp " << l->llp();
      if (!lt || !ot) continue;
      const auto [at, isNew] = partner.emplace(lt, ot);
      if (isNew) {
        EXPECT_TRUE(paired.insert(ot).second);
        order.push_back(lt);
        pending.push({lt, ot});
      } else {
        EXPECT_EQ(at->second, ot);
      }
    }
  }
  EXPECT_EQ(static_cast<int>(partner.size()), other.getNumNodes());
  EXPECT_EQ(light.getNumNodes(), other.getNumNodes());
  EXPECT_EQ(light.getNumEdges(), other.getNumEdges());
  for (const auto& [l, o] : partner) {
    const Light* parent = l->get_suffix_parent();
    EXPECT_EQ(parent ? partner.at(parent) : nullptr, o->get_suffix_parent());
    EXPECT_EQ(l->lsp(), o->lsp());
  }
  return order;
}

TEST(LightDAWGAgainstFull, RandomTextsGiveTheFullGraph) {
  std::mt19937 random(41);
  for (int round = 0; round < 300; ++round) {
    const auto text = randomText(random, kAlphabets[round % 3], 40);
    SCOPED_TRACE(round);
    const CLightDAWG light(text);
    const CDAWG full(text);
    std::vector<Light*> vertices = expectSameShape(light, full);
    // Counts from inner vertices leave marks all over; counts from the root
    // must not mind them.
    for (int i = 0; i < 4; ++i) vertices[random() % vertices.size()]->getNumNodes();
    EXPECT_EQ(light.getNumNodes(), full.getNumNodes());
    vertices[random() % vertices.size()]->clearVisited();
    EXPECT_EQ(light.getNumEdges(), full.getNumEdges());
  }
}

// Queries over the letters of the text and one letter it lacks, half of
// them cut from the text.
std::string randomQuery(std::mt19937& random, const CTextContainer& text,
                        const std::string& alphabet) {
  const unsigned length = random() % 9;
  std::string q;
  const std::size_t n = text.length_raw();
  if (random() % 2 == 0 && n >= length) {
    const std::size_t start = random() % (n - length + 1);
    for (std::size_t i = 0; i < length; ++i) q += text.get_character(static_cast<int>(start + i));
  } else {
    const std::string letters = alphabet + "x";
    for (unsigned i = 0; i < length; ++i) q += letters[random() % letters.size()];
  }
  return q;
}

// Against the positions the search finds on the graph with positions: the
// empty query is found even in an empty text, which has no position.
template <class Graph>
void expectSameAnswers(std::mt19937& random, const CLightDAWG& light, Graph& other,
                       const std::string& alphabet) {
  for (int i = 0; i < 40; ++i) {
    const std::string q = randomQuery(random, *light.getTextContainer(), alphabet);
    for (const int k : {-1, 0, 1, 2}) {
      std::set<int> ends;
      other.findString(q, k, ends);
      EXPECT_EQ(light.hasString(q, k), q.empty() || !ends.empty()) << q << " k " << k;
    }
  }
}

TEST(LightDAWGAgainstFull, RandomQueriesAreFoundWhereTheFullGraphFindsThem) {
  std::mt19937 random(47);
  for (int round = 0; round < 100; ++round) {
    const char* alphabet = kAlphabets[round % 3];
    const auto text = randomText(random, alphabet, 40);
    SCOPED_TRACE(round);
    const CLightDAWG light(text);
    CDAWG full(text);
    expectSameAnswers(random, light, full, alphabet);
  }
}

TEST(LightDAWGAgainstTrimmed, RandomQueriesAreFoundWhereTheTrimmedGraphFindsThem) {
  std::mt19937 random(53);
  for (int round = 0; round < 100; ++round) {
    const char* alphabet = kAlphabets[round % 3];
    const auto text = randomText(random, alphabet, 40);
    const int k = 1 + static_cast<int>(random() % 6);
    SCOPED_TRACE(testing::Message() << "round " << round << ", trim " << k);
    testing::internal::CaptureStdout();
    const CLightDAWG light(text, k);
    CTrimmedDAWG trimmed(text, k);
    testing::internal::GetCapturedStdout();
    expectSameAnswers(random, light, trimmed, alphabet);
  }
}

TEST(LightDAWGAgainstTrimmed, RandomTextsGiveTheTrimmedGraph) {
  std::mt19937 random(43);
  for (int round = 0; round < 300; ++round) {
    const auto text = randomText(random, kAlphabets[round % 3], 40);
    const int k = 1 + static_cast<int>(random() % 8);
    SCOPED_TRACE(testing::Message() << "round " << round << ", k " << k);
    testing::internal::CaptureStdout();
    const CLightDAWG light(text, k);
    const CTrimmedDAWG trimmed(text, k);
    testing::internal::GetCapturedStdout();
    expectSameShape(light, trimmed);
  }
}

}  // namespace
