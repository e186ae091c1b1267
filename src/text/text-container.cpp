/*
 * Grows the joined text and its tables. addSequence notes where a sequence starts, appends it
 * behind a delimiter and has expandDictionary number the characters not met before; clear brings
 * all of it back to the state the constructor sets up.
 */
#include "relief/text/text-container.h"

char char_delim() { return '$'; }

const char* str_delim() {
  static const char delimiter[] = "$";
  return delimiter;
}

CTextContainer::CTextContainer() { clear(); }

void CTextContainer::clear() {
  text.clear();
  max_seq_length = 0;
  intervals.clear();
  names.clear();
  dict_size = 0;
  dictionary.clear();
  char_index.fill(-1);
  // Comes after the table and dict_size are reset, so that the delimiter gets index 0.
  expandDictionary(str_delim());
}

void CTextContainer::expandDictionary(const std::string& s) {
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    // A plain char may be negative and would index before the table.
    const unsigned char c = static_cast<unsigned char>(s[static_cast<std::size_t>(i)]);
    if (char_index[c] >= 0) continue;
    dictionary.push_back(static_cast<char>(c));
    char_index[c] = static_cast<short>(dict_size);
    ++dict_size;
  }
}

void CTextContainer::addSequence(const std::string& sequence, const std::string& name) {
  const int index = static_cast<int>(intervals.size());
  // Taken before the text grows: after "AC" the start is 3, past the delimiter put at 2 below.
  const int start = static_cast<int>(text.size()) + (text.empty() ? 0 : 1);
  intervals.emplace(start, index);
  if (static_cast<int>(sequence.size()) > max_seq_length)
    max_seq_length = static_cast<int>(sequence.size());
  if (!text.empty()) text += str_delim();
  text += sequence;
  expandDictionary(sequence);
  names.push_back(name);
}

std::size_t CTextContainer::size_in_bytes() const {
  std::size_t names_bytes = 0;
  for (const std::string& n : names) names_bytes += sizeof n + n.capacity();
  // A map node holds its key, value and three links with a colour.
  const std::size_t interval_node = sizeof(std::pair<const int, int>) + 4 * sizeof(void*);
  return sizeof *this + text.capacity() + intervals.size() * interval_node + names_bytes +
         dictionary.capacity();
}
