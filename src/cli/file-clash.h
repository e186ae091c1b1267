#ifndef RELIEF_CLI_FILE_CLASH_H
#define RELIEF_CLI_FILE_CLASH_H

#include <string>
#include <vector>

// A file of the command line, with what it is to the user ("the reference",
// "the output").
struct NamedFile {
  std::string role;
  std::string path;
};

// The first way in which an output would overwrite an input or another
// output, as a sentence for the user; empty when there is none. Files are
// compared as files: the same device and inode, or the same path with links
// followed for a file that does not exist yet. Devices and pipes never clash.
// An input "-" is standard input.
std::string findFileClash(const std::vector<NamedFile>& inputs,
                          const std::vector<NamedFile>& outputs);

// The first output that already holds sequence data (FASTA, FASTQ, GenBank,
// EMBL or a gzip stream of them or of what cannot be read), as a sentence
// for the user; empty when there is none: an earlier run's compressed output
// is replaced. Such an output is most likely an input that a shell glob put in its
// place (relief a.fa *.fa).
std::string findSequenceOutput(const std::vector<NamedFile>& outputs);

#endif
