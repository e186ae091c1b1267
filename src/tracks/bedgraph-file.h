#ifndef RELIEF_TRACKS_BEDGRAPH_FILE_H
#define RELIEF_TRACKS_BEDGRAPH_FILE_H

#include <string>

#include "relief/io/replacing-file.h"

// The silhouette as a bedGraph track: a `track type=bedGraph` line with the
// given name and description, then one line "chrom start end value" per run
// of equal values (0-based, half-open). Values below `min_height` are written
// as 0, which keeps the track small.
void writeBedGraph(relief::ReplacingFile& file, const std::string& chrom, const std::string& name,
                   const std::string& description, const int* silhouette, int positions,
                   int min_height);

#endif
