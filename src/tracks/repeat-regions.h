#ifndef RELIEF_TRACKS_REPEAT_REGIONS_H
#define RELIEF_TRACKS_REPEAT_REGIONS_H

#include <string>
#include <vector>

#include "relief/io/replacing-file.h"
#include "relief/tracks/record-span.h"

// A stretch of one target record, 0-based and half-open within the record,
// and the highest silhouette value in it.
struct RepeatRegion {
  int record;  // index into the target's records
  int start;
  int end;
  int height;
};

// In each record of the silhouette of a whole target (its records end to
// end), the maximal runs of positions whose silhouette is at least
// `min_height`, each joined with the next while at most `merge_gap`
// positions lie between. No region runs across the end of a record.
std::vector<RepeatRegion> findRepeatRegions(const int* silhouette,
                                            const std::vector<RecordSpan>& records, int min_height,
                                            int merge_gap);

// BED scores run from 0 to 1000.
constexpr int kHighestBedScore = 1000;

// The name of the region numbered `number` (from 1 through the whole file)
// and its BED score: repeat_N_hH, H the region's height; the height up to
// kHighestBedScore.
std::string repeatRegionName(int number, const RepeatRegion& region);
int repeatRegionScore(const RepeatRegion& region);

// The regions as BED6 lines: the record's name, start, end, the region's
// name and score, strand '.'.
void writeRepeatsBed(relief::ReplacingFile& file, const std::vector<RecordSpan>& records,
                     const std::vector<RepeatRegion>& regions);

#endif
