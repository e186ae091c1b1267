#ifndef RELIEF_TRACKS_DOT_PLOT_H
#define RELIEF_TRACKS_DOT_PLOT_H

#include <cstddef>
#include <string>
#include <vector>

#include "relief/io/replacing-file.h"
#include "relief/tracks/record-span.h"
#include "relief/tracks/repeat-pair.h"

// Size of the picture, in pixels.
constexpr int kDotPlotWidth = 900;
constexpr int kDotPlotHeight = 900;
// The most pairs drawn: at about 28 bytes a segment, and two for a pair of a
// genome against itself, a picture of a few megabytes, which a browser
// opens at once.
constexpr std::size_t kDotPlotMostPairs = 50000;

// What the picture says: its title, and the names of the target (along x)
// and of the reference (along y) for the axes.
struct DotPlotNames {
  std::string title;
  std::string target;
  std::string reference;
};

// A standalone SVG picture of repeat pairs: the target's records end to end
// along x, the reference's along y (upwards), both in bp, kb or Mb. Each
// pair is a line segment of its length, rising for a direct pair and falling
// for an inverted one (the reference copy read backwards), in a colour of
// its own; a segment shorter than a few pixels is drawn that long, centred
// where it lies, so that a repeat stays visible at genome scale. Several
// records are marked in strips along the axes, the larger ones named and
// marked off across the plot. When the two sides are the same records (a
// genome against itself, whose pairs name each pair of copies once), every
// pair is drawn on both sides of the diagonal, and the diagonal itself, each
// position against itself, faintly. Of more than kDotPlotMostPairs pairs, the
// longest that many are drawn (the earlier first among pairs of one length),
// and the line under the title says how many were left out.
void writeDotPlot(relief::ReplacingFile& file, const DotPlotNames& names,
                  const std::vector<RecordSpan>& target_records,
                  const std::vector<RecordSpan>& reference_records,
                  const std::vector<RepeatPair>& pairs);

#endif
