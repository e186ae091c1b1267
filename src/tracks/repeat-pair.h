#ifndef RELIEF_TRACKS_REPEAT_PAIR_H
#define RELIEF_TRACKS_REPEAT_PAIR_H

// Two copies of one word of `length` bases, neither extendable to the left or
// the right with the copies still equal: the first in the target, the second
// in the reference (the same genome for the repeats of one genome). Starts
// are 0-based within the copy's record; `inverted` when the second copy is
// the reverse complement of the first.
struct RepeatPair {
  int record1;
  int start1;
  int record2;
  int start2;
  int length;
  bool inverted;
};

#endif
