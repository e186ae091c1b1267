#ifndef RELIEF_TRACKS_REPEAT_REGIONS_H
#define RELIEF_TRACKS_REPEAT_REGIONS_H

#include <string>
#include <vector>

#include "relief/io/replacing-file.h"

// A stretch of the target, 0-based and half-open, and the highest silhouette
// value in it.
struct RepeatRegion {
  int start;
  int end;
  int height;
};

// The maximal runs of positions whose silhouette is at least `min_height`,
// each joined with the next while at most `merge_gap` positions lie between.
std::vector<RepeatRegion> findRepeatRegions(const int* silhouette, int positions, int min_height,
                                            int merge_gap);

// The regions as BED6 lines: chrom, start, end, repeat_N (N from 1), the
// region's height as score, strand '.'.
void writeRepeatsBed(relief::ReplacingFile& file, const std::string& chrom,
                     const std::vector<RepeatRegion>& regions);

#endif
