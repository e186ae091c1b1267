/*
 * Gathers records as lines of text in memory and passes them to the file in blocks of about a
 * megabyte.
 */
#include "driver/relief-records.h"

#include <charconv>

namespace {
constexpr std::size_t kFlushAt = std::size_t{1} << 20;

void appendNumber(std::vector<char>& out, int value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.insert(out.end(), digits, end);
}
}  // namespace

RecordsFile::RecordsFile(std::string path, int least_height)
    : file(std::move(path)), min_height(least_height) {
  // write() checks the size only after adding a whole line, so the buffer can pass kFlushAt by
  // part of one.
  buffer.reserve(kFlushAt + 256);
}

void RecordsFile::write(const ReliefNode& record, int frequency) {
  buffer.insert(buffer.end(), sequence_name.begin(), sequence_name.end());
  for (const int value : {record.getStart(), record.getEnd() + 1, record.getHeight(), frequency}) {
    buffer.push_back('\t');
    appendNumber(buffer, value);
  }
  buffer.push_back('\n');
  if (buffer.size() >= kFlushAt) flush();
}

void RecordsFile::flush() {
  file.write(buffer.data(), buffer.size());
  buffer.clear();
}

void RecordsFile::commit() {
  // Lines buffered since the last flush would otherwise be missing from the committed file.
  flush();
  file.commit();
}
