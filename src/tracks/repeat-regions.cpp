/*
 * Finds regions with one left-to-right pass over each record's slice of the silhouette, then turns
 * them into BED lines. Regions come out in record order and by start within a record, and the
 * writer numbers them in the order it gets them, so the numbers follow the target. Starts and ends
 * stay relative to the record throughout.
 */
#include "relief/tracks/repeat-regions.h"

#include <algorithm>

namespace {

void addRecordRegions(const int* silhouette, int record, int positions, int min_height,
                      int merge_gap, std::vector<RepeatRegion>& regions) {
  // Regions of earlier records lie before this index. Without it the first run of a record could
  // be joined to the last region of the record before, whose coordinates count from another start.
  const std::size_t first = regions.size();
  for (int k = 0; k < positions;) {
    if (silhouette[k] < min_height) {
      ++k;
      continue;
    }
    RepeatRegion run{record, k, k, 0};
    for (; k < positions && silhouette[k] >= min_height; ++k)
      run.height = std::max(run.height, silhouette[k]);
    run.end = k;
    // The end is exclusive, so the difference is the number of positions between: with merge_gap
    // 5, runs 10-20 and 25-30 become 10-30, while a run from 26 opens a new region. An extended
    // end is what the next run is measured from.
    if (regions.size() > first && run.start - regions.back().end <= merge_gap) {
      regions.back().end = run.end;
      regions.back().height = std::max(regions.back().height, run.height);
    } else {
      regions.push_back(run);
    }
  }
}

}  // namespace

std::vector<RepeatRegion> findRepeatRegions(const int* silhouette,
                                            const std::vector<RecordSpan>& records, int min_height,
                                            int merge_gap) {
  std::vector<RepeatRegion> regions;
  for (std::size_t r = 0; r < records.size(); ++r)
    addRecordRegions(silhouette + records[r].start, static_cast<int>(r), records[r].length,
                     min_height, merge_gap, regions);
  return regions;
}

std::string repeatRegionName(int number, const RepeatRegion& region) {
  return "repeat_" + std::to_string(number) + "_h" + std::to_string(region.height);
}

int repeatRegionScore(const RepeatRegion& region) {
  return std::min(region.height, kHighestBedScore);
}

void writeRepeatsBed(relief::ReplacingFile& file, const std::vector<RecordSpan>& records,
                     const std::vector<RepeatRegion>& regions) {
  std::string line;
  int number = 0;
  for (const RepeatRegion& region : regions) {
    line = records[static_cast<std::size_t>(region.record)].name + '\t' +
           std::to_string(region.start) + '\t' + std::to_string(region.end) + '\t' +
           repeatRegionName(++number, region) + '\t' + std::to_string(repeatRegionScore(region)) +
           "\t.\n";
    file.write(line.data(), line.size());
  }
}
