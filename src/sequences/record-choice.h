#ifndef RELIEF_SEQUENCES_RECORD_CHOICE_H
#define RELIEF_SEQUENCES_RECORD_CHOICE_H

#include <map>
#include <string>

#include "relief/sequences/fasta-reader.h"

// The first word of a header line, without its '>': it ends at the first
// white space (see isWordBreak).
std::string sequenceName(const std::string& header);

// The record of `records` (read from `path`) whose header's first word is
// `name`, or, with an empty `name`, the record with the smallest header line.
// Throws std::runtime_error naming the file when no record bears the name
// (listing the names present) or several do (listing their header lines).
// The sequence is moved out of `records` unless `keep` asks for a copy, for a
// later choice from the same file.
FastaRecord takeRecord(std::map<std::string, std::string>& records, const std::string& path,
                       const std::string& name, bool keep);

#endif
