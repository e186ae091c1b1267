#ifndef RELIEF_TRACKS_RELIEF_NODE_H
#define RELIEF_TRACKS_RELIEF_NODE_H

#include <map>

// One repeat found at one target position: a word of `height` characters
// that ends at target position `end`, and the strand map of the graph vertex
// that holds it (not owned).
class ReliefNode {
 public:
  ReliefNode() = default;
  ReliefNode(int start, int end, int height, char character, std::map<int, int>* strands)
      : strands(strands), height(height), character(character), start(start), end(end) {}
  ReliefNode(const ReliefNode&) = default;
  virtual ~ReliefNode() = default;
  virtual ReliefNode& operator=(const ReliefNode& other) = default;
  virtual bool operator==(const ReliefNode& other) const {
    return strands == other.strands && height == other.height && character == other.character &&
           start == other.start && end == other.end;
  }

  int getStart() const { return start; }
  int getEnd() const { return end; }
  int getHeight() const { return height; }
  char getCharacter() const { return character; }
  std::map<int, int>* getStrands() const { return strands; }

 private:
  std::map<int, int>* strands;
  int height;
  char character;
  int start;
  int end;
};

// A strand number with its frequency.
class Strand {
 public:
  Strand(int strand_no, int frequency) : strand_no(strand_no), frequency(frequency) {}
  int getStrandNo() const { return strand_no; }
  void setStrandNo(int n) { strand_no = n; }
  int getFrequency() const { return frequency; }
  void setFrequency(int f) { frequency = f; }

 private:
  int strand_no;
  int frequency;
};

#endif
