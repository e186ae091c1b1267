#ifndef RELIEF_TESTS_SUPPORT_FASTA_RECORDS_H
#define RELIEF_TESTS_SUPPORT_FASTA_RECORDS_H

// The records of a FASTA file, plain or gzip-compressed, for the tests that
// take genomes apart: each header's first word and its sequence, lowercased
// ('A'-'Z' only), lines joined as they stand. Throws std::runtime_error when
// the file cannot be opened.

#include <zlib.h>

#include <stdexcept>
#include <string>
#include <vector>

struct TestRecord {
  std::string name;
  std::string sequence;
};

inline std::vector<TestRecord> readTestRecords(const std::string& path) {
  gzFile in = gzopen(path.c_str(), "rb");
  if (!in) throw std::runtime_error("cannot open " + path);
  std::string text;
  char buffer[1 << 16];
  for (int n; (n = gzread(in, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
  gzclose(in);
  std::vector<TestRecord> records;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (text[at] == '>') {
      const std::size_t stop = text.find_first_of(" \t\n", at);
      records.push_back({text.substr(at + 1, std::min(stop, end) - at - 1), ""});
    } else if (!records.empty()) {
      for (std::size_t k = at; k < end; ++k) {
        const char c = text[k];
        records.back().sequence += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
      }
    }
    at = end + 1;
  }
  return records;
}

#endif
