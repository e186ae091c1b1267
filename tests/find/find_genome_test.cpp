// relief-find's search on E. coli K-12 MG1655, loaded as the program loads
// a reference, for guides cut from E. coli DH1 (a third of them mutated), on
// both strands with k = 0 .. 3, against a scan of every window of the
// genome; and the Klebsiella genome that Debian ships xz-compressed, loaded
// as it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fasta-records.h"
#include "fasta-sequence.h"
#include "relief/sequences/reverse-complement.h"
#include "relief/find/reference.h"
#include "relief/find/site-search.h"
#include "test-files.h"
#include "window-scan.h"

namespace {

const std::string kReferences = ECOLI_REFERENCES;
constexpr int kMost = 3;

using window_scan::baseCode;

// The starts of the windows a probe matches within 0 .. kMost substitutions.
using Starts = std::array<std::set<int>, kMost + 1>;

// Guides cut from either strand of `from`, a third of them mutated, each
// followed by its reverse complement.
std::vector<window_scan::Probe> cutGuides(const std::string& from, int count) {
  std::mt19937 rng(20);
  std::vector<window_scan::Probe> probes;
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
    for (const std::string& bases : {guide, reverseComplement(guide)})
      probes.push_back(window_scan::probe(bases));
  }
  return probes;
}

TEST(FindGenome, GuidesFromDh1InMg1655OnBothStrands) {
  const Reference reference = Reference::load(kReferences + "/MG1655-K12.fasta.gz");
  ASSERT_EQ(reference.records(), 1u);
  const std::string genome = reference.text()->get_seq(0);
  ASSERT_GT(genome.size(), 4000000u);
  ASSERT_TRUE(std::all_of(genome.begin(), genome.end(), [](char c) { return baseCode(c) < 4; }))
      << "the scan reads A, C, G and T only";

  const std::vector<window_scan::Probe> probes =
      cutGuides(readFastaSequence(kReferences + "/DH1.fasta.gz"), 200);
  std::vector<Starts> starts(probes.size());
  window_scan::scan<kMost>(genome, probes, [&](std::size_t j, std::size_t end, int d) {
    for (int k = d; k <= kMost; ++k)
      starts[j][k].insert(static_cast<int>(end + 1 - probes[j].bases.size()));
  });
  const auto exact =
      std::count_if(starts.begin(), starts.end(), [](const Starts& s) { return !s[0].empty(); });
  ASSERT_GT(exact, static_cast<long>(probes.size() / 4)) << "most guides occur in both genomes";

  const CDAWG graph(reference.text());
  for (int k = 0; k <= kMost; ++k) {
    SiteSearch search(graph, k);
    std::vector<int> found;
    for (std::size_t j = 0; j < probes.size(); ++j) {
      found.clear();
      search.find(probes[j].bases, found);
      ASSERT_EQ(std::set<int>(found.begin(), found.end()), starts[j][k])
          << probes[j].bases << " k=" << k;
      ASSERT_EQ(found.size(), starts[j][k].size())
          << probes[j].bases << " k=" << k << ": a site twice";
    }
  }
}

// Klebsiella pneumoniae HS11286 as kleborate-examples ships it (xz), read
// as relief reads it: its seven records by name, each the bases that xz and
// a plain reading give, in upper case.
TEST(FindGenome, XzGenomeAsShippedIsEveryRecord) {
  const std::string shipped = KLEBSIELLA_GENOME;
  test_files::ScratchDir dir;
  const auto plain = test_files::run(
      {"sh", "-c", "xz -dc " + test_files::shellQuote(shipped) + " > k.fna"}, dir.path());
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::vector<TestRecord> expected = readTestRecords((dir / "k.fna").string());
  ASSERT_EQ(expected.size(), 7u);
  const Reference reference = Reference::load(shipped);
  ASSERT_EQ(reference.records(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(reference.name(k), expected[k].name);
    std::string bases = expected[k].sequence;
    std::transform(bases.begin(), bases.end(), bases.begin(), foldedCase);
    EXPECT_TRUE(reference.text()->get_seq(static_cast<int>(k)) == bases) << expected[k].name;
  }
}

}  // namespace
