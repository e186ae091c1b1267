#ifndef RELIEF_DRIVER_OUTPUT_STEM_H
#define RELIEF_DRIVER_OUTPUT_STEM_H

#include <string>

// The name a target's outputs take in an output folder: the file name
// without its folder, without a trailing ".rix" (a saved index) or else
// ".gz", ".xz" or ".bz2", then without one of ".fa", ".fasta", ".fna" or
// ".fas", as one word (see
// oneWord): a stem names files and tracks; standard input's ("-") is
// "stdin". May be empty (for a file named ".fa").
std::string outputStem(const std::string& path);

#endif
