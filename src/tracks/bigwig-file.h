#ifndef RELIEF_TRACKS_BIGWIG_FILE_H
#define RELIEF_TRACKS_BIGWIG_FILE_H

#include <vector>

#include "relief/io/replacing-file.h"
#include "relief/tracks/record-span.h"

// The silhouette of a whole target (its records end to end) as a bigWig
// file, written by libBigWig into the file's temporary path: one
// chromosome per record that holds any position (every record, empty, when
// none does), each run of equal values one interval, with the usual zoom
// levels. The caller commits the file.
// Throws std::runtime_error naming the file when it cannot be written.
// Throws std::runtime_error naming the file unless it is one that libBigWig
// can write: it seeks back in it, which a pipe or a device cannot, and it
// writes it itself, uncompressed.
void requireBigWigTarget(const relief::ReplacingFile& file);

void writeBigWig(relief::ReplacingFile& file, const std::vector<RecordSpan>& records,
                 const int* silhouette);

#endif
