/*
 * Picks one record from a map of header lines to sequences by the first word of its header.
 * takeRecord scans the whole map before it touches a sequence, so it can tell a missing name from
 * an ambiguous one. listed and namesPresent word the error for each case, with header text passed
 * through printable.
 */
#include "relief/sequences/record-choice.h"

#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "relief/sequences/track-name.h"

namespace {

constexpr std::size_t kListed = 10;

// Items joined by ", ", the ones beyond the first kListed counted instead.
std::string listed(const std::vector<std::string>& items) {
  std::string list;
  // Of 12 items the first 10 are written and the next line adds " and 2 more"; 10 or fewer are all
  // written.
  for (std::size_t k = 0; k < items.size() && k < kListed; ++k) list += (k ? ", " : "") + items[k];
  if (items.size() > kListed) list += " and " + std::to_string(items.size() - kListed) + " more";
  return list;
}

// Each name present once, in header order, with how many records bear it.
std::string namesPresent(const std::map<std::string, std::string>& records) {
  std::vector<std::pair<std::string, int>> names;
  std::unordered_map<std::string, std::size_t> place;
  for (const auto& record : records) {
    std::string name = printable(sequenceName(record.first));
    // For a name already seen, emplace changes nothing and `at` gives its index in `names`, which
    // keeps header order where the hash map would not.
    const auto [at, fresh] = place.emplace(name, names.size());
    if (fresh)
      names.emplace_back(std::move(name), 1);
    else
      ++names[at->second].second;
  }
  std::vector<std::string> items;
  for (const auto& [name, count] : names)
    items.push_back(count == 1 ? name : name + " (" + std::to_string(count) + " records)");
  return listed(items);
}

}  // namespace

std::string sequenceName(const std::string& header) {
  // Skips '>' and white space in any mix: "> chr1 test" gives "chr1", and a header of nothing else
  // gives an empty name.
  std::size_t begin = 0;
  while (begin < header.size() && (header[begin] == '>' || isWordBreak(header[begin]))) ++begin;
  std::size_t end = begin;
  while (end < header.size() && !isWordBreak(header[end])) ++end;
  return header.substr(begin, end - begin);
}

FastaRecord takeRecord(std::map<std::string, std::string>& records, const std::string& path,
                       const std::string& name, bool keep) {
  // An empty `name` leaves this choice standing, so `records` must then hold at least one record,
  // as the iterator is dereferenced below.
  auto chosen = records.begin();
  if (!name.empty()) {
    std::vector<std::map<std::string, std::string>::iterator> named;
    for (auto record = records.begin(); record != records.end(); ++record)
      if (sequenceName(record->first) == name) named.push_back(record);
    if (named.empty())
      throw std::runtime_error("no record named " + printable(name) + " in " + path +
                               "; it holds " + namesPresent(records));
    if (named.size() > 1) {
      std::vector<std::string> headers;
      for (const auto& record : named) headers.push_back("'" + printable(record->first) + "'");
      throw std::runtime_error("the name " + printable(name) + " matches " +
                               std::to_string(named.size()) + " records of " + path + ": " +
                               listed(headers));
    }
    chosen = named.front();
  }
  if (keep) return FastaRecord{chosen->first, chosen->second};
  // The entry stays in the map under its header, with its sequence moved from.
  return FastaRecord{chosen->first, std::move(chosen->second)};
}
