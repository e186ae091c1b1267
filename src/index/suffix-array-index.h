#ifndef RELIEF_INDEX_SUFFIX_ARRAY_INDEX_H
#define RELIEF_INDEX_SUFFIX_ARRAY_INDEX_H

#include <cstdint>

#include "relief/index/reference-index.h"
#include "relief/pairs/match-letters.h"
#include "relief/suffix-array/index-archive.h"
#include "relief/suffix-array/narrow-array.h"
#include "relief/suffix-array/suffix-index.h"

// The reference as the suffix array of the word graph's text: the scan of
// suffix-array-scan.h, the pairs of suffix-array-pairs.h. The text itself
// is not kept, only where its characters that match nothing lie.
//
// It keeps what the run's uses need: the longest repeated prefix of every
// position of the records for scans of the reference itself (one sweep of
// the suffix and LCP arrays at the build), the LCP array with its minima
// and the letters for scans of other targets, the suffix array, LCP array
// and letters for pairs. For MG1655 (4.6 Mb, one strand) against itself
// that is 2 bytes a base (the LCP array's width); against another genome
// 2 for the LCP array and 1.4 for the letters; with pairs 4 more for the
// suffix array. Its build needs, for a while, the text, the suffix array,
// 4 bytes a base more for the LCP array's construction and the LCP array:
// 11 bytes a base.
class SuffixArrayIndex : public ReferenceIndex {
 public:
  // `records` all hold sequence.
  SuffixArrayIndex(std::vector<FastaRecord>& records, bool both_strands, IndexUses uses);

  // A saved index (index-archive.h): the arrays of an index built for
  // every use, and one read from them in place, whose records lie as
  // `layout` has them.
  void save(ArchiveWriter& archive) const;
  static std::unique_ptr<SuffixArrayIndex> load(ArchiveReader& archive, ReferenceLayout layout);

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
  SuffixArrayIndex(Text text, bool both_strands, IndexUses uses);
  SuffixArrayIndex(ReferenceLayout layout, SuffixIndex<std::int32_t> index, UnmatchableRuns runs,
                   NarrowArray repeated_prefixes);
  void require(bool use, const char* what) const;

  const IndexUses uses;
  SuffixIndex<std::int32_t> index;
  const UnmatchableRuns runs;     // with pairs
  NarrowArray repeated_prefixes;  // of the records, with scans of themselves
};

#endif
