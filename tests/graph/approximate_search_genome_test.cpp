// The set form of findString on E. coli K-12 MG1655 against a scan of every
// window of the genome, for queries cut from E. coli DH1, some of them
// mutated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fasta-sequence.h"
#include "relief/graph/dawg.h"

namespace {

const std::string kReferences = ECOLI_REFERENCES;

std::uint64_t baseCode(char c) {
  switch (c) {
    case 'A':
      return 0;
    case 'C':
      return 1;
    case 'G':
      return 2;
    case 'T':
      return 3;
  }
  return 4;
}

struct Query {
  std::string bases;
  std::uint64_t code;  // two bits a base, the last base lowest
  std::uint64_t mask;
  std::set<int> ends[3];  // the windows within 0, 1, 2 substitutions
};

std::string reverseComplement(const std::string& s) {
  std::string r(s.rbegin(), s.rend());
  for (char& c : r) c = "TGCA"[baseCode(c)];
  return r;
}

// Queries cut from both strands of `from` (most of DH1 lies reversed against
// MG1655, so the reverse strand gives most of the exact matches).
std::vector<Query> cutQueries(const std::string& from, int count, int shortest, int longest) {
  std::mt19937 rng(20261220);
  const std::string strands[] = {from, reverseComplement(from)};
  std::vector<Query> queries;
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
    Query query{q, 0, (std::uint64_t{1} << (2 * n)) - 1, {}};
    for (char c : q) query.code = query.code << 2 | baseCode(c);
    queries.push_back(query);
  }
  return queries;
}

// One pass over the text: at each window end, every query compared with the
// window in two-bit codes, where a differing base leaves a set bit in its
// pair. The codes sit in plain arrays and the test for at most two set bits
// needs no branch, so the loop over the queries vectorises.
void scanText(const std::string& text, std::vector<Query>& queries) {
  constexpr std::uint64_t kLowBits = 0x5555555555555555;
  const std::size_t count = queries.size();
  std::vector<std::uint64_t> codes(count), masks(count);
  for (std::size_t j = 0; j < count; ++j) {
    codes[j] = queries[j].code;
    masks[j] = queries[j].mask;
  }
  const std::uint64_t* const code = codes.data();
  const std::uint64_t* const mask = masks.data();
  auto beyondTwo = [](std::uint64_t window, std::uint64_t code, std::uint64_t mask) {
    std::uint64_t differ = (window ^ code) & mask;
    differ = (differ | differ >> 1) & kLowBits;
    differ &= differ - 1;
    return differ & (differ - 1);  // zero when at most two bases differ
  };
  std::uint64_t window = 0;
  for (std::size_t end = 0; end < text.size(); ++end) {
    window = window << 2 | baseCode(text[end]);
    std::uint64_t any = 0;  // top bit set once some query is close
    for (std::size_t j = 0; j < count; ++j) {
      const std::uint64_t rest = beyondTwo(window, code[j], mask[j]);
      any |= (rest - 1) & ~rest;
    }
    if (!(any >> 63)) continue;
    for (std::size_t j = 0; j < count; ++j) {
      Query& q = queries[j];
      if (beyondTwo(window, code[j], mask[j]) || end + 1 < q.bases.size()) continue;
      std::uint64_t differ = (window ^ q.code) & q.mask;
      const int d = __builtin_popcountll((differ | differ >> 1) & kLowBits);
      for (int k = d; k <= 2; ++k) q.ends[k].insert(static_cast<int>(end));
    }
  }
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
  void compare(Graph& graph, std::vector<Query>& queries) {
    scanText(*reference, queries);
    const auto exact = std::count_if(queries.begin(), queries.end(),
                                     [](const Query& q) { return !q.ends[0].empty(); });
    ASSERT_GT(exact, static_cast<long>(queries.size() / 3)) << "most queries occur in both genomes";
    for (const Query& q : queries)
      for (int k = 0; k <= 2; ++k) {
        std::set<int> ends;
        graph.findString(q.bases, k, ends);
        ASSERT_EQ(ends, q.ends[k]) << q.bases << " k=" << k;
      }
  }

  static std::string* reference;
  static std::string* source;
};
std::string* Genomes::reference = nullptr;
std::string* Genomes::source = nullptr;

TEST_F(Genomes, FullGraphFindsEveryWindowWithinTheBudget) {
  std::vector<Query> queries = cutQueries(*source, 300, 8, 30);
  CDAWG graph(*reference);
  compare(graph, queries);
}

TEST_F(Genomes, TrimmedGraphFindsTheSameForQueriesUpToItsTrim) {
  constexpr int kTrim = 16;
  std::vector<Query> queries = cutQueries(*source, 300, 8, kTrim);
  CTrimmedDAWG graph(*reference, kTrim);
  compare(graph, queries);
}

}  // namespace
