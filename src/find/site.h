#ifndef RELIEF_FIND_SITE_H
#define RELIEF_FIND_SITE_H

#include <cstdint>
#include <tuple>

#include "relief/find/strand.h"

// A site found, in 16 bytes: a run holds every site of every query until
// the end, when they are sorted for the output. The mismatches are counted
// again when the site is written.
struct Site {
  std::uint32_t chrom_rank;  // the record's rank in output order (see Reference)
  std::uint32_t start;       // in the record, 0-based
  std::uint32_t query;       // index in the queries' file order
  Strand strand;

  // Output order: chrom, start, strand (+ first), query.
  bool operator<(const Site& other) const {
    return std::tie(chrom_rank, start, strand, query) <
           std::tie(other.chrom_rank, other.start, other.strand, other.query);
  }
};
static_assert(sizeof(Site) == 16, "a site is kept in 16 bytes");

#endif
