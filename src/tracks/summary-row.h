#ifndef RELIEF_TRACKS_SUMMARY_ROW_H
#define RELIEF_TRACKS_SUMMARY_ROW_H

#include <string>
#include <vector>

#include "relief/io/replacing-file.h"
#include "relief/tracks/record-span.h"
#include "relief/tracks/repeat-regions.h"

// The columns of a summary row, in order.
extern const char* const kSummaryHeader;

// A pair at a glance, as a header line and one tab-separated row: the
// reference's and the target's names, the target's positions, its repeat
// regions and the bases they cover, and its highest silhouette value with
// the record and the 0-based position (within the record) of its first
// occurrence. A target without positions has '.' for the highest value and
// its place; a silhouette nowhere above 0 has '.' for the place. Rows of
// many pairs join into one table by dropping every header but the first.
void writeSummaryRow(relief::ReplacingFile& file, const std::string& reference,
                     const std::string& target, const std::vector<RecordSpan>& records,
                     const int* silhouette, const std::vector<RepeatRegion>& regions);

#endif
