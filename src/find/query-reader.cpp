/*
 * Reads queries one at a time from a plain or FASTA file, leaving their letters unfolded and
 * unchecked. nextLine supplies trimmed lines and counts them; next settles the format on the first
 * significant line, then builds one record per call. A line read too early is handed back through
 * the pending flag, so `line` must stay untouched while that is set.
 */
#include "relief/find/query-reader.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "relief/sequences/input-path.h"
#include "relief/sequences/track-name.h"

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void trim(std::string& s) {
  std::size_t end = s.size();
  while (end > 0 && isBlank(s[end - 1])) --end;
  std::size_t begin = 0;
  while (begin < end && isBlank(s[begin])) ++begin;
  // The tail goes first, since `end` indexes the unshifted string; an all-blank line has end 0 and
  // becomes empty.
  s.erase(end);
  s.erase(0, begin);
}

}  // namespace

QueryReader::QueryReader(const std::string& path) : file_path(path) {
  errno = 0;
  if (!openInput(buffer, path))
    throw std::runtime_error("cannot read " + path + ": " +
                             (errno ? std::strerror(errno) : "out of memory"));
  // A line that cannot be held (std::bad_alloc) ends the run, not the queries.
  in.exceptions(std::ios::badbit);
}

bool QueryReader::nextLine() {
  // A line handed out again is not counted twice in line_number.
  if (pending) {
    pending = false;
    return true;
  }
  if (at_end) return false;
  if (!std::getline(in, line)) {
    at_end = true;
    // getline stops alike at the end of the data and at a read error; the buffer tells them apart.
    if (buffer.failed())
      throw std::runtime_error("cannot read " + file_path + ": " + buffer.error());
    return false;
  }
  ++line_number;
  trim(line);
  return true;
}

void QueryReader::fail(std::size_t at, const std::string& what) const {
  throw std::runtime_error(file_path + " line " + std::to_string(at) + ": " + what);
}

bool QueryReader::next(Query& query) {
  while (!started) {
    if (!nextLine()) return false;
    if (line.empty()) {
      if (!first_blank) first_blank = line_number;
      continue;
    }
    if (line[0] == ';') continue;
    started = true;
    fasta = line[0] == '>';
    // Leading blank lines are allowed in FASTA, so the complaint waits until the format is known.
    if (!fasta && first_blank) fail(first_blank, "empty query (a blank line)");
    pending = true;
  }

  if (!fasta) {
    if (!nextLine()) return false;
    if (line.empty()) fail(line_number, "empty query (a blank line)");
    query.line = line_number;
    query.name = std::to_string(line_number);
    query.bases = line;
    return true;
  }

  // The header the previous record stopped at, or the first one.
  if (!nextLine()) return false;
  query.line = line_number;
  std::size_t end = 1;
  while (end < line.size() && !isBlank(line[end])) ++end;
  // ">g1 left" gives end 3 and the name "g1"; ">" or "> g1" leaves end at 1 and takes the line
  // number.
  query.name = end > 1 ? line.substr(1, end - 1) : std::to_string(line_number);
  const std::string fault = trackNameFault(query.name);
  if (!fault.empty())
    fail(query.line,
         "query " + printable(query.name) + " cannot name its sites: its name " + fault);
  query.bases.clear();
  while (nextLine()) {
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '>') {
      pending = true;
      break;
    }
    query.bases += line;
  }
  if (query.bases.empty()) fail(query.line, "query " + query.name + " is empty");
  return true;
}
