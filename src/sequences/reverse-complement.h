#ifndef RELIEF_SEQUENCES_REVERSE_COMPLEMENT_H
#define RELIEF_SEQUENCES_REVERSE_COMPLEMENT_H

#include <string>

// The other strand, read in its own direction: the sequence reversed, each
// IUPAC nucleotide code replaced by its complement (case kept, u and U
// complemented like t), every other character kept as it is.
std::string reverseComplement(const std::string& sequence);

#endif
