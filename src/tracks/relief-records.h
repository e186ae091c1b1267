#ifndef RELIEF_TRACKS_RELIEF_RECORDS_H
#define RELIEF_TRACKS_RELIEF_RECORDS_H

#include <string>

#include "relief/tracks/relief-node.h"
#include "relief/io/replacing-file.h"
#include "relief/tracks/tab-lines.h"

// The relief records of a scan as a tab-separated file, one line per record:
// target sequence name, start, end + 1 (half-open, as in BED), height, and the
// number of occurrences of the word in the reference.
class RecordsFile {
 public:
  // Only records of at least `min_height` are kept.
  explicit RecordsFile(std::string path, int min_height = 1);
  RecordsFile(relief::ReplacingFile::StandardOutput, int min_height);
  int minHeight() const { return min_height; }
  // The name every record starts with, known once the target is read.
  void setSequenceName(std::string name) { sequence_name = std::move(name); }
  void write(const ReliefNode& record, int frequency);
  void commit();

 private:
  relief::ReplacingFile file;
  TabLines lines;
  std::string sequence_name;
  int min_height;
};

#endif
