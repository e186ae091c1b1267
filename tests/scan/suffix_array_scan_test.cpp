// The silhouette over the suffix array against the brute force of its
// definition and against the silhouette over the word graph: random
// references of several records on one and both strands, related and
// unrelated targets with n runs and other IUPAC letters, the target that
// is a record of the reference, and what a scan tells of its progress.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "pair-texts.h"
#include "relief/graph/cdawg.h"
#include "relief/scan/relief-scan.h"
#include "relief/scan/suffix-array-scan.h"
#include "relief/suffix-array/repeated-prefixes.h"
#include "unknown-bases.h"

namespace {

using namespace pair_texts;

int occurrences(const std::string& text, const std::string& word) {
  int count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    ++count;
  return count;
}

// Straight from the definition: at each target position the longest word
// ending there that occurs at least twice in the reference text and that
// the next target letter does not follow in every copy; no word holds an
// 'n' (nor, in a separated reference, the delimiter), and a word before one
// always counts. Each such word raises the positions it covers.
std::vector<int> bruteForce(const std::string& text, const std::string& target, bool separated) {
  const auto stops = [separated](char c) { return c == 'n' || (separated && c == '$'); };
  const int n = static_cast<int>(target.size());
  std::vector<int> heights(target.size(), 0);
  for (int i = 0; i < n; ++i) {
    const char next = i + 1 < n ? target[static_cast<std::size_t>(i) + 1] : '$';
    for (int length = 1; length <= i + 1; ++length) {
      const std::string word =
          target.substr(static_cast<std::size_t>(i - length + 1), static_cast<std::size_t>(length));
      if (stops(word.front())) break;
      const int copies = occurrences(text, word);
      if (copies < 2) break;
      if (stops(next) || occurrences(text, word + next) < copies)
        heights[static_cast<std::size_t>(i)] = length;
    }
  }
  spreadWindows(heights.data(), n);
  return heights;
}

std::vector<int> overSuffixArray(const SuffixIndex<std::int32_t>& index, const std::string& target,
                                 bool separated) {
  std::vector<int> silhouette(target.size());
  ScanSettings settings;
  settings.separated_reference = separated;
  scanTarget(index, target + "$", silhouette.data(), settings);
  return silhouette;
}

std::vector<int> overGraph(const std::string& text, const std::string& target, bool separated) {
  const CDAWG graph(text);
  std::vector<int> silhouette(target.size());
  ScanSettings settings;
  settings.separated_reference = separated;
  scanTarget(graph, target + "$", silhouette.data(), nullptr, settings);
  return silhouette;
}

// A relative: the target's pieces with changed letters, n runs and IUPAC
// letters, some on the other strand.
std::string relative(std::mt19937& random, const std::string& genome) {
  std::string out = genome;
  for (std::size_t k = random() % 5; k > 0 && !out.empty(); --k)
    out[random() % out.size()] = "acgtnnry"[random() % 8];
  if (random() % 3 == 0) out = reverseComplement(out);
  if (random() % 2 && out.size() > 8) out.insert(random() % out.size(), "nnnn");
  return out;
}

TEST(SuffixArrayScan, RandomTargetsMatchTheBruteForceAndTheGraph) {
  std::mt19937 random(31);
  const bool graph_sees_n = unknown_bases::graphScanSeesThem();
  for (int round = 0; round < 1500; ++round) {
    // A run of every record (separated) or of one record, on one strand or
    // both, as relief lays out its reference.
    const bool separated = round % 2, both = round % 4 >= 2;
    const std::vector<std::string> records =
        separated ? randomRecords(random, 3, 70)
                  : std::vector<std::string>{randomGenome(random, random() % 120)};
    const std::string text = graphText(records, both);
    const SuffixIndex<std::int32_t> index(text);
    const std::string& source = records[random() % records.size()];
    const std::string target =
        round % 3 == 0 ? randomGenome(random, random() % 90) : relative(random, source);
    const std::vector<int> expected = bruteForce(text, target, separated);
    ASSERT_EQ(overSuffixArray(index, target, separated), expected)
        << "round " << round << ": " << target << " against " << text;
    if (graph_sees_n || target.find('n') == std::string::npos) {
      ASSERT_EQ(overGraph(text, target, separated), expected)
          << "round " << round << ": " << target << " against " << text;
    }
  }
}

TEST(SuffixArrayScan, RecordOfTheReferenceScannedAsItself) {
  std::mt19937 random(37);
  for (int round = 0; round < 600; ++round) {
    const bool separated = round % 2, both = round % 4 >= 2;
    const std::vector<std::string> records =
        separated ? randomRecords(random, 4, 90)
                  : std::vector<std::string>{randomGenome(random, random() % 150)};
    const std::string text = graphText(records, both);
    const SuffixIndex<std::int32_t> index(text);
    const NarrowArray repeated =
        repeatedPrefixes(index.suffixes(), index.lcp(), static_cast<std::size_t>(index.size()));
    std::size_t start = 0;
    for (const std::string& record : records) {
      std::vector<int> self(record.size());
      ScanSettings settings;
      settings.separated_reference = separated;
      scanSelf(repeated, start, record + "$", self.data(), settings);
      ASSERT_EQ(self, overSuffixArray(index, record, separated))
          << "round " << round << ": " << record << " in " << text;
      start += record.size() + 1;
    }
  }
}

TEST(SuffixArrayScan, RepeatFollowedByUnknownBasesCounts) {
  const std::string text = unknown_bases::kRepeatBeforeNs;
  std::vector<int> expected(text.size(), 0);
  const SuffixIndex<std::int32_t> index(text);
  const std::vector<int> silhouette = overSuffixArray(index, text, false);
  for (const std::size_t copy : {4, 32})
    for (std::size_t k = copy; k < copy + 20; ++k) EXPECT_EQ(silhouette[k], 20) << k;
  EXPECT_EQ(silhouette[24], 1);  // an n
  EXPECT_EQ(silhouette, bruteForce(text, text, false));
}

// A run of one base: every word of it but the longest occurs twice, the
// silhouette is the run's length less one, and the walks up the LCP
// intervals stay as short as the walk over the graph.
TEST(SuffixArrayScan, RunOfOneBase) {
  const std::string run(1000000, 'a');
  const SuffixIndex<std::int32_t> index(run);
  const std::vector<int> silhouette = overSuffixArray(index, run, false);
  EXPECT_TRUE(std::all_of(silhouette.begin(), silhouette.end(),
                          [&](int h) { return h == static_cast<int>(run.size()) - 1; }));
}

// "i bases were processed ..." at every 500000th position that is no n,
// and the positions told in strides, as the graph's scan tells them.
TEST(SuffixArrayScan, ProgressAsTheGraphTellsIt) {
  std::mt19937 random(41);
  std::string target = randomBases(random, 1600000);
  target[1000000] = 'n';
  const std::string reference = target.substr(0, 900000);
  const SuffixIndex<std::int32_t> index(reference);
  const CDAWG graph(reference);
  using Scan = std::function<void(const std::string&, int*, const ScanSettings&)>;
  const auto told = [](const std::string& target, const Scan& scan) {
    std::ostringstream out;
    long long strides = 0, positions = 0;
    ScanSettings settings;
    settings.milestones = &out;
    settings.advanced = [&](int done) {
      ++strides;
      positions += done;
    };
    std::vector<int> silhouette(target.size());
    scan(target + "$", silhouette.data(), settings);
    return out.str() + std::to_string(strides) + " strides, " + std::to_string(positions);
  };
  const std::string expected =
      told(target, [&](const std::string& t, int* s, const ScanSettings& settings) {
        scanTarget(graph, t, s, nullptr, settings);
      });
  EXPECT_EQ(expected,
            "0 bases were processed ...\n500000 bases were processed ...\n"
            "1500000 bases were processed ...\n25 strides, 1600000");
  EXPECT_EQ(told(target, [&](const std::string& t, int* s,
                             const ScanSettings& settings) { scanTarget(index, t, s, settings); }),
            expected);
  const NarrowArray repeated =
      repeatedPrefixes(index.suffixes(), index.lcp(), static_cast<std::size_t>(index.size()));
  EXPECT_EQ(
      told(reference, [&](const std::string& t, int* s,
                          const ScanSettings& settings) { scanSelf(repeated, 0, t, s, settings); }),
      "0 bases were processed ...\n500000 bases were processed ...\n14 strides, 900000");
}

}  // namespace
