// The set form of findString on E. coli K-12 MG1655 against a scan of every
// window of the genome, for queries cut from E. coli DH1, some of them
// mutated.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fasta-sequence.h"
#include "relief/graph/dawg.h"
#include "window-scan.h"

namespace {

const std::string kReferences = ECOLI_REFERENCES;

using window_scan::baseCode;

// The ends of the windows a query matches within 0, 1, 2 substitutions.
using Ends = std::array<std::set<int>, 3>;

std::string reverseComplement(const std::string& s) {
  std::string r(s.rbegin(), s.rend());
  for (char& c : r) c = "TGCA"[baseCode(c)];
  return r;
}

// Queries cut from both strands of `from` (most of DH1 lies reversed against
// MG1655, so the reverse strand gives most of the exact matches).
std::vector<window_scan::Probe> cutQueries(const std::string& from, int count, int shortest,
                                           int longest) {
  std::mt19937 rng(20261220);
  const std::string strands[] = {from, reverseComplement(from)};
  std::vector<window_scan::Probe> queries;
  for (int i = 0; i < count; ++i) {
    const int n = std::uniform_int_distribution<int>(shortest, longest)(rng);
    const auto start = std::uniform_int_distribution<std::size_t>(
        0, from.size() - static_cast<std::size_t>(n))(rng);
    std::string q = strands[i % 2].substr(start, static_cast<std::size_t>(n));
    // A third of the queries take one to three substitutions.
    if (i % 3 == 2)
      for (int m = std::uniform_int_distribution<int>(1, 3)(rng); m > 0; --m) {
        char& c = q[std::uniform_int_distribution<std::size_t>(0, q.size() - 1)(rng)];
        c = "ACGT"[(baseCode(c) + std::uniform_int_distribution<std::uint64_t>(1, 3)(rng)) % 4];
      }
    queries.push_back(window_scan::probe(q));
  }
  return queries;
}

class Genomes : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    reference = new std::string(readFastaSequence(kReferences + "/MG1655-K12.fasta.gz"));
    source = new std::string(readFastaSequence(kReferences + "/DH1.fasta.gz"));
  }
  static void TearDownTestSuite() {
    delete reference;
    delete source;
  }
  void SetUp() override {
    ASSERT_GT(reference->size(), 4000000u);
    ASSERT_TRUE(std::all_of(reference->begin(), reference->end(), [](char c) {
      return baseCode(c) < 4;
    })) << "the scan reads A, C, G and T only";
  }

  template <class Graph>
  void compare(Graph& graph, const std::vector<window_scan::Probe>& queries) {
    std::vector<Ends> expected(queries.size());
    window_scan::scan<2>(*reference, queries, [&](std::size_t j, std::size_t end, int d) {
      for (int k = d; k <= 2; ++k) expected[j][k].insert(static_cast<int>(end));
    });
    const auto exact = std::count_if(expected.begin(), expected.end(),
                                     [](const Ends& e) { return !e[0].empty(); });
    ASSERT_GT(exact, static_cast<long>(queries.size() / 3)) << "most queries occur in both genomes";
    for (std::size_t j = 0; j < queries.size(); ++j)
      for (int k = 0; k <= 2; ++k) {
        std::set<int> ends;
        graph.findString(queries[j].bases, k, ends);
        ASSERT_EQ(ends, expected[j][k]) << queries[j].bases << " k=" << k;
      }
  }

  static std::string* reference;
  static std::string* source;
};
std::string* Genomes::reference = nullptr;
std::string* Genomes::source = nullptr;

TEST_F(Genomes, FullGraphFindsEveryWindowWithinTheBudget) {
  const std::vector<window_scan::Probe> queries = cutQueries(*source, 300, 8, 30);
  CDAWG graph(*reference);
  compare(graph, queries);
}

TEST_F(Genomes, TrimmedGraphFindsTheSameForQueriesUpToItsTrim) {
  constexpr int kTrim = 16;
  const std::vector<window_scan::Probe> queries = cutQueries(*source, 300, 8, kTrim);
  CTrimmedDAWG graph(*reference, kTrim);
  compare(graph, queries);
}

}  // namespace
