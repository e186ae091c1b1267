/*
 * Writes scan records as rows through `lines`, which is bound to `file`.
 */
#include "relief/tracks/relief-records.h"

RecordsFile::RecordsFile(std::string path, int least_height)
    : file(std::move(path)), lines(file), min_height(least_height) {}

RecordsFile::RecordsFile(relief::ReplacingFile::StandardOutput to, int least_height)
    : file(to), lines(file), min_height(least_height) {}

void RecordsFile::write(const ReliefNode& record, int frequency) {
  lines.text(sequence_name);
  // A word from 10 to its last position 14 is written as 10 and 15.
  for (const int value : {record.getStart(), record.getEnd() + 1, record.getHeight(), frequency})
    lines.number(value);
  lines.endLine();
}

void RecordsFile::commit() {
  // Rows must reach the file before it is committed.
  lines.flush();
  file.commit();
}
