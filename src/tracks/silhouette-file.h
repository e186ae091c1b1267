#ifndef RELIEF_TRACKS_SILHOUETTE_FILE_H
#define RELIEF_TRACKS_SILHOUETTE_FILE_H

#include <string>
#include <vector>

#include "relief/driver/relief-node.h"
#include "relief/io/replacing-file.h"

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

#endif
