#ifndef RELIEF_TRACKS_BEDPE_FILE_H
#define RELIEF_TRACKS_BEDPE_FILE_H

#include <vector>

#include "relief/io/replacing-file.h"
#include "relief/tracks/record-span.h"
#include "relief/tracks/repeat-pair.h"

// Repeat pairs as BEDPE, one line per pair in the order given:
//   chrom1 start1 end1 chrom2 start2 end2 name score strand1 strand2
// tab-separated, 0-based and half-open, each copy in its record's own
// coordinates (the first copy's record from `first_records`, the second's
// from `second_records`); name pair_N, N from 1; score the length; strand1
// always +, strand2 - for an inverted pair.
void writePairsBedpe(relief::ReplacingFile& file, const std::vector<RecordSpan>& first_records,
                     const std::vector<RecordSpan>& second_records,
                     const std::vector<RepeatPair>& pairs);

#endif
