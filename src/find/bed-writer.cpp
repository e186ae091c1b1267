/*
 * Turns each site into one tab-separated line, walking its mismatches once to get both their count
 * and their offsets before the fields are written.
 */
#include "relief/find/bed-writer.h"

#include <charconv>
#include <string>

#include "relief/find/query-sites.h"
#include "relief/tracks/tab-lines.h"

void writeSitesBed(relief::ReplacingFile& file, const std::vector<Site>& sites,
                   const Reference& reference, const QuerySet& queries) {
  TabLines lines(file);
  std::string offsets;
  for (const Site& site : sites) {
    const std::size_t record = reference.recordOfRank(site.chrom_rank);
    const int n = static_cast<int>(queries.length(site.query));
    offsets.clear();
    int mismatches = 0;
    // A 32-bit int takes at most 11 characters with its sign, so to_chars cannot run out of room
    // here.
    char digits[16];
    forEachMismatch(reference, queries, site, [&](int offset) {
      // The comma precedes all but the first offset: 3 and 17 give 3,17.
      if (mismatches++) offsets += ',';
      offsets.append(digits, std::to_chars(digits, digits + sizeof digits, offset).ptr);
    });
    if (!mismatches) offsets = ".";

    lines.text(reference.name(record));
    lines.number(static_cast<int>(site.start));
    lines.number(static_cast<int>(site.start) + n);
    lines.text("\t");
    lines.text(queries.name(site.query));
    lines.number(mismatches);
    lines.text(site.strand == Strand::kForward ? "\t+\t" : "\t-\t");
    lines.text(offsets);
    lines.endLine();
  }
  lines.flush();
}
