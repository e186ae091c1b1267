#ifndef RELIEF_DRIVER_FASTA_READER_H
#define RELIEF_DRIVER_FASTA_READER_H

#include <map>
#include <string>

// Every record of a FASTA file, plain or gzip-compressed: whole header line
// (with its '>') -> sequence with 'A'-'Z' lowercased and nothing else changed.
// Lines before the first header begin the first record's sequence; a file
// without headers gives one record under the empty header. The caller owns
// the map. Throws std::runtime_error naming the file when it cannot be read.
std::map<std::string, std::string>* readFastaFile(std::string path);

struct FastaRecord {
  std::string header;
  std::string sequence;
};

// The record with the smallest header line, which is not necessarily the
// first in the file (">chr10" sorts before ">chr2"). Prints that the file
// was read.
FastaRecord readReferenceRecord(const std::string& path);

// The sequence of readReferenceRecord.
std::string readReferenceGenome(std::string path);

#endif
