#ifndef RELIEF_TRACKS_BEDGRAPH_FILE_H
#define RELIEF_TRACKS_BEDGRAPH_FILE_H

#include <string>
#include <vector>

#include "relief/io/replacing-file.h"
#include "relief/tracks/record-span.h"

// The silhouette of a whole target (its records end to end) as a bedGraph
// track: a `track type=bedGraph` line with the given name and description,
// then for each record one line "chrom start end value" per run of equal
// values (0-based, half-open within the record). Values below `min_height`
// are written as 0, which keeps the track small.
void writeBedGraph(relief::ReplacingFile& file, const std::vector<RecordSpan>& records,
                   const std::string& name, const std::string& description, const int* silhouette,
                   int min_height);

#endif
