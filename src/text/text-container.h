#ifndef RELIEF_TEXT_TEXT_CONTAINER_H
#define RELIEF_TEXT_TEXT_CONTAINER_H

#include <array>
#include <cstddef>
#include <istream>
#include <list>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// The delimiter that separates the sequences of a container, as a character
// and as a one-character string.
char char_delim();
const char* str_delim();

namespace relief {

// Where the library's messages go: the build message of the trimmed graphs
// (CTrimmedDAWG, and CLightDAWG given a trim length), what load chose or
// could not open, and display's printout. Standard output until set; from
// the call on, every message goes to *stream, and with nullptr nowhere. The
// stream must outlive the messages written to it. Safe to call from any
// thread at any time; a message being written meanwhile goes to the stream
// set before or to the one set now. Messages are written a whole line at a
// time, so a stream that takes writes from several threads (std::cout does)
// gets whole lines from graphs built on several threads at once.
void setMessageStream(std::ostream* stream);
// The stream set last; null while the messages are silenced.
std::ostream* messageStream();

}  // namespace relief

// The text a word graph is built over: any number of sequences joined by the
// delimiter, where each sequence starts, its name, and the alphabet of the
// text. Alphabet index 0 is always the delimiter; the other characters are
// numbered in order of first occurrence. Filled once, then only read.
//
// Threads. The const members and display only read: any number of threads
// may call them at once. clear, addSequence, expandDictionary and the loads
// change the container and must have it to themselves; once a graph is built
// over it, it is not changed at all.
class CTextContainer {
 public:
  CTextContainer();

  void clear();
  void addSequence(const std::string& sequence, const std::string& name);
  void expandDictionary(const std::string& s);

  // Replaces the content with the sequences of a file, plain or
  // gzip-compressed (told by content). format < 0 detects the format from
  // the first (decompressed) line: FASTA when it starts with '>', otherwise
  // one sequence per line; 0 is one sequence per line; > 0 is FASTA. A file
  // that cannot be opened or read to its end leaves the container as it was
  // and returns false, with a message (see setMessageStream); memory that
  // runs out, even for one line, throws std::bad_alloc and leaves it so too.
  bool load(const char* filename, int format);
  // Add the records of a stream, from where it stands to its end. FASTA:
  // the name is the first word after '>', ';' lines are comments, sequence
  // lines are joined exactly as they stand. One sequence per line: the first
  // word of each line that has one, under the empty name.
  bool loadFASTA(std::istream& in);
  bool loadNonFASTA(std::istream& in);

  // Alphabet index of c, or -1 when c is not in the alphabet.
  int c2i(char c) const { return char_index[static_cast<unsigned char>(c)]; }
  // Character of alphabet index i, or '\0' outside the alphabet.
  char i2c(int i) const {
    return i >= 0 && i < dict_size ? dictionary[static_cast<std::size_t>(i)] : '\0';
  }

  char get_character(int i) const { return text[static_cast<std::size_t>(i)]; }
  std::size_t length_raw() const { return text.size(); }
  int get_dict_size() const { return dict_size; }
  int get_num_seqs() const { return static_cast<int>(intervals.size()); }
  // The name sequence k was added under, or the empty string when there is
  // no sequence k.
  std::string get_seq_name(int k) const {
    return k >= 0 && k < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(k)] : "";
  }

  // Position mapping. A position is an index into the joined text; a
  // delimiter belongs to the sequence before it, and a position at or past
  // the end of the text to the last sequence. Both answer -1 for a negative
  // position and on a container without sequences.
  int which_seq(int pos) const;
  int pos_to_local(int pos) const;

  // Extraction. get_substring stops at the end of the text (a negative
  // length reaches it) and throws std::out_of_range for a start beyond it;
  // get_seq answers the empty string for an index at or past the number of
  // sequences, and the first sequence for a negative one.
  std::string get_substring(int start, int length) const;
  std::string get_seq(int k) const;
  // The number of distinct sequences holding the positions.
  int get_seq_freq(const std::list<int>& positions) const;
  // lengths[k] becomes the length of sequence k.
  void get_interval_lengths(std::vector<int>& lengths) const;
  // Prints the text, the intervals and the dictionary, as three messages
  // (see setMessageStream).
  void display();

  // Bytes held by the container, its own object included.
  std::size_t size_in_bytes() const;

 private:
  std::string text;
  int max_seq_length = 0;
  std::map<int, int> intervals;  // start position -> sequence index
  std::vector<std::string> names;
  int dict_size = 0;
  std::vector<char> dictionary;
  // character -> alphabet index, -1 where absent; a table rather than a map
  // because every edge lookup of every graph goes through it.
  std::array<short, 256> char_index{};
};

#endif
