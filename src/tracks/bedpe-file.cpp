/*
 * Writes repeat pairs as BEDPE rows, deriving each copy's end from its start and the shared
 * length: start1 100 and length 20 give 100 and 120.
 */
#include "relief/tracks/bedpe-file.h"

#include <string>

#include "relief/tracks/tab-lines.h"

void writePairsBedpe(relief::ReplacingFile& file, const std::vector<RecordSpan>& first_records,
                     const std::vector<RecordSpan>& second_records,
                     const std::vector<RepeatPair>& pairs) {
  TabLines lines(file);
  int number = 0;
  for (const RepeatPair& pair : pairs) {
    // record1 and record2 must be valid indices into their own lists; the cast would turn a
    // negative one into a huge index.
    lines.text(first_records[static_cast<std::size_t>(pair.record1)].name);
    lines.number(pair.start1);
    lines.number(pair.start1 + pair.length);
    lines.field(second_records[static_cast<std::size_t>(pair.record2)].name);
    lines.number(pair.start2);
    lines.number(pair.start2 + pair.length);
    lines.field("pair_" + std::to_string(++number));
    lines.number(pair.length);
    lines.field("+");
    lines.field(pair.inverted ? "-" : "+");
    lines.endLine();
  }
  lines.flush();
}
