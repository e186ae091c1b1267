// Writes a synthetic one-record reference of a given length, built from real
// genomes, for benchmarks beyond the size of a bacterium:
//
//   synthetic_reference LENGTH SEED < genomes.fa > reference.fa
//
// The records of the FASTA text on standard input (lowercased, headers
// dropped) are copied in turn, over and over, until LENGTH bases are written;
// every copy changes 1% of its bases, each into one of the three other
// bases, so a long reference holds near-copies rather than exact repeats, as
// real genomes do. The rare ambiguity codes become a random base, so the
// reference has the alphabet a, c, g, t. The random numbers are mt19937's, whose sequence the C++
// standard fixes: the same input, length and seed give the same file on any
// machine.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> readRecords(std::istream& in) {
  std::vector<std::string> records;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '>') {
      records.emplace_back();
      continue;
    }
    if (records.empty()) records.emplace_back();
    for (char c : line)
      if (std::isalpha(static_cast<unsigned char>(c)))
        records.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  std::vector<std::string> kept;
  for (std::string& r : records)
    if (!r.empty()) kept.push_back(std::move(r));
  return kept;
}

char substitute(char base, std::uint32_t draw) {
  static const char kOthers[4][3] = {
      {'c', 'g', 't'}, {'a', 'g', 't'}, {'a', 'c', 't'}, {'a', 'c', 'g'}};
  switch (base) {
    case 'a':
      return kOthers[0][draw % 3];
    case 'c':
      return kOthers[1][draw % 3];
    case 'g':
      return kOthers[2][draw % 3];
    case 't':
      return kOthers[3][draw % 3];
    default:
      return "acgt"[draw % 4];
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: synthetic_reference LENGTH SEED < genomes.fa > reference.fa\n";
    return 2;
  }
  char* end = nullptr;
  const unsigned long long length = std::strtoull(argv[1], &end, 10);
  if (*end || length == 0) {
    std::cerr << "synthetic_reference: bad length " << argv[1] << "\n";
    return 2;
  }
  const unsigned long seed = std::strtoul(argv[2], &end, 10);
  if (*end) {
    std::cerr << "synthetic_reference: bad seed " << argv[2] << "\n";
    return 2;
  }
  const std::vector<std::string> records = readRecords(std::cin);
  if (records.empty()) {
    std::cerr << "synthetic_reference: no sequence on standard input\n";
    return 1;
  }

  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
  std::string out = ">synthetic length=" + std::to_string(length) + " seed=" + std::to_string(seed);
  out += '\n';
  unsigned long long written = 0, column = 0;
  for (std::size_t copy = 0; written < length; ++copy) {
    for (char base : records[copy % records.size()]) {
      if (written == length) break;
      const bool plain = base == 'a' || base == 'c' || base == 'g' || base == 't';
      if (!plain || random() % 100 == 0) base = substitute(base, random());
      out += base;
      ++written;
      if (++column == 80) {
        out += '\n';
        column = 0;
      }
    }
    if (out.size() >= (1u << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  if (column) out += '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (std::fflush(stdout) != 0) {
    std::cerr << "synthetic_reference: cannot write the reference\n";
    return 1;
  }
  return 0;
}
