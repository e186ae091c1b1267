#ifndef RELIEF_SEQUENCES_INPUT_RECORDS_H
#define RELIEF_SEQUENCES_INPUT_RECORDS_H

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "relief/sequences/fasta-reader.h"

// Reads every record of a FASTA file in file order, and warns once on
// `warnings` of header lines the file repeats (the last record under each is
// kept).
std::vector<FastaRecord> readRecordsWarning(const std::string& path, std::ostream& warnings);

// The record a run of one record uses, with a note on `warnings` on the
// others (when `tell`) and a warning for what would silently give an
// unexpected silhouette. See takeRecord for `name` and `keep`.
FastaRecord chooseRecord(std::map<std::string, std::string>& records, const std::string& path,
                         const std::string& name, bool keep, bool tell, std::ostream& warnings);

// Warnings on the records of a run of every record: those without sequence,
// lines that end in carriage returns, and letters that look like protein.
void warnOfRecords(const std::vector<FastaRecord>& records, const std::string& path,
                   std::ostream& warnings);

// The name of a record in the outputs: the first word of its header, or the
// file's name without its folder, as one word (see oneWord), for a record
// without one.
std::string recordLabel(const FastaRecord& record, const std::string& path);

// Throws std::runtime_error naming the file and the header line when the
// record's name cannot go into a track (see trackNameFault). The sequence
// before any header, named after the file, always can.
void requireTrackName(const FastaRecord& record, const std::string& path);

// The names of every record of a file, in order, as recordLabel gives them.
// Throws std::runtime_error naming the file when two records would share a
// name, since their lines in the outputs could not be told apart.
std::vector<std::string> recordLabels(const std::vector<FastaRecord>& records,
                                      const std::string& path);

// Throws std::runtime_error naming the file when a text of `length`
// characters cannot be held: positions are 32-bit signed, and the target
// gets its delimiter.
void requireIndexable(const std::string& path, std::size_t length);

#endif
