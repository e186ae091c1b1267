/*
 * Holds a reference as its word graph and answers scans and pairs by handing that graph to the
 * matching search function.
 */
#include "relief/index/graph-index.h"

#include "relief/index/reference-graph.h"
#include "relief/pairs/shared-matches.h"

namespace {

ReferenceLayout layoutOf(const std::vector<FastaRecord>& records, bool both_strands) {
  std::vector<int> lengths;
  for (const FastaRecord& record : records)
    lengths.push_back(static_cast<int>(record.sequence.size()));
  return ReferenceLayout(std::move(lengths), both_strands);
}

}  // namespace

// The base class is initialised before the graph, so layoutOf still sees the sequences that
// buildRecordsGraph then releases. An empty record would count in the layout but not in the graph,
// and the record numbers of the two would drift apart.
GraphIndex::GraphIndex(std::vector<FastaRecord>& records, bool both_strands,
                       const std::string& path)
    : ReferenceIndex(layoutOf(records, both_strands)),
      graph(buildRecordsGraph(records, both_strands, path)) {}

void GraphIndex::scan(const std::string& target, int, int* silhouette, RecordsFile* records,
                      const ScanSettings& settings) const {
  scanTarget(*graph, target, silhouette, records, settings);
}

std::vector<RepeatPair> GraphIndex::pairs(bool self, const std::vector<std::string_view>& targets,
                                          int min_length) const {
  return findTargetPairs(*graph, layout(), self, targets, min_length);
}

std::size_t GraphIndex::size_in_bytes() const { return sizeof *this + graph->size_in_bytes(); }
