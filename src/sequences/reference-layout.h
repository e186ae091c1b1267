#ifndef RELIEF_SEQUENCES_REFERENCE_LAYOUT_H
#define RELIEF_SEQUENCES_REFERENCE_LAYOUT_H

#include <vector>

// Where the reference's records lie in the text of its graph: the records in
// file order and then, with both strands, the reverse complement of each
// record in the same order, all joined by the delimiter '$' (none before the
// first or after the last). A word of the graph that runs across a delimiter
// is in no record.
class ReferenceLayout {
 public:
  ReferenceLayout(std::vector<int> record_lengths, bool both_strands);

  int records() const { return static_cast<int>(lengths.size()); }
  int recordLength(int record) const { return lengths[static_cast<std::size_t>(record)]; }
  bool bothStrands() const { return both_strands; }
  // Characters of the graph's text, delimiters included.
  long long textLength() const;
  // The text position of the first character of a record, and of its
  // reverse complement.
  int forwardStart(int record) const { return starts[static_cast<std::size_t>(record)]; }
  int reverseStart(int record) const;
  // Whether a text position lies in the reverse complements.
  bool isReverse(int position) const { return both_strands && position > forward_end; }

  // A copy of `length` characters from text position `start`, inside one
  // record or one reverse complement, in the coordinates of its record: the
  // start on the record's own strand, 0-based, and whether the copy was read
  // on the other strand.
  struct Place {
    int record;
    int start;
    bool reverse;
  };
  Place locate(int start, int length) const;

 private:
  std::vector<int> lengths;
  std::vector<int> starts;  // of the forward records
  int forward_end;          // the delimiter after the last forward record
  bool both_strands;
};

#endif
