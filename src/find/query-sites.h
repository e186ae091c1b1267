#ifndef RELIEF_FIND_QUERY_SITES_H
#define RELIEF_FIND_QUERY_SITES_H

#include <cstddef>
#include <string_view>
#include <vector>

#include "relief/find/query-set.h"
#include "relief/find/reference.h"
#include "relief/find/site-search.h"
#include "relief/find/site.h"

// Appends the sites of query q, on the strands the set holds, to `sites` in
// the order found; `starts` is room for the search to work in.
void addQuerySites(SiteSearch& search, const Reference& reference, const QuerySet& queries,
                   std::size_t q, std::vector<Site>& sites, std::vector<int>& starts);

// Calls mismatch(offset) for every place where the site's window differs
// from its query, in increasing offset of the query as given: on the -
// strand, where the query's reverse complement lies on the forward strand,
// offsets count from the window's end.
template <class Mismatch>
void forEachMismatch(const Reference& reference, const QuerySet& queries, const Site& site,
                     Mismatch&& mismatch) {
  const CTextContainer& text = *reference.text();
  const std::string_view bases = queries.bases(site.query, site.strand);
  const int n = static_cast<int>(bases.size());
  const int at =
      reference.start(reference.recordOfRank(site.chrom_rank)) + static_cast<int>(site.start);
  if (site.strand == Strand::kForward) {
    for (int i = 0; i < n; ++i)
      if (text.get_character(at + i) != bases[static_cast<std::size_t>(i)]) mismatch(i);
  } else {
    for (int i = n - 1; i >= 0; --i)
      if (text.get_character(at + i) != bases[static_cast<std::size_t>(i)]) mismatch(n - 1 - i);
  }
}

#endif
