#ifndef RELIEF_DRIVER_RELIEF_RECORDS_H
#define RELIEF_DRIVER_RELIEF_RECORDS_H

#include <string>
#include <vector>

#include "driver/relief-node.h"
#include "text/replacing-file.h"

// The relief records of a scan as a tab-separated file, one line per record:
// target sequence name, start, end + 1 (half-open, as in BED), height, and the
// number of occurrences of the word in the reference.
class RecordsFile {
 public:
  explicit RecordsFile(std::string path);
  // The name every record starts with, known once the target is read.
  void setSequenceName(std::string name) { sequence_name = std::move(name); }
  void write(const ReliefNode& record, int frequency);
  void commit();

 private:
  void flush();

  ReplacingFile file;
  std::string sequence_name;
  std::vector<char> buffer;
};

#endif
