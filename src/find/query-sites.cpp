/*
 * Searches one query on each strand the set holds and turns start positions in the joined text
 * into sites, given by record rank and offset within the record.
 */
#include "relief/find/query-sites.h"

#include <cstdint>

void addQuerySites(SiteSearch& search, const Reference& reference, const QuerySet& queries,
                   std::size_t q, std::vector<Site>& sites, std::vector<int>& starts) {
  for (Strand strand : {Strand::kForward, Strand::kReverse}) {
    if (strand == Strand::kReverse && !queries.bothStrands()) break;
    starts.clear();
    search.find(queries.bases(q, strand), starts);
    for (int start : starts) {
      // With records starting at 0 and 6, start 8 is offset 2 of record 1.
      const std::size_t record = reference.recordAt(start);
      sites.push_back({static_cast<std::uint32_t>(reference.rank(record)),
                       static_cast<std::uint32_t>(start - reference.start(record)),
                       static_cast<std::uint32_t>(q), strand});
    }
  }
}
