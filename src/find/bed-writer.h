#ifndef RELIEF_FIND_BED_WRITER_H
#define RELIEF_FIND_BED_WRITER_H

#include <vector>

#include "relief/find/query-set.h"
#include "relief/find/reference.h"
#include "relief/find/site.h"
#include "relief/io/replacing-file.h"

// Writes the sites as BED6+, one line each, in the order they are given:
// chrom, start, end (0-based, half-open, on the forward strand), query name,
// mismatches (the score), strand, and the 0-based offsets of the mismatches
// in the query as given, increasing and comma-separated ('.' for none),
// on a - line too.
void writeSitesBed(relief::ReplacingFile& file, const std::vector<Site>& sites,
                   const Reference& reference, const QuerySet& queries);

#endif
