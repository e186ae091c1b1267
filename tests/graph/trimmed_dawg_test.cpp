/*
 * Tests the trimmed word graph against answers written out by hand, against the full DAWG and
 * against a plain search of the text. Trimmed graphs come from buildQuietly, except where the
 * constructor is expected to throw, and their vertices are then found by walking words from the
 * root. Small texts pin down exact links, list order and positions; seeded random texts cover the
 * general rules for trims 1 to 8. The memory tests replace malloc and its kin with counting
 * versions and compare readings taken before and after the vertices live, so whatever else
 * allocates in between must be gone by the second reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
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

#include "graph-probes.h"
#include "relief/graph/dawg.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer wraps malloc itself, and finds leaks on its own.
namespace {
// Tests that compare heap readings look at this flag and skip: with a count fixed at zero, a check
// that the heap grew could not pass.
constexpr bool kCountsHeap = false;
long heapInUse() { return 0; }
}  // namespace
#else
// The heap blocks alive in the process: malloc and its kin are wrapped
// around the C library's own, so that every block the vertices take and give
// back is seen.
namespace {
// Counts blocks, not bytes. The constant initializer makes it ready before any constructor runs,
// since malloc is already called by then; it is atomic because any thread may allocate.
std::atomic<long> liveBlocks{0};
}  // namespace

extern "C" {
// The wrappers must go through these entry points: calling malloc from inside malloc would recurse
// without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);

void* malloc(std::size_t size) {
  void* block = __libc_malloc(size);
  // A failed request returns null and is not counted, which matches free, where null takes nothing
  // off. Relaxed order is enough because no other data is published through the counter.
  if (block) liveBlocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}
void* calloc(std::size_t count, std::size_t size) {
  void* block = __libc_calloc(count, size);
  if (block) liveBlocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}
void* realloc(void* old, std::size_t size) {
  void* block = __libc_realloc(old, size);
  // The two comparisons give 0 or 1 each. Resizing a live block, moved or not, adds 1 - 1 = 0; a
  // null old block makes this a plain allocation and adds 1 - 0 = 1.
  liveBlocks.fetch_add((block != nullptr) - (old != nullptr), std::memory_order_relaxed);
  return block;
}
void free(void* block) {
  if (block) liveBlocks.fetch_sub(1, std::memory_order_relaxed);
  __libc_free(block);
}
}

namespace {
constexpr bool kCountsHeap = true;
// The figure covers the whole process, the test framework included, so only the difference between
// two readings means something.
long heapInUse() { return liveBlocks.load(std::memory_order_relaxed); }
}  // namespace
#endif

namespace {

using Vertex = TrimmedDAWGVertex<char>;
using Heavy = HeavyDAWGVertex<char>;

// The vertices below v in the order of the export: pre-order over the
// suffix-link tree, children in list order.
std::vector<Vertex*> exportOrder(Vertex* v) {
  std::ostringstream dot;
  v->toDot(dot);
  std::vector<Vertex*> order;
  std::istringstream lines(dot.str());
  // A line without an arrow is a vertex and must begin with its address as a decimal number; stoll
  // reads that number and ignores what follows, but throws if there is none. The pointers are good
  // only while the graph lives.
  for (std::string line; std::getline(lines, line);)
    if (line.find(" -> ") == std::string::npos)
      order.push_back(reinterpret_cast<Vertex*>(std::stoll(line)));
  return order;
}

// The build message goes to standard output; the tests keep it from there.
template <class... Args>
std::pair<std::unique_ptr<CTrimmedDAWG>, std::string> buildQuietly(Args&&... args) {
  // Only one capture of standard output may be open at a time, so callers must not have one
  // running.
  testing::internal::CaptureStdout();
  try {
    // The graph is held by pointer, so vertex pointers taken from it stay valid when the returned
    // pair is moved.
    auto g = std::make_unique<CTrimmedDAWG>(std::forward<Args>(args)...);
    return {std::move(g), testing::internal::GetCapturedStdout()};
  } catch (...) {
    // The capture has to be closed on this way out too, or the next one would abort the test
    // program.
    testing::internal::GetCapturedStdout();
    throw;
  }
}

// The words of at most two letters are a, b, ab, bb and ba; each has a vertex of its own here,
// which makes six with the root.
TEST(TrimmedDAWG, AbbabWithTrimTwoGivesSixVertices) {
  const auto [g, message] = buildQuietly("abbab", 2);
  EXPECT_EQ(message, "Building a shaved DAWG with the trim of length 2\n");
  EXPECT_EQ(g->getNumNodes(), 6);
  EXPECT_EQ(g->getNumEdges(), 5);

  struct Row {
    std::string word;
    int llp, lsp;
    std::string parent;  // "-" for none
    // own counts the positions stored in the vertex itself, frequency those of its whole
    // suffix-link subtree. For b that is 0 of its own, 1 from bb and 2 from ab, so 3.
    int own, frequency;
    std::vector<int> positions;  // pre-order: own positions, then children in list order
    std::map<char, std::string> edges;
  };
  const Row rows[] = {
      {"", 0, 0, "-", 0, 5, {2, 1, 4, 0, 3}, {{'a', "a"}, {'b', "b"}}},
      {"a", 1, 1, "", 1, 2, {0, 3}, {{'b', "ab"}}},
      {"ab", 2, 2, "b", 2, 2, {1, 4}, {}},
      {"bb", 2, 2, "b", 1, 1, {2}, {}},
      {"b", 1, 1, "", 0, 3, {2, 1, 4}, {{'b', "bb"}, {'a', "ba"}}},
      {"ba", 2, 2, "a", 1, 1, {3}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.word);
    Vertex* v = walk(*g, row.word);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->llp(), row.llp);
    EXPECT_EQ(v->lsp(), row.lsp);
    // The empty word already names the root, so a missing parent needs the separate mark "-".
    EXPECT_EQ(v->get_suffix_parent(), row.parent == "-" ? nullptr : walk(*g, row.parent));
    EXPECT_EQ(v->get_num_pos(), row.own);
    EXPECT_EQ(v->getFrequency(), row.frequency);
    EXPECT_EQ(positions(v), row.positions);
    // The number of edges together with the check of each listed label rules out edges the row
    // does not name.
    EXPECT_EQ(v->getNEdges(), static_cast<int>(row.edges.size()));
    for (const auto& [label, target] : row.edges) EXPECT_EQ(v->getEdge(label), walk(*g, target));
  }
  // Children in list order: root (b, a), b (bb, ab), a (ba).
  std::vector<Vertex*> expected;
  // Sibling order matters, because it also fixes the order of listed positions: the root's {2, 1,
  // 4, 0, 3} is bb, ab, a and ba in turn.
  for (const char* word : {"", "b", "bb", "ab", "a", "ba"}) expected.push_back(walk(*g, word));
  EXPECT_EQ(exportOrder(g->getRoot()), expected);

  // The root and b hold no positions themselves, so theirs comes from below: 2, stored in bb, the
  // first vertex with one in list order.
  EXPECT_EQ(g->getRoot()->get_a_position(), 2);
  EXPECT_EQ(walk(*g, "b")->get_a_position(), 2);
  EXPECT_EQ(walk(*g, "ab")->get_a_position(), 1);
  // Both words occur in the text but are three letters long, and the two-letter vertices ab and ba
  // have no edges to go on with.
  EXPECT_EQ(walk(*g, "abb"), nullptr);
  EXPECT_EQ(walk(*g, "bab"), nullptr);
}

TEST(TrimmedDAWG, AbabWithTrimOneKeepsOneVertexPerLetter) {
  const auto [g, message] = buildQuietly("abab", 1);
  Vertex* r = g->getRoot();
  Vertex* a = r->getEdge('a');
  Vertex* b = r->getEdge('b');
  ASSERT_TRUE(a && b);
  EXPECT_EQ(g->getNumNodes(), 3);
  EXPECT_EQ(g->getNumEdges(), 2);
  EXPECT_FALSE(a->hasEdges());
  EXPECT_FALSE(b->hasEdges());
  EXPECT_EQ(positions(a), (std::vector<int>{0, 2}));
  EXPECT_EQ(positions(b), (std::vector<int>{1, 3}));
  // The root's child b comes before a in the list, so b's positions are listed first although a
  // occurs earlier in the text.
  EXPECT_EQ(positions(r), (std::vector<int>{1, 3, 0, 2}));
  EXPECT_EQ(r->getFrequency(), 4);
}

TEST(TrimmedDAWG, EmptyTextGivesTheRootAloneForAnyTrim) {
  // Trims below one are accepted here, while a text with letters rejects them.
  for (int trim : {3, 1, 0, -2}) {
    const auto [g, message] = buildQuietly("", trim);
    EXPECT_EQ(message,
              "Building a shaved DAWG with the trim of length " + std::to_string(trim) + "\n");
    Vertex* r = g->getRoot();
    EXPECT_EQ(g->getNumNodes(), 1);
    EXPECT_EQ(r->getFrequency(), 0);
    EXPECT_FALSE(r->hasEdges());
    EXPECT_TRUE(positions(r).empty());
    // -1 is the answer when neither the vertex nor anything below it holds a position.
    EXPECT_EQ(r->get_a_position(), -1);
  }
}

TEST(TrimmedDAWG, TrimBelowOneIsRejectedBeforeTheBuildStarts) {
  for (int trim : {0, -1}) {
    // Captured by hand because buildQuietly throws the output away on an exception, and here it
    // must be shown to be empty.
    testing::internal::CaptureStdout();
    try {
      CTrimmedDAWG g("acgt", trim);
      // ADD_FAILURE does not return, so the capture is still closed below.
      ADD_FAILURE() << "no exception for trim " << trim;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("trim length"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(std::to_string(trim)), std::string::npos) << e.what();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  }
}

TEST(TrimmedDAWG, EveryConstructorPrintsTheMessageAndBuildsTheSameText) {
  auto text = std::make_shared<CTextContainer>();
  text->addSequence("ab", "x");
  text->addSequence("b", "y");
  const std::shared_ptr<const CTextContainer> shared = text;
  const auto [fromString, m1] = buildQuietly("ab$b", 3);
  // Empty strings add neither letters nor delimiters: ab, one delimiter and b make the same four
  // characters as "ab$b".
  const auto [fromVector, m2] = buildQuietly(std::vector<std::string>{"", "ab", "b", ""}, 3);
  const auto [fromShared, m3] = buildQuietly(shared, 3);
  for (const std::string& m : {m1, m2, m3})
    EXPECT_EQ(m, "Building a shaved DAWG with the trim of length 3\n");
  // Compares pointers: the graph keeps the caller's container rather than a copy.
  EXPECT_EQ(fromShared->getTextContainer(), shared);
  for (const CTrimmedDAWG* g : {fromString.get(), fromVector.get(), fromShared.get()}) {
    EXPECT_EQ(g->getTextContainer()->length_raw(), 4u);
    EXPECT_EQ(g->getNumNodes(), fromString->getNumNodes());
    EXPECT_EQ(positions(walk(*g, "b")), (std::vector<int>{3, 1}));
    // The delimiter is a character of the text like the others, so words that contain it can be
    // walked.
    EXPECT_EQ(positions(walk(*g, "$b")), (std::vector<int>{3}));
  }
}

// Gives hand-made vertices a text with the letters a and b. The text is a member, so it outlives
// the vertices declared in a test body that point to it. Positions need not lie inside it: the
// tests add ones far beyond its two letters.
class HandBuiltVertex : public testing::Test {
 protected:
  void SetUp() override { text.addSequence("ab", ""); }
  CTextContainer text;
};

TEST_F(HandBuiltVertex, OnePositionStaysInlineTheSecondStartsAnArray) {
  if (!kCountsHeap) GTEST_SKIP() << "heap blocks are not counted under the address sanitizer";
  // Read after the fixture's text is filled, so that the text's own blocks are in both readings.
  // The inner scope ends the vertex and the containers before the last one.
  const long before = heapInUse();
  {
    Vertex v(1, &text);
    v.add_position(5);
    EXPECT_EQ(heapInUse(), before);
    EXPECT_EQ(v.get_num_pos(), 1);
    EXPECT_EQ(v.get_a_position(), 5);
    EXPECT_EQ(positions(&v), (std::vector<int>{5}));

    v.add_position(9);
    EXPECT_GT(heapInUse(), before);
    EXPECT_EQ(v.get_a_position(), 5);
    EXPECT_EQ(positions(&v), (std::vector<int>{5, 9}));

    std::vector<int> expected{5, 9};
    for (int pos = 10; pos < 300; ++pos) {
      v.add_position(pos);
      expected.push_back(pos);
    }
    // 5 and 9, then 10 to 299, which are 290 more.
    EXPECT_EQ(v.get_num_pos(), 292);
    EXPECT_EQ(v.getFrequency(), 292);
    EXPECT_EQ(positions(&v), expected);
    std::list<int> listed;
    v.list_positions(&listed);
    EXPECT_EQ(listed, std::list<int>(expected.begin(), expected.end()));
    // The -4 must survive, so the set ends with 293 members, one more than the vertex has
    // positions.
    std::set<int> set{-4};  // not cleared first
    v.list_positions(&set);
    EXPECT_EQ(set.size(), expected.size() + 1);
    EXPECT_EQ(v.get_a_position(), 5);
  }
  EXPECT_EQ(heapInUse(), before);
}

TEST_F(HandBuiltVertex, CopyTakesTheEdgesButNoPositions) {
  Vertex q(2, &text), a(1, &text), b(1, &text);
  q.setEdge('a', &a);
  q.add_position(1);
  q.add_position(4);
  Vertex copy(q);
  // Changed after the copy was made: the copy must still lead to a, which shows that it has edge
  // slots of its own.
  q.setEdge('a', &b);
  EXPECT_EQ(copy.getEdge('a'), &a);
  EXPECT_EQ(copy.llp(), 2);
  EXPECT_EQ(copy.getFrequency(), 0);
  EXPECT_EQ(copy.get_num_pos(), 0);
  EXPECT_EQ(copy.get_a_position(), -1);
  EXPECT_TRUE(positions(&copy).empty());
}

TEST(TrimmedDAWG, PositionArraysEndWithTheirVertices) {
  // Made before the first reading and alive at the last, so its own memory cancels out.
  const std::string text = "abaababaabaababaababa";
  if (!kCountsHeap) GTEST_SKIP() << "heap blocks are not counted under the address sanitizer";
  const long before = heapInUse();
  for (bool destroyFirst : {false, true}) {
    auto [g, message] = buildQuietly(text, 2);
    // More than two positions make sure that an array is in use; a single position is stored
    // inline and would leave nothing to free.
    ASSERT_GT(walk(*g, "ab")->get_num_pos(), 2);
    if (destroyFirst) {
      // The second pass drops the vertices early and then lets the graph's destructor run over
      // what is left; both ways must bring the count back to where it began.
      g->getRoot()->destroy_children();
      EXPECT_EQ(g->getNumNodes(), 1);
    }
  }
  EXPECT_EQ(heapInUse(), before);
}

TEST(TrimmedDAWG, SurvivesARunAsLongAsTheText) {
  const int n = 1000000;
  const auto [g, message] = buildQuietly(std::string(n, 'a'), 8);
  Vertex* r = g->getRoot();
  // The root and one vertex for each run of 1 to 8 letters.
  EXPECT_EQ(g->getNumNodes(), 9);
  EXPECT_EQ(r->getFrequency(), n);
  Vertex* longest = walk(*g, std::string(8, 'a'));
  ASSERT_NE(longest, nullptr);
  // A run of 8 first ends at position 7 and last at n - 1, which gives n - 7 ends; a run of 3
  // starts ending at 2 and gives n - 2.
  EXPECT_EQ(longest->get_num_pos(), n - 7);
  EXPECT_EQ(walk(*g, "aaa")->getFrequency(), n - 2);
  std::vector<int> all;
  r->list_positions(&all);
  // Sorting puts equal positions side by side for adjacent_find. n distinct values with n - 1 the
  // largest mean that none was listed twice.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all.size(), static_cast<std::size_t>(n));
  EXPECT_EQ(all.back(), n - 1);
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

// Random texts of the letters of alphabet, sometimes several joined by the
// delimiter.
std::vector<std::string> randomSequences(std::mt19937& random, const std::string& alphabet,
                                         int maxLength) {
  // One time in four there are two or three sequences, otherwise one. Each may be empty, and the
  // joined text can be longer than maxLength.
  std::vector<std::string> seqs(random() % 4 == 0 ? 2 + random() % 2 : 1);
  for (std::string& s : seqs) {
    const int length = static_cast<int>(random() % static_cast<unsigned>(maxLength + 1));
    for (int i = 0; i < length; ++i) s += alphabet[random() % alphabet.size()];
  }
  return seqs;
}

// Skips empty sequences, so the text itself is empty when they all are.
std::shared_ptr<const CTextContainer> container(const std::vector<std::string>& seqs) {
  auto text = std::make_shared<CTextContainer>();
  for (const std::string& s : seqs)
    if (!s.empty()) text->addSequence(s, "");
  return text;
}

// Reads the delimiters back too, so positions in the graph are indexes into this string.
std::string rawText(const CTextContainer& text) {
  std::string raw;
  for (std::size_t i = 0; i < text.length_raw(); ++i)
    raw += text.get_character(static_cast<int>(i));
  return raw;
}

const char* const kAlphabets[] = {"ab", "abc", "acgt"};

// Walked from the roots along edges in alphabet order, the two graphs pair
// up vertex for vertex: the same lengths, edges, suffix links, positions (in
// the same order) and frequencies.
void expectSameGraph(const std::shared_ptr<const CTextContainer>& text, int k) {
  const CDAWG full(text);
  const auto [trimmed, message] = buildQuietly(text, k);
  // A failed ASSERT leaves only this helper; the calling test carries on with its next text.
  ASSERT_EQ(trimmed->getNumNodes(), full.getNumNodes());
  ASSERT_EQ(trimmed->getNumEdges(), full.getNumEdges());

  std::map<const Vertex*, const Heavy*> partner{{trimmed->getRoot(), full.getRoot()}};
  // The map gives each trimmed vertex one partner; this set makes sure that no full vertex is
  // partner to two.
  std::set<const Heavy*> paired{full.getRoot()};
  std::queue<std::pair<Vertex*, Heavy*>> pending;
  pending.push({trimmed->getRoot(), full.getRoot()});
  while (!pending.empty()) {
    auto [t, f] = pending.front();
    pending.pop();
    EXPECT_EQ(t->llp(), f->llp());
    EXPECT_EQ(t->getFrequency(), f->getFrequency());
    EXPECT_EQ(positions(t), positions(f));
    // Both graphs are built over the same text object, so slot i stands for the same letter in
    // both.
    for (int i = 0; i < t->getMaxNEdges(); ++i) {
      Vertex* tt = t->getEdge(i);
      Heavy* ft = f->getEdge(i);
      ASSERT_EQ(tt == nullptr, ft == nullptr) << "slot " << i << " at llp " << t->llp();
      if (!tt) continue;
      // If tt was met before, emplace keeps the old partner, and ft must be that same vertex;
      // otherwise two paths that join in one graph would part in the other.
      const auto [at, isNew] = partner.emplace(tt, ft);
      if (isNew) {
        ASSERT_TRUE(paired.insert(ft).second);
        pending.push({tt, ft});
      } else {
        EXPECT_EQ(at->second, ft);
      }
    }
  }
  // With equal node counts, this shows that the walk reached the whole of both graphs.
  ASSERT_EQ(static_cast<int>(partner.size()), full.getNumNodes());
  // Suffix links wait until the walk is over, because a parent has to have its partner before it
  // can be looked up.
  for (const auto& [t, f] : partner) {
    Vertex* parent = t->get_suffix_parent();
    EXPECT_EQ(parent ? partner.at(parent) : nullptr, f->get_suffix_parent());
    EXPECT_EQ(t->lsp(), f->lsp());
  }
}

class TrimmedAgainstFull : public testing::TestWithParam<int> {};

// A text no longer than the trim gives the full DAWG itself.
TEST_P(TrimmedAgainstFull, TextNoLongerThanTheTrimGivesTheFullGraph) {
  const int k = GetParam();
  // The seed depends on the trim, so each trim gets its own texts and a failure comes back on the
  // next run.
  std::mt19937 random(1000 + static_cast<unsigned>(k));
  for (int round = 0; round < 60; ++round) {
    const auto text = container(randomSequences(random, kAlphabets[round % 3], k));
    // The limit k holds for each sequence, not for the joined text: "ab" and "abc" with k = 3 make
    // six characters.
    if (static_cast<int>(text->length_raw()) > k) continue;
    SCOPED_TRACE(rawText(*text));
    expectSameGraph(text, k);
  }
}

// Long words too: up to the longest length a byte holds, and beyond.
TEST(TrimmedDAWG, LongTrimsOverTextsNoLongerGiveTheFullGraph) {
  struct Case {
    std::size_t length;
    int trim;
  };
  std::mt19937 random(31);
  for (const Case& c : {Case{255, 255}, Case{255, 1000}, Case{300, 300}, Case{300, 301}}) {
    std::string s;
    // The comparison is used as an index, so about one letter in seven is b and the rest form long
    // runs of a.
    for (std::size_t i = 0; i < c.length; ++i) s += "ab"[random() % 7 == 0];
    SCOPED_TRACE(std::to_string(c.length) + " characters, trim " + std::to_string(c.trim));
    expectSameGraph(container({s}), c.trim);
  }
}

// Over any text, every word of at most k characters has a path exactly when
// it occurs, and its vertex lists exactly the word's end positions. Longer
// paths spell words of the text and end where their last k characters do.
TEST_P(TrimmedAgainstFull, WordsUpToTheTrimMatchABruteForceCount) {
  const int k = GetParam();
  std::mt19937 random(2000 + static_cast<unsigned>(k));
  for (int round = 0; round < 40; ++round) {
    const auto text = container(randomSequences(random, kAlphabets[round % 3], 40));
    const std::string raw = rawText(*text);
    SCOPED_TRACE(raw);
    const auto [g, message] = buildQuietly(text, k);
    Vertex* root = g->getRoot();
    EXPECT_EQ(root->getFrequency(), static_cast<int>(raw.size()));

    // Every path from the root up to k + 3 characters long.
    std::vector<std::pair<std::string, Vertex*>> paths{{"", root}};
    // The list grows while it is read. An index survives the reallocation that would break an
    // iterator, and the entry is copied out for the same reason.
    for (std::size_t next = 0; next < paths.size(); ++next) {
      const auto [word, v] = paths[next];
      EXPECT_LE(v->llp(), k);
      // A path at the cap stays in the list and is checked below, but is not made longer.
      if (static_cast<int>(word.size()) == k + 3) continue;
      for (auto e = edgesBegin(v); e != edgesEnd(v); e++)
        paths.push_back({word + e.label(), e.pointsTo()});
    }
    // The loop below shows that no path spells a false word; this set then serves the opposite
    // check, that no word is missing.
    std::set<std::string> spelled;
    for (const auto& [word, v] : paths) {
      if (v == root) continue;  // checked by its frequency above
      SCOPED_TRACE(word);
      spelled.insert(word);
      const std::vector<int> found = occurrences(raw, word);
      ASSERT_FALSE(found.empty()) << "a path spells a word that is not in the text";
      const int length = static_cast<int>(word.size());
      if (length > k) {
        EXPECT_EQ(v, walk(*g, word.substr(word.size() - static_cast<std::size_t>(k))));
        continue;
      }
      EXPECT_EQ(sortedPositions(v), found);
      EXPECT_EQ(v->getFrequency(), static_cast<int>(found.size()));
      // The word's length lies between the shortest and longest word of its vertex. For length 3
      // and lsp 2 the parent check cuts 3 - 2 + 1 = 2 letters and walks the one that remains.
      EXPECT_LE(v->lsp(), length);
      EXPECT_GE(v->llp(), length);
      // The suffix one shorter than v's shortest word lies in the parent.
      EXPECT_EQ(walk(*g, word.substr(static_cast<std::size_t>(length - v->lsp() + 1))),
                v->get_suffix_parent());
    }
    // ... and every word of the text of at most k characters has a path.
    for (std::size_t end = 1; end <= raw.size(); ++end)
      for (std::size_t length = 1; length <= static_cast<std::size_t>(k) && length <= end; ++length)
        EXPECT_TRUE(spelled.count(raw.substr(end - length, length)))
            << raw.substr(end - length, length);
  }
}

// The range leaves out its end, so both parameterized tests run with trims 1 to 8.
INSTANTIATE_TEST_SUITE_P(Trim, TrimmedAgainstFull, testing::Range(1, 9));

}  // namespace
