#ifndef RELIEF_INDEX_SUFFIX_ARRAY_INDEX_H
#define RELIEF_INDEX_SUFFIX_ARRAY_INDEX_H

#include <cstdint>
#include <mutex>

#include "relief/index/reference-index.h"
#include "relief/pairs/match-letters.h"
#include "relief/suffix-array/narrow-array.h"
#include "relief/suffix-array/suffix-index.h"

// The reference as the suffix array of the word graph's text: the scan of
// suffix-array-scan.h, the pairs of suffix-array-pairs.h. The text itself
// is not kept, only where its characters that match nothing lie.
//
// For MG1655 (4.6 Mb, one strand) it holds 4 bytes a base for the suffix
// array, 2 for the LCP array, 1.4 for the letters and 0.03 for the LCP
// minima; a run of the reference against itself adds, once, the longest
// repeated prefix of every position of its records (as wide as the LCP
// array). The build needs the text and 4 bytes a base more besides.
class SuffixArrayIndex : public ReferenceIndex {
 public:
  // `records` all hold sequence.
  SuffixArrayIndex(std::vector<FastaRecord>& records, bool both_strands);

  // `records` must be null: the suffix array makes no relief records.
  void scan(const std::string& target, int self_record, int* silhouette, RecordsFile* records,
            const ScanSettings& settings) const override;
  std::vector<RepeatPair> pairs(bool self, const std::vector<std::string_view>& targets,
                                int min_length) const override;
  std::size_t size_in_bytes() const override;

 private:
  struct Text {
    std::string characters;
    std::vector<int> lengths;  // of the records
  };
  // The records' lengths, then their text, which releases their sequences.
  static Text textOf(std::vector<FastaRecord>& records, bool both_strands);
  SuffixArrayIndex(Text text, bool both_strands);
  const NarrowArray& repeated() const;

  const SuffixIndex<std::int32_t> index;
  const UnmatchableRuns runs;
  mutable std::once_flag repeated_made;
  mutable NarrowArray repeated_prefixes;  // of the records, made by the first scan of one
};

#endif
