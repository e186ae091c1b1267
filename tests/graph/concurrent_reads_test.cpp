// One built graph shared by several threads at once, through everything that
// only reads it: the counts of the graph and of an inner vertex, exports to
// files of their own, the searches (findString, hasString, findQuery), a
// search frontier's own reads, and the text container's queries. Every
// thread must get what one thread alone gets; under ThreadSanitizer
// (make tsan-test) no access may race.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "fasta-sequence.h"
#include "graph-probes.h"
#include "kind-name.h"
#include "relief/graph/dawg.h"
#include "test-files.h"

namespace {

constexpr int kThreads = 4;

// work(t) on kThreads threads at once, t = 0 .. kThreads - 1. The threads
// start together, so that their work overlaps.
template <class Work>
void onThreads(Work&& work) {
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      ++ready;
      while (ready < kThreads) std::this_thread::yield();
      work(t);
    });
  for (std::thread& thread : threads) thread.join();
}

// The first 15 kb of the lambda phage genome as three sequences, so that
// positions map to sequences and offsets: some 25,000 vertices, enough
// for the threads' work to overlap, few enough for ThreadSanitizer's pace.
std::shared_ptr<const CTextContainer> lambdaInThree() {
  const std::string genome = readFastaSequence(LAMBDA_GENOME);
  auto text = std::make_shared<CTextContainer>();
  text->addSequence(genome.substr(0, 5000), "left");
  text->addSequence(genome.substr(5000, 5000), "middle");
  text->addSequence(genome.substr(10000, 5000), "right");
  return text;
}

// Queries of 12 to 20 bases cut from the text, every other one with a
// substitution, and one base the text lacks.
std::vector<std::string> queriesFrom(const CTextContainer& text, int count) {
  std::mt19937 random(19);
  std::vector<std::string> queries;
  const int length = static_cast<int>(text.length_raw());
  while (static_cast<int>(queries.size()) < count) {
    const int n = 12 + static_cast<int>(random() % 9);
    std::string q = text.get_substring(static_cast<int>(random() % (length - n)), n);
    if (q.find(char_delim()) != std::string::npos) continue;
    if (queries.size() % 2) q[random() % q.size()] = "ACGT"[random() % 4];
    queries.push_back(q);
  }
  queries.push_back("ACGTN");
  return queries;
}

// What differs between the graphs: how they are made and what a search
// answers.
struct Full {
  static constexpr const char* kName = "CDAWG";
  using Graph = CDAWG;
  static std::unique_ptr<Graph> make(std::shared_ptr<const CTextContainer> text) {
    return std::make_unique<Graph>(text);
  }
  // The vector form, then the pairs, flattened.
  static std::vector<int> search(Graph& g, const std::string& q, int k) {
    std::vector<int> ends;
    g.findString(q, k, ends);
    std::set<int> unique;
    g.findString(q, k, unique);
    ends.insert(ends.end(), unique.begin(), unique.end());
    std::vector<std::pair<int, int>> hits;
    g.findString(q, k, hits);
    for (const auto& [sequence, offset] : hits) {
      ends.push_back(sequence);
      ends.push_back(offset);
    }
    return ends;
  }
};

struct Trimmed : Full {
  static constexpr const char* kName = "CTrimmedDAWG";
  using Graph = CTrimmedDAWG;
  static std::unique_ptr<Graph> make(std::shared_ptr<const CTextContainer> text) {
    testing::internal::CaptureStdout();
    auto g = std::make_unique<Graph>(text, 14);
    testing::internal::GetCapturedStdout();
    return g;
  }
  static std::vector<int> search(Graph& g, const std::string& q, int k) {
    std::vector<int> ends;
    g.findString(q, k, ends);
    std::vector<std::pair<int, int>> hits;
    g.findString(q, k, hits);
    for (const auto& [sequence, offset] : hits) ends.push_back(sequence * 100000 + offset);
    return ends;
  }
};

struct Light {
  static constexpr const char* kName = "CLightDAWG";
  using Graph = CLightDAWG;
  static std::unique_ptr<Graph> make(std::shared_ptr<const CTextContainer> text) {
    return std::make_unique<Graph>(text);
  }
  static std::vector<int> search(const Graph& g, const std::string& q, int k) {
    return {g.hasString(q, k), findQuery(q, &g, k).get_num_FLIs()};
  }
};

struct LightTrimmed : Light {
  static constexpr const char* kName = "CLightDAWGTrimmed";
  static std::unique_ptr<Graph> make(std::shared_ptr<const CTextContainer> text) {
    testing::internal::CaptureStdout();
    auto g = std::make_unique<Graph>(text, 14);
    testing::internal::GetCapturedStdout();
    return g;
  }
};

std::string joined(const std::vector<int>& numbers) {
  std::string out;
  for (int n : numbers) out += std::to_string(n) + ' ';
  return out;
}

