/*
 * Scans the silhouette record by record for the position count and the maximum, adds up the region
 * lengths, and writes the header followed by one row.
 */
#include "relief/tracks/summary-row.h"

const char* const kSummaryHeader =
    "reference\ttarget\ttarget_length\tregions\tcovered_bases\thighest\thighest_record\t"
    "highest_position\n";

void writeSummaryRow(relief::ReplacingFile& file, const std::string& reference,
                     const std::string& target, const std::vector<RecordSpan>& records,
                     const int* silhouette, const std::vector<RepeatRegion>& regions) {
  long long positions = 0;
  int highest = 0;
  const RecordSpan* highest_record = nullptr;
  int highest_position = 0;
  for (const RecordSpan& record : records) {
    positions += record.length;
    const int* values = silhouette + record.start;
    // The strict comparison keeps the first of equal maxima, and starting from 0 leaves
    // highest_record null when no value is positive.
    for (int k = 0; k < record.length; ++k)
      if (values[k] > highest) {
        highest = values[k];
        highest_record = &record;
        highest_position = k;
      }
  }
  // Ends are exclusive, so a region from 10 to 30 adds 20. Gaps that were joined into a region
  // count as covered.
  long long covered = 0;
  for (const RepeatRegion& region : regions) covered += region.end - region.start;
  // A missing place fills two columns with dots, so the row keeps the header's eight fields in
  // each case.
  const std::string row =
      reference + '\t' + target + '\t' + std::to_string(positions) + '\t' +
      std::to_string(regions.size()) + '\t' + std::to_string(covered) + '\t' +
      (positions > 0 ? std::to_string(highest) : ".") + '\t' +
      (highest_record ? highest_record->name + '\t' + std::to_string(highest_position)
                      : std::string(".\t.")) +
      '\n';
  const std::string header = kSummaryHeader;
  file.write(header.data(), header.size());
  file.write(row.data(), row.size());
}
