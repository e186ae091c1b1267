#ifndef RELIEF_INDEX_REFERENCE_GRAPH_H
#define RELIEF_INDEX_REFERENCE_GRAPH_H

#include <memory>
#include <string>
#include <vector>

#include "relief/graph/cdawg.h"
#include "relief/sequences/fasta-reader.h"

// The word graph of every record of a reference read from `path`: each
// record one sequence of the graph's text, in file order, and with both
// strands then the reverse complement of each in the same order, so that of
// R records, sequence R + k is the other strand of sequence k. Records
// without sequence hold no word and are left out. The records' sequences are
// released once copied. Throws std::runtime_error naming the file when the
// text would be too long to index.
std::unique_ptr<CDAWG> buildRecordsGraph(std::vector<FastaRecord>& records, bool both_strands,
                                         const std::string& path);

#endif
