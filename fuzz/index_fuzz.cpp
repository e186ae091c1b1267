// The suffix array against the word graph: a random reference and target,
// both indexes built through the run's face, the same silhouette for every
// target record and the same pairs. The first byte chooses: bit 0 both
// strands, bit 1 a target of its own (otherwise the reference against
// itself), bit 2 every record (otherwise the first of each), bits 3-5 the
// least pair length less one. Every further byte is a letter of a, c, g, t
// and now and then n, r or y; 0xFF starts a new record, and with a target
// of its own 0xFE ends the reference's records and starts the target's.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz-input.h"
#include "relief/index/reference-index.h"
#include "unknown-bases.h"

namespace {

const std::size_t kMaxText = 160;

std::vector<FastaRecord> fastaRecords(const std::vector<std::string>& sequences) {
  std::vector<FastaRecord> records;
  for (std::size_t k = 0; k < sequences.size(); ++k)
    records.push_back({">r" + std::to_string(k), sequences[k]});
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const bool graph_sees_n = unknown_bases::graphScanSeesThem();
  const bool both = data[0] & 1, two = data[0] & 2, every = data[0] & 4;
  const int least = 1 + (data[0] >> 3) % 8;
  std::vector<std::string> references(1), targets(1);
  std::vector<std::string>* records = &references;
  for (std::size_t i = 1; i < size && i <= kMaxText; ++i) {
    if (data[i] == 0xFF)
      records->emplace_back();
    else if (data[i] == 0xFE && two)
      records = &targets;
    else
      records->back() += "acgtacgtacgtnry"[data[i] % 15];
  }
  if (!every) {
    references.resize(1);
    targets.resize(1);
  }
  if (!two) targets = references;

  std::vector<int> silhouettes[2];
  std::vector<RepeatPair> pairs[2];
  const IndexKind kinds[] = {IndexKind::graph, IndexKind::suffix_array};
  for (int k = 0; k < 2; ++k) {
    std::vector<FastaRecord> reference = fastaRecords(references);
    const auto index = buildReferenceIndex(kinds[k], reference, both, "reference.fa");
    ScanSettings settings;
    settings.separated_reference = every;
    int self_record = 0;
    for (const std::string& target : targets) {
      std::vector<int> silhouette(target.size());
      const int self = !two && !target.empty() ? self_record++ : -1;
      index->scan(target + "$", self, silhouette.data(), nullptr, settings);
      if (graph_sees_n || target.find('n') == std::string::npos)
        silhouettes[k].insert(silhouettes[k].end(), silhouette.begin(), silhouette.end());
    }
    pairs[k] =
        index->pairs(!two, std::vector<std::string_view>(targets.begin(), targets.end()), least);
  }
  FUZZ_CHECK(silhouettes[0] == silhouettes[1]);
  FUZZ_CHECK(pairs[0].size() == pairs[1].size());
  for (std::size_t p = 0; p < pairs[0].size(); ++p) {
    const RepeatPair &a = pairs[0][p], &b = pairs[1][p];
    FUZZ_CHECK(a.record1 == b.record1 && a.start1 == b.start1 && a.record2 == b.record2 &&
               a.start2 == b.start2 && a.length == b.length && a.inverted == b.inverted);
  }
  return 0;
}
