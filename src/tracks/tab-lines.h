#ifndef RELIEF_TRACKS_TAB_LINES_H
#define RELIEF_TRACKS_TAB_LINES_H

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "relief/io/replacing-file.h"

// Tab-separated lines of names and numbers, gathered and written to their
// file a megabyte at a time: the records and the bedGraph track run to
// millions of lines.
class TabLines {
 public:
  explicit TabLines(relief::ReplacingFile& out) : file(out) { buffer.reserve(kFlushAt + 256); }

  void text(std::string_view s) { buffer.insert(buffer.end(), s.begin(), s.end()); }
  void field(std::string_view s) {
    buffer.push_back('\t');
    text(s);
  }
  void number(int value) {
    char digits[16];
    buffer.push_back('\t');
    buffer.insert(buffer.end(), digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  }
  void endLine() {
    buffer.push_back('\n');
    if (buffer.size() >= kFlushAt) flush();
  }
  void flush() {
    file.write(buffer.data(), buffer.size());
    buffer.clear();
  }

 private:
  static constexpr std::size_t kFlushAt = std::size_t{1} << 20;

  relief::ReplacingFile& file;
  std::vector<char> buffer;
};

#endif
