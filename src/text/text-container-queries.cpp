// The read-only queries of a container: position mapping, extraction,
// sequence lengths and the printout.
#include <set>
#include <string>

#include "relief/text/message-line.h"
#include "relief/text/text-container.h"

namespace {

// The interval entry with the greatest start not above pos, or end.
std::map<int, int>::const_iterator entryAt(const std::map<int, int>& intervals, int pos) {
  // upper_bound gives the first start above pos, so the entry before it is the one wanted. With
  // starts 0 and 5, position 4 gives the entry at 0, position 5 the one at 5, and -1 none.
  auto it = intervals.upper_bound(pos);
  return it == intervals.begin() ? intervals.end() : std::prev(it);
}

}  // namespace

int CTextContainer::which_seq(int pos) const {
  const auto it = entryAt(intervals, pos);
  return it == intervals.end() ? -1 : it->second;
}

int CTextContainer::pos_to_local(int pos) const {
  const auto it = entryAt(intervals, pos);
  return it == intervals.end() ? -1 : pos - it->first;
}

std::string CTextContainer::get_substring(int start, int length) const {
  // A negative length turns into a huge size_t, which substr cuts at the end of the text; a
  // negative start turns into one beyond the end, and substr throws.
  return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

std::string CTextContainer::get_seq(int k) const {
  if (get_num_seqs() <= 0) return std::string();
  auto it = intervals.begin();
  // Walks the map in order of start, in k steps; a negative k takes none and stays at the first
  // sequence.
  for (int i = 0; i < k; ++i)
    if (++it == intervals.end()) return std::string();
  const int start = it->first;
  ++it;
  // The next start less one is the delimiter's position, which is left out: in "AC$GT" the starts
  // are 0 and 3, so the first sequence ends before 2.
  const int end = it == intervals.end() ? static_cast<int>(text.size()) : it->first - 1;
  return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

int CTextContainer::get_seq_freq(const std::list<int>& positions) const {
  std::set<int> seqs;
  for (int p : positions) seqs.insert(which_seq(p));
  return static_cast<int>(seqs.size());
}

void CTextContainer::get_interval_lengths(std::vector<int>& lengths) const {
  lengths.resize(static_cast<std::size_t>(get_num_seqs()));
  for (auto it = intervals.begin(); it != intervals.end(); ++it) {
    const auto next = std::next(it);
    const int end = next == intervals.end() ? static_cast<int>(text.size()) : next->first - 1;
    lengths[static_cast<std::size_t>(it->second)] = end - it->first;
  }
}

void CTextContainer::display() {
  relief::writeMessageLine("Text: " + text);
  std::string line = "Intervals: ";
  for (const auto& [start, index] : intervals)
    line += std::to_string(index) + "@" + std::to_string(start) + "   ";
  relief::writeMessageLine(line);
  line = "Dictionary: ";
  for (int i = 0; i < dict_size; ++i) line += "(" + std::to_string(i) + "," + i2c(i) + ") ";
  relief::writeMessageLine(line);
}
