/*
 * Names the two kinds of index and builds the one asked for. Empty records are dropped and the
 * text's length is checked first, so both kinds start from the same records and the same limit.
 */
#include "relief/index/reference-index.h"

#include <algorithm>

#include "relief/index/graph-index.h"
#include "relief/index/suffix-array-index.h"
#include "relief/sequences/input-records.h"

const char* indexName(IndexKind kind) {
  return kind == IndexKind::graph ? "word graph" : "suffix array";
}

std::string builtMessage(IndexKind kind, bool one_pair) {
  if (kind == IndexKind::graph) return one_pair ? "Dawg built.. " : "Word graph built";
  return one_pair ? "Suffix array built.." : "Suffix array built";
}

std::unique_ptr<ReferenceIndex> buildReferenceIndex(IndexKind kind,
                                                    std::vector<FastaRecord>& records,
                                                    bool both_strands, const std::string& path,
                                                    IndexUses uses) {
  // The remaining records keep their order, but the caller's vector shrinks: record numbers from
  // here on count only records with sequence.
  records.erase(std::remove_if(records.begin(), records.end(),
                               [](const FastaRecord& r) { return r.sequence.empty(); }),
                records.end());
  std::size_t length = 0;
  for (const FastaRecord& record : records) length += record.sequence.size() + 1;
  requireIndexable(path, both_strands ? 2 * length : length);
  // Only the suffix array is told the uses; the word graph is built the same whatever they are.
  if (kind == IndexKind::graph) return std::make_unique<GraphIndex>(records, both_strands, path);
  return std::make_unique<SuffixArrayIndex>(records, both_strands, uses);
}
