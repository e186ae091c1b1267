#ifndef RELIEF_TRACKS_SILHOUETTE_PLOT_H
#define RELIEF_TRACKS_SILHOUETTE_PLOT_H

#include <string>
#include <vector>

#include "relief/io/replacing-file.h"
#include "relief/tracks/repeat-regions.h"

// Size of the picture, in pixels.
constexpr int kPlotWidth = 1200;
constexpr int kPlotHeight = 440;

// A standalone SVG picture of the silhouette along the target (its records
// end to end): positions binned to the plot's width, each bin at its
// maximum, on a log-scaled value axis that reaches `min_height` too; the
// position axis in bp, kb or Mb. Several records are marked in a strip above
// the plot, the larger ones named and marked off across it. With `regions`
// (found with `min_height` and `merge_gap`), each is marked in a band under
// the axis, in a colour and height by its length, the longest labelled with
// their lengths. `title` heads the picture.
void writeSilhouettePlot(relief::ReplacingFile& file, const std::string& title,
                         const std::vector<RecordSpan>& records, const int* silhouette,
                         const std::vector<RepeatRegion>* regions, int min_height, int merge_gap);

#endif
