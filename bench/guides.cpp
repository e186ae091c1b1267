// Guides for the relief-find benchmark: COUNT windows of LENGTH bases cut
// from a genome at positions drawn with a fixed seed, each from either
// strand (the reverse complement by the program's own), every third one
// with 1 to 3 substitutions; windows holding anything but A, C, G and T are
// drawn again. Written as FASTA, named g1, g2, ...
//
//   guides SOURCE_FASTA COUNT LENGTH SEED > OUT.fa
#include <cstdlib>
#include <exception>
#include <iostream>
#include <random>
#include <string>

#include "fasta-sequence.h"
#include "relief/sequences/reverse-complement.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: " << argv[0] << " SOURCE_FASTA COUNT LENGTH SEED > OUT.fa\n";
    return 2;
  }
  try {
    const std::string source = readFastaSequence(argv[1]);
    const long count = std::atol(argv[2]);
    const std::size_t length = static_cast<std::size_t>(std::atol(argv[3]));
    if (count < 0 || length == 0 || length > source.size()) throw std::runtime_error("bad sizes");
    std::mt19937_64 rng(std::strtoull(argv[4], nullptr, 10));
    std::uniform_int_distribution<std::size_t> start(0, source.size() - length);
    std::uniform_int_distribution<std::size_t> place(0, length - 1);
    const std::string bases = "ACGT";
    for (long i = 1; i <= count; ++i) {
      std::string guide;
      do guide = source.substr(start(rng), length);
      while (guide.find_first_not_of(bases) != std::string::npos);
      if (rng() % 2) guide = reverseComplement(guide);
      if (i % 3 == 0)
        for (int m = 1 + static_cast<int>(rng() % 3); m > 0; --m) {
          char& c = guide[place(rng)];
          c = bases[(bases.find(c) + 1 + rng() % 3) % 4];
        }
      std::cout << ">g" << i << '\n' << guide << '\n';
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return std::cout.flush() ? 0 : 1;
}
