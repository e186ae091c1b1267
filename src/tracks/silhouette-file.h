#ifndef RELIEF_TRACKS_SILHOUETTE_FILE_H
#define RELIEF_TRACKS_SILHOUETTE_FILE_H

#include <cstddef>
#include <string>
#include <vector>

#include "relief/tracks/relief-node.h"
#include "relief/io/replacing-file.h"
#include "relief/tracks/record-span.h"

// Writes silhouette[k] for every position k of the target but its closing
// delimiter, one decimal integer per line, and reports it on standard output.
// `records` is accepted and not read. The file appears only when complete;
// a failure throws std::runtime_error naming the file.
void saveRelief(std::vector<ReliefNode*>** records, std::string target, std::string path,
                int* silhouette);

// The same lines into a file opened beforehand, without the messages; the
// caller commits the file.
void saveRelief(std::vector<ReliefNode*>** records, const std::string& target,
                relief::ReplacingFile& file, const int* silhouette);

// silhouette[k] for k < positions, one decimal integer per line.
void writeSilhouette(relief::ReplacingFile& file, const int* silhouette, std::size_t positions);

// The silhouette of a whole target (its records end to end) as WIG: the line
// "fixedStep chrom=NAME start=1 step=1" before each record's values, one per
// line. A record without positions has nothing to declare and is left out.
void writeSilhouetteWig(relief::ReplacingFile& file, const std::vector<RecordSpan>& records,
                        const int* silhouette);

#endif
