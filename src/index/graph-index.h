#ifndef RELIEF_INDEX_GRAPH_INDEX_H
#define RELIEF_INDEX_GRAPH_INDEX_H

#include <memory>

#include "relief/graph/cdawg.h"
#include "relief/index/reference-index.h"

// The reference as its word graph (reference-graph.h): the scan of
// relief-scan.h, the pairs of repeat-pairs.h and shared-matches.h.
class GraphIndex : public ReferenceIndex {
 public:
  // `records` all hold sequence.
  GraphIndex(std::vector<FastaRecord>& records, bool both_strands, const std::string& path);

  void scan(const std::string& target, int self_record, int* silhouette, RecordsFile* records,
            const ScanSettings& settings) const override;
  std::vector<RepeatPair> pairs(bool self, const std::vector<std::string_view>& targets,
                                int min_length) const override;
  std::size_t size_in_bytes() const override;

 private:
  std::unique_ptr<CDAWG> graph;
};

#endif
