#include "relief/tracks/repeat-regions.h"

#include <algorithm>

std::vector<RepeatRegion> findRepeatRegions(const int* silhouette, int positions, int min_height,
                                            int merge_gap) {
  std::vector<RepeatRegion> regions;
  for (int k = 0; k < positions;) {
    if (silhouette[k] < min_height) {
      ++k;
      continue;
    }
    RepeatRegion run{k, k, 0};
    for (; k < positions && silhouette[k] >= min_height; ++k)
      run.height = std::max(run.height, silhouette[k]);
    run.end = k;
    if (!regions.empty() && run.start - regions.back().end <= merge_gap) {
      regions.back().end = run.end;
      regions.back().height = std::max(regions.back().height, run.height);
    } else {
      regions.push_back(run);
    }
  }
  return regions;
}

void writeRepeatsBed(relief::ReplacingFile& file, const std::string& chrom,
                     const std::vector<RepeatRegion>& regions) {
  std::string line;
  int number = 0;
  for (const RepeatRegion& region : regions) {
    line = chrom + '\t' + std::to_string(region.start) + '\t' + std::to_string(region.end) +
           "\trepeat_" + std::to_string(++number) + '\t' + std::to_string(region.height) + "\t.\n";
    file.write(line.data(), line.size());
  }
}