template <class Kind>
class ConcurrentReads : public testing::Test {
 protected:
  using Graph = typename Kind::Graph;
  using V = typename Graph::Vertex;

  static void SetUpTestSuite() {
    text = new std::shared_ptr<const CTextContainer>(lambdaInThree());
    queries = new std::vector<std::string>(queriesFrom(**text, 24));
  }
  static void TearDownTestSuite() {
    delete text;
    delete queries;
  }

  // The reads, each told as a string; t names the thread's own file.
  std::string counts(Graph& g, int) {
    const V* inner = walk(g, (*text)->get_substring(100, 3));
    return joined({g.getNumNodes(), g.getNumEdges(), inner->getNumNodes(), inner->getNumEdges()});
  }
  std::string exported(Graph& g, int t) {
    const auto file = dir / ("graph-" + std::to_string(t) + ".dot");
    g.toDot(file.string());
    return test_files::slurp(file);
  }
  std::string searches(Graph& g, int) {
    std::string out;
    for (std::size_t i = 0; i < queries->size(); ++i)
      out += joined(Kind::search(g, (*queries)[i], static_cast<int>(i % 2))) + '\n';
    return out + joined(Kind::search(g, (*queries)[0], 2));
  }
  // A frontier fresh from the search, that the threads read first.
  std::string frontierReads(const CFLIS<V>& frontier) {
    std::vector<int> numbers;
    for (int i = 0; i < frontier.get_num_FLIs(); ++i)
      numbers.push_back(frontier.item(i).get_vptr()->llp());
    numbers.push_back(frontier.advance('A', 1, false, nullptr).get_num_FLIs());
    return joined(numbers);
  }
  std::string textQueries(const CTextContainer& c) {
    std::vector<int> numbers;
    for (int pos = 0; pos < static_cast<int>(c.length_raw()); pos += 997) {
      numbers.push_back(c.which_seq(pos));
      numbers.push_back(c.pos_to_local(pos));
      numbers.push_back(c.c2i(c.get_character(pos)));
    }
    numbers.push_back(static_cast<int>(c.get_seq(1).size()));
    numbers.push_back(c.get_seq_freq({0, 6000, 12000}));
    return joined(numbers) + c.get_seq_name(2);
  }

  // Each read on every thread at once, then all of them mixed: every thread
  // gets what one thread alone got.
  void expectSameReadsOnEveryThread() {
    const std::unique_ptr<Graph> graph = Kind::make(*text);
    Graph& g = *graph;
    const std::string query = (*queries)[1];
    const std::vector<std::function<std::string(int)>> reads = {
        [&](int t) { return counts(g, t); },
        [&](int t) { return exported(g, t); },
        [&](int) { return exported(g, kThreads + 1); },  // all to one file
        [&](int t) { return searches(g, t); },
        [&](int) { return textQueries(**text); },
    };
    std::vector<std::string> alone;
    for (const auto& read : reads) alone.push_back(read(kThreads));
    const std::string frontierAlone = frontierReads(findQuery(query, &g, 1));
    ASSERT_NE(frontierAlone.find(' ', frontierAlone.find(' ') + 1), std::string::npos)
        << "the frontier holds several items";

    std::vector<std::string> got(kThreads);
    const auto expectAlone = [&](const std::string& what, auto expected) {
      for (int t = 0; t < kThreads; ++t) EXPECT_EQ(got[t], expected(t)) << what << ", thread " << t;
    };
    const CFLIS<V> frontier = findQuery(query, &g, 1);
    onThreads([&](int t) { got[t] = frontierReads(frontier); });
    expectAlone("frontier", [&](int) { return frontierAlone; });
    for (std::size_t r = 0; r < reads.size(); ++r) {
      onThreads([&](int t) { got[t] = reads[r](t); });
      expectAlone("read " + std::to_string(r), [&](int) { return alone[r]; });
    }
    onThreads([&](int t) { got[t] = reads[t % reads.size()](t); });
    expectAlone("mixed", [&](int t) { return alone[t % reads.size()]; });
  }

  test_files::ScratchDir dir;
  static std::shared_ptr<const CTextContainer>* text;
  static std::vector<std::string>* queries;
};
template <class Kind>
std::shared_ptr<const CTextContainer>* ConcurrentReads<Kind>::text = nullptr;
template <class Kind>
std::vector<std::string>* ConcurrentReads<Kind>::queries = nullptr;

using Kinds = testing::Types<Full, Trimmed, Light, LightTrimmed>;
TYPED_TEST_SUITE(ConcurrentReads, Kinds, KindName);

TYPED_TEST(ConcurrentReads, EveryThreadReadsWhatOneThreadAloneReads) {
  this->expectSameReadsOnEveryThread();
}

}  // namespace
