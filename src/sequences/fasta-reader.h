#ifndef RELIEF_SEQUENCES_FASTA_READER_H
#define RELIEF_SEQUENCES_FASTA_READER_H

#include <cstddef>
#include <map>
#include <string>
#include <vector>

struct FastaRecord {
  std::string header;  // the whole header line, with its '>'
  std::string sequence;
};

// A FASTA file as it is written.
struct FastaFile {
  std::vector<FastaRecord> records;  // one per header line, in file order
  std::string before_first_header;   // the sequence lines above the first header

  std::size_t size_in_bytes() const;
};

// Reads a FASTA file, plain or compressed (see compressed-file-buffer.h);
// "-" is standard input. Sequence lines are joined with 'A'-'Z' lowercased
// and nothing else changed, but the end of a line is no sequence: neither
// '\n' nor a '\r' before it (nor before the end of the file). A line that
// starts with ';' is a comment and left out. Throws std::runtime_error
// naming the file when it cannot be read, when its content starts like
// FASTQ, GenBank or EMBL (see input-kind.h) rather than FASTA, and when a
// sequence holds '$', which ends a record in the word graph (naming the
// record and the position, counted from 1).
FastaFile readFasta(const std::string& path);

// Why a sequence cannot go into a word graph: it holds the delimiter '$' at
// `position` (counted from 1), which ends a record there. `record` names it
// ("record chr1").
std::string delimiterFault(const std::string& record, std::size_t position);

// Every record of a FASTA file as relief takes it, in file order: the lines
// above the first header begin the first record's sequence, and a file
// without headers (an empty one too) gives one record under the empty
// header. Records of one header line are all kept.
std::vector<FastaRecord> readFastaRecords(const std::string& path);

// The same records by header line; of records with the same header line,
// the last. The caller owns the map.
std::map<std::string, std::string>* readFastaFile(std::string path);

// The record with the smallest header line, which is not necessarily the
// first in the file (">chr10" sorts before ">chr2"). Prints that the file
// was read.
FastaRecord readReferenceRecord(const std::string& path);

// The sequence of readReferenceRecord.
std::string readReferenceGenome(std::string path);

// Throws what readFasta throws for what the file starts with, without
// reading it further: a file that is missing, a folder or cannot be opened,
// damaged or doubled compression, another sequence format. A pipe, a
// device and standard input are not opened, since what is read from them
// is gone for the reading proper. Returns false for a file without any
// content (once decompressed).
bool checkFastaStart(const std::string& path);

#endif
