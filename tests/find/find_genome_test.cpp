// relief-find's search on E. coli K-12 MG1655, loaded as the program loads
// a reference, for guides cut from E. coli DH1 (a third of them mutated), on
// both strands with k = 0 .. 3, against a scan of every window of the
// genome.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fasta-sequence.h"
#include "relief/driver/reverse-complement.h"
#include "relief/find/reference.h"
#include "relief/find/site-search.h"

namespace {

const std::string kReferences = ECOLI_REFERENCES;
constexpr int kMost = 3;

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

struct Probe {
  std::string bases;   // a guide, or its reverse complement
  std::uint64_t code;  // two bits a base, the last base lowest
  std::uint64_t mask;
  std::set<int> starts[kMost + 1];  // of the windows within 0 .. 3 substitutions
};

std::vector<Probe> cutGuides(const std::string& from, int count) {
  std::mt19937 rng(20);
  std::vector<Probe> probes;
  for (int i = 0; i < count; ++i) {
    const int n = std::uniform_int_distribution<int>(18, 24)(rng);
    const auto start = std::uniform_int_distribution<std::size_t>(
        0, from.size() - static_cast<std::size_t>(n))(rng);
    std::string guide = from.substr(start, static_cast<std::size_t>(n));
    if (i % 2) guide = reverseComplement(guide);
    if (i % 3 == 2)
      for (int m = std::uniform_int_distribution<int>(1, 3)(rng); m > 0; --m) {
        char& c = guide[std::uniform_int_distribution<std::size_t>(0, guide.size() - 1)(rng)];
        c = "ACGT"[(baseCode(c) + std::uniform_int_distribution<std::uint64_t>(1, 3)(rng)) % 4];
      }
    for (const std::string& bases : {guide, reverseComplement(guide)}) {
      Probe probe{bases, 0, (std::uint64_t{1} << (2 * n)) - 1, {}};
      for (char c : bases) probe.code = probe.code << 2 | baseCode(c);
      probes.push_back(probe);
    }
  }
  return probes;
}

// One pass over the genome: at each window end, every probe compared with
// the window in two-bit codes, where a differing base leaves a set bit in
// its pair. The codes sit in plain arrays and the test for at most three
// set bits needs no branch, so the loop over the probes vectorises.
void scanGenome(const std::string& genome, std::vector<Probe>& probes) {
  constexpr std::uint64_t kLowBits = 0x5555555555555555;
  const std::size_t count = probes.size();
  std::vector<std::uint64_t> codes(count), masks(count);
  for (std::size_t j = 0; j < count; ++j) {
    codes[j] = probes[j].code;
    masks[j] = probes[j].mask;
  }
  const std::uint64_t* const code = codes.data();
  const std::uint64_t* const mask = masks.data();
  auto beyondThree = [](std::uint64_t window, std::uint64_t code, std::uint64_t mask) {
    std::uint64_t differ = (window ^ code) & mask;
    differ = (differ | differ >> 1) & kLowBits;
    differ &= differ - 1;
    differ &= differ - 1;
    return differ & (differ - 1);  // zero when at most three bases differ
  };
  std::uint64_t window = 0;
  for (std::size_t end = 0; end < genome.size(); ++end) {
    window = window << 2 | baseCode(genome[end]);
    std::uint64_t any = 0;  // top bit set once some probe is close
    for (std::size_t j = 0; j < count; ++j) {
      const std::uint64_t rest = beyondThree(window, code[j], mask[j]);
      any |= (rest - 1) & ~rest;
    }
    if (!(any >> 63)) continue;
    for (Probe& p : probes) {
      if (beyondThree(window, p.code, p.mask) || end + 1 < p.bases.size()) continue;
      const std::uint64_t differ = (window ^ p.code) & p.mask;
      const int d = __builtin_popcountll((differ | differ >> 1) & kLowBits);
      for (int k = d; k <= kMost; ++k)
        p.starts[k].insert(static_cast<int>(end + 1 - p.bases.size()));
    }
  }
}

TEST(FindGenome, GuidesFromDh1InMg1655OnBothStrands) {
  const Reference reference = Reference::load(kReferences + "/MG1655-K12.fasta.gz");
  ASSERT_EQ(reference.records(), 1u);
  const std::string genome = reference.text()->get_seq(0);
  ASSERT_GT(genome.size(), 4000000u);
  ASSERT_TRUE(std::all_of(genome.begin(), genome.end(), [](char c) { return baseCode(c) < 4; }))
      << "the scan reads A, C, G and T only";

  std::vector<Probe> probes = cutGuides(readFastaSequence(kReferences + "/DH1.fasta.gz"), 200);
  scanGenome(genome, probes);
  const auto exact = std::count_if(probes.begin(), probes.end(),
                                   [](const Probe& p) { return !p.starts[0].empty(); });
  ASSERT_GT(exact, static_cast<long>(probes.size() / 4)) << "most guides occur in both genomes";

  const CDAWG graph(reference.text());
  for (int k = 0; k <= kMost; ++k) {
    SiteSearch search(graph, k);
    std::vector<int> found;
    for (const Probe& p : probes) {
      found.clear();
      search.find(p.bases, found);
      ASSERT_EQ(std::set<int>(found.begin(), found.end()), p.starts[k]) << p.bases << " k=" << k;
      ASSERT_EQ(found.size(), p.starts[k].size()) << p.bases << " k=" << k << ": a site twice";
    }
  }
}

}  // namespace
