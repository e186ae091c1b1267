// Splitting of genomic intervals into their aligned blocks: BED12 records by
// their block columns, alignments by the reference-consuming runs of their
// CIGAR operations.
#ifndef RELIEF_INTERVAL_BLOCKS_H
#define RELIEF_INTERVAL_BLOCKS_H

#include <api/BamAlignment.h>

#include <cstdint>
#include <string>
#include <vector>

// One interval record. The interval is [start, end); its length is end - start.
struct BED {
  std::string chromosome;           // name of the reference sequence
  int32_t start = 0;                // 0-based first position
  int32_t end = 0;                  // one past the last position
  std::string name;                 // feature name
  std::string score;                // score, as text
  std::string strand;               // "+" or "-" for alignments; as read otherwise
  std::vector<std::string> fields;  // all columns of the source line, in order
  std::vector<uint16_t> extra;      // carried along, not interpreted here
  bool flag = false;                // carried along in copies; false in new records
};

// Appends the blocks of a BED12 record (one record per block) to `blocks`.
// A record without exactly 12 fields, or with a block count of 1, is appended
// unchanged. A block count that is not a 32-bit number, a block size or start
// that is not a number (anything but white space around a decimal number
// with its sign, or a number beyond a long; an empty one is 0), a block count
// of 0 or below, block sizes or starts that do not match the count, a
// negative block size, or a block whose start or end lies beyond 32-bit
// positions end the process with a message and exit status 1.
void GetBedBlocks(const BED& bed, std::vector<BED>& blocks);

// Appends the blocks of an alignment on `chromosome` to `blocks`: one record per
// run of 'M', 'D' and 'N' operations, where a 'D' ends a block if
// `breakOnDeletion` is set and an 'N' ends a block if `breakOnSkip` is set.
// An operation other than M, I, D, N, S, H or P ends the process with a
// message and exit status 1.
void GetBamBlocks(const BamTools::BamAlignment& alignment, const std::string& chromosome,
                  std::vector<BED>& blocks, bool breakOnDeletion, bool breakOnSkip);

// Sum of end - start over the records, in 32-bit arithmetic.
int32_t GetTotalBlockLength(const std::vector<BED>& blocks);

#endif
