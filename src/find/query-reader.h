#ifndef RELIEF_FIND_QUERY_READER_H
#define RELIEF_FIND_QUERY_READER_H

#include <cstddef>
#include <istream>
#include <memory>
#include <string>

#include "relief/text/compressed-file-buffer.h"

// One query as the file gives it: its name, its letters as they stand
// (white space around a line left out), and the line it starts on.
struct Query {
  std::string name;
  std::string bases;
  std::size_t line = 0;
};

// The queries of a file, plain or compressed (see compressed-file-buffer.h),
// "-" being standard input, one at a time. The file
// is FASTA when its first line that is neither blank nor a ';' comment
// starts with '>': a query is then a record, named by its header's first
// word (or, without one, by the header's line number), its sequence lines
// joined; blank lines and ';' lines are skipped. Otherwise every line is a
// query, named by its line number counted from 1.
class QueryReader {
 public:
  // Throws std::runtime_error naming the file when it cannot be opened.
  explicit QueryReader(const std::string& path);

  // The next query, or false after the last. An empty query (a blank line,
  // a FASTA record without sequence) and a file that cannot be read to its
  // end throw std::runtime_error naming the file and the line.
  bool next(Query& query);

  const std::string& path() const { return file_path; }

 private:
  bool nextLine();
  [[noreturn]] void fail(std::size_t line, const std::string& what) const;

  std::string file_path;
  CompressedFileBuffer buffer;
  std::istream in{&buffer};
  std::string line;  // the current line, trimmed
  std::size_t line_number = 0;
  bool at_end = false;
  bool fasta = false;
  bool started = false;         // a line has decided the format
  std::size_t first_blank = 0;  // a blank line before that one
  bool pending = false;         // `line` is read but not yet taken
};

#endif
