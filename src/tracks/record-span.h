#ifndef RELIEF_TRACKS_RECORD_SPAN_H
#define RELIEF_TRACKS_RECORD_SPAN_H

#include <string>

// A record of a sequence file as the tracks and pictures see it: its name
// and its place in the whole file, whose records lie end to end in file
// order.
struct RecordSpan {
  std::string name;  // the first word of the record's header line
  int start;         // the whole file's position of the record's first base
  int length;
};

#endif
