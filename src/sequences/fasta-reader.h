#ifndef RELIEF_SEQUENCES_FASTA_READER_H
#define RELIEF_SEQUENCES_FASTA_READER_H

#include <map>
#include <string>
#include <vector>

struct FastaRecord {
  std::string header;  // the whole header line, with its '>'
  std::string sequence;
};

// A header line that stands more than once in a file, and how often.
struct RepeatedHeader {
  std::string header;
  int times;
};

// Every record of a FASTA file, plain or gzip-compressed, in file order:
// the sequence with 'A'-'Z' lowercased and nothing else changed. Lines before
// the first header begin the first record's sequence; a file without headers
// gives one record under the empty header. Of records with the same header
// line, the last one is kept, in its place. Throws std::runtime_error naming
// the file when it cannot be read, or when its content starts like FASTQ,
// GenBank or EMBL (see input-kind.h) rather than FASTA. The header lines that
// stand more than once are added to `repeated`, if given, in the order of
// the records kept.
std::vector<FastaRecord> readFastaRecords(const std::string& path,
                                          std::vector<RepeatedHeader>* repeated = nullptr);

// The same records by header line. The caller owns the map.
std::map<std::string, std::string>* readFastaFile(std::string path,
                                                  std::vector<RepeatedHeader>* repeated = nullptr);

// The record with the smallest header line, which is not necessarily the
// first in the file (">chr10" sorts before ">chr2"). Prints that the file
// was read.
FastaRecord readReferenceRecord(const std::string& path);

// The sequence of readReferenceRecord.
std::string readReferenceGenome(std::string path);

#endif
