#include "relief/find/bed-writer.h"

#include <charconv>
#include <string>

#include "relief/tracks/tab-lines.h"

void writeSitesBed(relief::ReplacingFile& file, const std::vector<Site>& sites,
                   const Reference& reference, const QuerySet& queries) {
  TabLines lines(file);
  const CTextContainer& text = *reference.text();
  std::string offsets;
  for (const Site& site : sites) {
    const std::size_t record = reference.recordOfRank(site.chrom_rank);
    const std::string_view bases = queries.bases(site.query, site.strand);
    const int n = static_cast<int>(bases.size());
    const int at = reference.start(record) + static_cast<int>(site.start);
    // Offsets count from the start of the query as given, which on the -
    // strand is the end of the window.
    offsets.clear();
    int mismatches = 0;
    char digits[16];
    auto mismatch = [&](int offset) {
      if (mismatches++) offsets += ',';
      offsets.append(digits, std::to_chars(digits, digits + sizeof digits, offset).ptr);
    };
    if (site.strand == Strand::kForward) {
      for (int i = 0; i < n; ++i)
        if (text.get_character(at + i) != bases[static_cast<std::size_t>(i)]) mismatch(i);
    } else {
      for (int i = n - 1; i >= 0; --i)
        if (text.get_character(at + i) != bases[static_cast<std::size_t>(i)]) mismatch(n - 1 - i);
    }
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
