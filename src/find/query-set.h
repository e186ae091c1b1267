#ifndef RELIEF_FIND_QUERY_SET_H
#define RELIEF_FIND_QUERY_SET_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "relief/find/reference.h"
#include "relief/find/strand.h"

// The queries of a run, kept for the search and the output, which is sorted
// across all of them and names them: each query's name and letters (folded
// to upper case), and with both strands its reverse complement, packed in
// one string.
class QuerySet {
 public:
  explicit QuerySet(bool both_strands) : reverse_too(both_strands) {}

  void add(const std::string& name, const std::string& bases);

  std::size_t size() const { return entries.size(); }
  bool bothStrands() const { return reverse_too; }
  std::string_view name(std::size_t i) const {
    return {letters.data() + entries[i].offset, entries[i].name_length};
  }
  std::string_view bases(std::size_t i, Strand strand) const {
    const Entry& e = entries[i];
    const std::size_t at = e.offset + e.name_length + (strand == Strand::kReverse ? e.length : 0);
    return {letters.data() + at, e.length};
  }
  std::size_t length(std::size_t i) const { return entries[i].length; }

  std::size_t size_in_bytes() const {
    return sizeof *this + letters.capacity() + entries.capacity() * sizeof(Entry);
  }

 private:
  struct Entry {
    std::size_t offset;  // of the name; the bases follow it
    std::uint32_t name_length;
    std::uint32_t length;
  };
  bool reverse_too;
  std::string letters;
  std::vector<Entry> entries;
};

// Every query of the file at `path`, checked against the reference and the
// budget: each must hold only the reference's letters (case aside) and at
// least k + 1 of them, or every window would match. A query that breaks a
// rule throws std::runtime_error naming the file, the line and the query.
QuerySet readQueries(const std::string& path, const Reference& reference, int mismatches,
                     bool both_strands);

#endif
