/*
 * Writes graphs to DOT files and compares the bytes with lines put together from the graph's own
 * vertices. The typed tests run for the full and the trimmed graph; each kind supplies how to
 * build a graph, how its node lines look and how large a long run becomes. Each test works in a
 * fresh temporary directory, where exported writes a file and reads it back. The last tests use no
 * files: they set edges on single vertices by hand and check how the edge iterators and the DOT
 * edge lines visit them.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "graph-probes.h"
#include "relief/graph/dawg.h"

namespace {

namespace fs = std::filesystem;
using Heavy = HeavyDAWGVertex<char>;

// Takes an untyped address, so that this one instantiation names the vertices of both graphs; the
// expected lines rely on both being numbered alike.
std::string id(const void* v) { return std::to_string(DAGVertex<char, Heavy>::dotId(v)); }

// What differs between the graphs in these tests: how they are made and the
// label of their node lines.
struct Full {
  using Graph = CDAWG;
  static std::unique_ptr<Graph> make(const std::string& text) {
    return std::make_unique<Graph>(text);
  }
  static std::string nodeLine(const Graph::Vertex* v) {
    return id(v) + " [label=\"" + std::to_string(v->getFrequency()) + "\", longest_path=\"" +
           std::to_string(v->llp()) + "\"];";
  }
  static constexpr int kRunNodes = 1000001, kRunEdges = 1000000;
};

// With a trim of 8, texts of up to 8 characters give the full graph's shape.
struct Trimmed {
  using Graph = CTrimmedDAWG;
  static std::unique_ptr<Graph> make(const std::string& text) {
    return std::make_unique<Graph>(text, 8);
  }
  static std::string nodeLine(const Graph::Vertex* v) { return id(v) + " [label=\"\"];"; }
  // The trim keeps words of up to 8 letters, so a run of any greater length leaves the root and
  // "a" to "aaaaaaaa": 9 nodes joined by 8 edges.
  static constexpr int kRunNodes = 9, kRunEdges = 8;
};

// An edge line ends in "]" and a node line in "];". The count in the long-run test tells them
// apart by that semicolon.
std::string edgeLine(const void* from, const void* to, char label) {
  return id(from) + " -> " + id(to) + " [label=\"" + label + "\"]";
}

// Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as an empty
// string, so a missing export shows up as a failed comparison.
std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<std::string> entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // Directory iteration has no specified order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  return names;
}

template <class Kind>
class GraphExport : public testing::Test {
 protected:
  using Graph = typename Kind::Graph;

  void SetUp() override {
    // mkdtemp writes the generated name over the X's, so it needs a buffer that can be changed,
    // and dir is set only after the call.
    std::string pattern = (fs::path(testing::TempDir()) / "graph-export-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string exported(Graph& g, const std::string& name = "graph.dot") {
    const fs::path file = dir / name;
    g.toDot(file.c_str());
    return contents(file);
  }

  fs::path dir;
};

using Kinds = testing::Types<Full, Trimmed>;
TYPED_TEST_SUITE(GraphExport, Kinds);

TYPED_TEST(GraphExport, AbbIsWrittenInPreorderOverTheSuffixLinks) {
  auto g = TypeParam::make("abb");
  const auto* r = g->getRoot();
  const auto* p0 = walk(*g, "a");
  const auto* s = walk(*g, "b");
  const auto* p1 = walk(*g, "ab");
  const auto* p2 = walk(*g, "abb");
  ASSERT_TRUE(p0 && s && p1 && p2);
  EXPECT_EQ(g->getNumNodes(), 5);
  EXPECT_EQ(g->getNumEdges(), 5);
  // Each vertex writes its out-edges in alphabet order and then its own line, before its suffix
  // children follow, newest first. From the root that gives s with its children p2 and p1, then
  // p0. p2 has no out-edges, so only its node line appears.
  const std::vector<std::string> expected = {
      "digraph G {",           edgeLine(r, p0, 'a'),    edgeLine(r, s, 'b'),
      TypeParam::nodeLine(r),  edgeLine(s, p2, 'b'),    TypeParam::nodeLine(s),
      TypeParam::nodeLine(p2), edgeLine(p1, p2, 'b'),   TypeParam::nodeLine(p1),
      edgeLine(p0, p1, 'b'),   TypeParam::nodeLine(p0), "}",
  };
  const std::string dot = this->exported(*g);
  EXPECT_EQ(lines(dot), expected);
  // lines() gives the same result with or without a final newline, so that is checked on the raw
  // text.
  EXPECT_EQ(dot.back(), '\n');
}

TYPED_TEST(GraphExport, EmptyTextIsTheRootAlone) {
  auto g = TypeParam::make("");
  EXPECT_EQ(g->getNumNodes(), 1);
  EXPECT_EQ(g->getNumEdges(), 0);
  EXPECT_EQ(this->exported(*g), "digraph G {\n" + TypeParam::nodeLine(g->getRoot()) + "\n}\n");
}

TYPED_TEST(GraphExport, ExportingAgainReplacesTheFile) {
  auto abb = TypeParam::make("abb");
  auto empty = TypeParam::make("");
  const std::string alone = this->exported(*empty, "alone.dot");
  // The longer graph goes to graph.dot first, so that any of its lines surviving the second,
  // shorter export would show. The directory listing then shows that no helper file stays behind.
  this->exported(*abb);
  EXPECT_EQ(this->exported(*empty), alone);
  EXPECT_EQ(entries(this->dir), (std::vector<std::string>{"alone.dot", "graph.dot"}));
}

TYPED_TEST(GraphExport, FileNamedByAStringGetsTheSameExport) {
  auto g = TypeParam::make("abb");
  const std::string byPointer = this->exported(*g);
  const std::string name = (this->dir / "by-string.dot").string();
  g->toDot(name);
  EXPECT_EQ(contents(name), byPointer);
}

TYPED_TEST(GraphExport, LinkedFileGetsExactlyTheExport) {
  auto empty = TypeParam::make("");
  const std::string alone = this->exported(*empty, "alone.dot");
  { std::ofstream(this->dir / "real.dot") << "old content\n"; }
  // The stream above closes at its brace, so the old content is on disk before the export goes
  // through the link. The relative target is resolved from the link's own directory.
  fs::create_symlink("real.dot", this->dir / "link.dot");
  this->exported(*empty, "link.dot");
  EXPECT_EQ(contents(this->dir / "real.dot"), alone);
  // Replacing the name with a new file would turn the link into a regular file and leave real.dot
  // with its old content.
  EXPECT_TRUE(fs::is_symlink(this->dir / "link.dot"));
}

TYPED_TEST(GraphExport, UnwritablePathThrowsNamingTheFileAndLeavesNothing) {
  auto g = TypeParam::make("abb");
  fs::create_directory(this->dir / "taken");
  // Two ways to fail: the parent directory doesn't exist, or the name belongs to a directory. In
  // both cases the directory must hold just "taken" afterwards, with no partial export.
  const fs::path targets[] = {this->dir / "missing" / "graph.dot", this->dir / "taken"};
  for (const fs::path& target : targets) {
    try {
      g->toDot(target.c_str());
      ADD_FAILURE() << "no exception for " << target;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(entries(this->dir), std::vector<std::string>{"taken"});
    EXPECT_TRUE(fs::is_directory(this->dir / "taken"));
  }
}

TYPED_TEST(GraphExport, GraphvizReadsEveryExport) {
  if (std::system("command -v dot >/dev/null 2>&1") != 0) GTEST_SKIP() << "dot is not installed";
  // The last three texts are longer than the trim of 8, so the trimmed graph is exported in a form
  // that differs from the full one; the empty text gives a graph without edges.
  for (const std::string text : {"abb", "", "acgtacgatt", "mississippi", "aaaaaaaaaaaa"}) {
    auto g = TypeParam::make(text);
    const fs::path dot = this->dir / "graph.dot";
    const fs::path svg = this->dir / "graph.svg";
    this->exported(*g);
    const std::string command = "dot -Tsvg '" + dot.string() + "' -o '" + svg.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << text << "\n" << contents(dot);
    EXPECT_NE(contents(svg).find("<svg"), std::string::npos) << text;
  }
}

TYPED_TEST(GraphExport, RunAsLongAsTheTextIsCountedAndExported) {
  const int n = 1000000;
  auto g = TypeParam::make(std::string(n, 'a'));
  EXPECT_EQ(g->getNumNodes(), TypeParam::kRunNodes);
  EXPECT_EQ(g->getNumEdges(), TypeParam::kRunEdges);
  const std::string dot = this->exported(*g);
  std::size_t nodeLines = 0, edgeLines = 0;
  // Each node or edge line holds exactly one ']', as the labels here are numbers, empty or 'a'. A
  // ']' followed by ';' therefore counts a node, and any other an edge.
  for (std::size_t at = 0; (at = dot.find(']', at)) != std::string::npos; ++at)
    ++(dot.compare(at, 2, "];") == 0 ? nodeLines : edgeLines);
  EXPECT_EQ(nodeLines, static_cast<std::size_t>(TypeParam::kRunNodes));
  EXPECT_EQ(edgeLines, static_cast<std::size_t>(TypeParam::kRunEdges));
  EXPECT_EQ(dot.compare(0, 12, "digraph G {\n"), 0);
  EXPECT_EQ(dot.substr(dot.size() - 2), "}\n");
}

// Out-edges of a vertex built by hand over the alphabet $, a, b, c, d.
class OutEdges : public testing::Test {
 protected:
  using V = Heavy;
  using It = EdgeIterator<char, V>;
  // The tests below name slots by number, so the numbering is pinned first: '$' has slot 0, 'a' to
  // 'd' have 1 to 4, and 5 is the end.
  void SetUp() override {
    text.addSequence("abcd", "");
    ASSERT_EQ(text.get_dict_size(), 5);
    ASSERT_EQ(text.c2i('a'), 1);
    ASSERT_EQ(text.c2i('c'), 3);
  }
  // Declared before x and y, which keep company with its address: it is constructed before them
  // and destroyed after them.
  CTextContainer text;
  V x{1, &text}, y{1, &text};
};

TEST_F(OutEdges, IteratorStepsOverTheEmptySlots) {
  V v(0, &text);
  v.setEdge('a', &x);
  v.setEdge('c', &y);
  EXPECT_TRUE(v.hasEdges());
  EXPECT_EQ(v.getNEdges(), 2);

  // Slots 1 and 3 are filled, so the iterator starts at 1, past the empty slot 0, then goes to 3
  // and to the end at 5. There it answers a null target and '\0', and a further step leaves it in
  // place.
  auto e = edgesBegin(&v);
  EXPECT_FALSE(e != It(1, &v));
  EXPECT_EQ(e.label(), 'a');
  EXPECT_EQ(e.pointsTo(), &x);
  e++;
  EXPECT_FALSE(e != It(3, &v));
  EXPECT_EQ(e.label(), 'c');
  EXPECT_EQ(e.pointsTo(), &y);
  e++;
  EXPECT_FALSE(e != edgesEnd(&v));
  EXPECT_FALSE(e != It(5, &v));
  EXPECT_EQ(e.pointsTo(), nullptr);
  EXPECT_EQ(e.label(), '\0');
  e++;
  EXPECT_FALSE(e != It(5, &v));
  // The same index of another vertex is another place.
  EXPECT_TRUE(It(1, &v) != It(1, &x));

  std::ostringstream dot;
  v.edgesToDot(dot);
  EXPECT_EQ(dot.str(), edgeLine(&v, &x, 'a') + "\n" + edgeLine(&v, &y, 'c') + "\n");
}

TEST_F(OutEdges, PrefixStepDereferenceAndRangeForVisitTheSameEdges) {
  V v(0, &text);
  v.setEdge('a', &x);
  v.setEdge('c', &y);

  auto e = edgesBegin(&v);
  // The prefix step returns the iterator itself, not a copy, so the addresses agree. This one step
  // goes from slot 1 to slot 3.
  EXPECT_EQ(&++e, &e);
  EXPECT_TRUE(e == It(3, &v));
  const relief::OutEdge<V> edge = *e;
  EXPECT_EQ(edge.label, 'c');
  EXPECT_EQ(edge.target, &y);
  ++e;
  EXPECT_TRUE(e == edgesEnd(&v));
  ++e;
  EXPECT_TRUE(e == edgesEnd(&v));
  EXPECT_EQ((*e).target, nullptr);

  std::string labels;
  std::vector<V*> targets;
  for (auto [label, target] : relief::outEdges(&v)) {
    labels += label;
    targets.push_back(target);
  }
  EXPECT_EQ(labels, "ac");
  EXPECT_EQ(targets, (std::vector<V*>{&x, &y}));
  EXPECT_EQ(std::distance(edgesBegin(&v), edgesEnd(&v)), 2);

  // Through a const vertex the range is read-only.
  const V* cv = &v;
  std::vector<const V*> constTargets;
  for (auto [label, target] : relief::outEdges(cv)) constTargets.push_back(target);
  static_assert(std::is_same_v<decltype((*relief::outEdges(cv).begin()).target), const V*>);
  EXPECT_EQ(constTargets, (std::vector<const V*>{&x, &y}));

  V bare(0, &text);
  EXPECT_TRUE(relief::outEdges(&bare).begin() == relief::outEdges(&bare).end());
}

TEST_F(OutEdges, ConstIteratorWalksTheSameEdgesReadOnly) {
  V v(0, &text);
  // 'c' is set before 'a', yet the walk gives "ac": the order follows the alphabet slots, not the
  // order of setting.
  v.setEdge('c', &y);
  v.setEdge('a', &x);
  const V* cv = &v;
  static_assert(std::is_same_v<decltype(constEdgesBegin(cv).pointsTo()), const V*>);
  std::string labels;
  std::vector<const V*> targets;
  for (auto e = constEdgesBegin(cv); e != constEdgesEnd(cv); e++) {
    labels += e.label();
    targets.push_back(e.pointsTo());
  }
  EXPECT_EQ(labels, "ac");
  EXPECT_EQ(targets, (std::vector<const V*>{&x, &y}));
}

TEST_F(OutEdges, VertexWithoutEdgesHasNothingToVisit) {
  V bare(0, &text);
  // Unlike bare, this vertex has had edges, each then set back to null. It must be
  // indistinguishable from one that never had any.
  V emptied(0, &text);
  emptied.setEdge('b', &x);
  emptied.setEdge('d', &y);
  emptied.setEdge('b', nullptr);
  emptied.setEdge('d', nullptr);
  for (V* v : {&bare, &emptied}) {
    EXPECT_FALSE(v->hasEdges());
    EXPECT_EQ(v->getNEdges(), 0);
    // The range starts below the first slot and includes getMaxNEdges() itself, so indexes at and
    // beyond the limits must answer null as well.
    for (int i = -1; i <= v->getMaxNEdges(); ++i) EXPECT_EQ(v->getEdge(i), nullptr) << i;
    EXPECT_FALSE(edgesBegin(v) != edgesEnd(v));
    EXPECT_FALSE(constEdgesBegin(static_cast<const V*>(v)) !=
                 constEdgesEnd(static_cast<const V*>(v)));
    std::ostringstream dot;
    v->edgesToDot(dot);
    EXPECT_EQ(dot.str(), "");
  }
}

}  // namespace
