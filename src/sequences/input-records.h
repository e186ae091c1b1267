#ifndef RELIEF_SEQUENCES_INPUT_RECORDS_H
#define RELIEF_SEQUENCES_INPUT_RECORDS_H

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "relief/sequences/fasta-reader.h"

// A header line that stands more than once in a file, and how often.
struct RepeatedHeader {
  std::string header;
  int times;
};

// The header lines that stand more than once among `records`, in the order
// of the last record under each.
std::vector<RepeatedHeader> repeatedHeaders(const std::vector<FastaRecord>& records);

// Of the records under one header line the last, each in its place.
std::vector<FastaRecord> lastOfEachHeader(std::vector<FastaRecord> records);

// The records of a FASTA file by header line, for a run of one record: of
// the records under one header line the last, with one warning on
// `warnings` for the header lines that the file repeats.
std::map<std::string, std::string> readRecordsByHeader(const std::string& path,
                                                       std::ostream& warnings);

// Every record of a FASTA file in file order, for a run of every record or
// of many targets, where a record is known by its header. Throws
// std::runtime_error naming the file and the header lines it repeats.
std::vector<FastaRecord> readDistinctRecords(const std::string& path);

// Which file of a run a record is chosen from.
enum class Role { kReference, kTarget };

// The record a run of one record uses, with a note on `warnings` on the
// others (when `tell`) and a warning for what would silently give an
// unexpected silhouette. See takeRecord for `name` and `keep`. A reference
// record without sequence is an error (std::runtime_error naming the file);
// a target's is warned of.
FastaRecord chooseRecord(std::map<std::string, std::string>& records, const std::string& path,
                         Role role, const std::string& name, bool keep, bool tell,
                         std::ostream& warnings);

// With many targets a file of several records is an error unless a record
// option names one (`name`), since taking one of them without a word would
// leave the rest out unseen: throws std::runtime_error saying what to add.
void requireRecordChoice(const std::map<std::string, std::string>& records, const std::string& path,
                         Role role, const std::string& name);

// Throws std::runtime_error naming the file when the reference's records
// hold no base at all.
void requireReferenceBases(const std::vector<FastaRecord>& records, const std::string& path);

// Warnings on the records of a run of every record: those without sequence,
// and letters that look like protein.
void warnOfRecords(const std::vector<FastaRecord>& records, const std::string& path,
                   std::ostream& warnings);

// The name of a record in the outputs: the first word of its header, or the
// input's file name ("stdin" for standard input), as one word (see oneWord),
// for a record without one.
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
