#ifndef RELIEF_FIND_STRAND_H
#define RELIEF_FIND_STRAND_H

#include <cstdint>

// Which strand of the reference a query was found on: as given (+), or its
// reverse complement (-).
enum class Strand : std::uint8_t { kForward, kReverse };

inline char strandSign(Strand s) { return s == Strand::kForward ? '+' : '-'; }

#endif
