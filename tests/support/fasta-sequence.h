#ifndef RELIEF_TESTS_SUPPORT_FASTA_SEQUENCE_H
#define RELIEF_TESTS_SUPPORT_FASTA_SEQUENCE_H

// The sequence of a one-record FASTA file, plain or gzip-compressed, for the
// real-genome tests and the benchmarks: the lines after the header,
// uppercased and joined. Throws std::runtime_error when the file cannot be
// opened.

#include <zlib.h>

#include <cctype>
#include <stdexcept>
#include <string>

inline std::string readFastaSequence(const std::string& path) {
  gzFile in = gzopen(path.c_str(), "rb");
  if (!in) throw std::runtime_error("cannot open " + path);
  std::string sequence;
  char buffer[1 << 16];
  bool header = false, lineStart = true;
  for (int n; (n = gzread(in, buffer, sizeof buffer)) > 0;)
    for (int i = 0; i < n; ++i) {
      const char c = buffer[i];
      if (lineStart && c == '>') header = true;
      lineStart = c == '\n';
      if (lineStart) {
        header = false;
        continue;
      }
      if (header || c == '\r') continue;
      sequence += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  gzclose(in);
  return sequence;
}

#endif
