#ifndef RELIEF_SEQUENCES_TRACK_NAME_H
#define RELIEF_SEQUENCES_TRACK_NAME_H

#include <string>
#include <string_view>

// Names as the outputs carry them. A record's name is a field of
// tab-separated lines, a word of a WIG declaration, a bigWig chromosome (a C
// string) and text in a picture: it is the first word of its header, and one
// that is empty or holds a control character cannot be carried and is
// refused. A file's name, which the user chose for other purposes, stands in
// names of files and tracks as one word instead.

// Ends the first word of a header line, as the library's reader ends it.
inline bool isWordBreak(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// What keeps `name` from naming a record in a track, to follow "its name":
// "is empty" or "holds a control character (\x01)"; empty when nothing does.
std::string trackNameFault(std::string_view name);

// `name` with each white-space or control character as '_'.
std::string oneWord(std::string name);

// `text` with each control character written as \xHH, for a message line.
std::string printable(std::string_view text);

#endif
