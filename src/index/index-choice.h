#ifndef RELIEF_INDEX_INDEX_CHOICE_H
#define RELIEF_INDEX_INDEX_CHOICE_H

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "relief/index/reference-index.h"

// The peak memory of a run that holds a reference in its word graph, from
// the length of the graph's text (records, delimiters and, with both
// strands, reverse complements) and the number of its letters besides a, c,
// g, t and the delimiter: measured at 114 bytes a character on MG1655 and
// 123 to 132 on synthetic references of 20 to 100 Mb, of which the upper
// end is taken, and 8 more for each further letter (n and the IUPAC codes
// widen every vertex).
std::uint64_t graphPeakBytes(std::uint64_t text_length, int other_letters);

// The bytes this process may still take: the least of what the system has
// available (MemAvailable), what its address-space limit leaves (ulimit -v)
// and what its control group's limit leaves; the largest number when none
// can be read.
std::uint64_t availableMemory();

// The index a run takes: `asked` when given (and the word graph whenever
// `needs_graph`); otherwise the word graph, or the suffix array, said so on
// `notes`, when the graph's peak (graphPeakBytes) would exceed `available`.
// Throws std::runtime_error with the estimate when the word graph is asked
// for or needed and would not fit, rather than being killed halfway.
IndexKind chooseIndex(std::optional<IndexKind> asked, bool needs_graph, std::uint64_t graph_peak,
                      std::uint64_t available, const std::string& reference_path,
                      std::ostream& notes);

#endif
