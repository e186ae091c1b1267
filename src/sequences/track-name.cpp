/*
 * Checks or rewrites names one character at a time with a shared test for control characters:
 * trackNameFault reports the first, oneWord replaces each and printable spells each out.
 */
#include "relief/sequences/track-name.h"

#include <cstdio>

namespace {

bool isControl(char c) {
  // As a signed char, a byte from 0x80 up would be negative and pass for a control character.
  const auto code = static_cast<unsigned char>(c);
  return code < 0x20 || code == 0x7f;
}

std::string hex(char c) {
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned char>(c));
  return text;
}

}  // namespace

std::string trackNameFault(std::string_view name) {
  if (name.empty()) return "is empty";
  for (const char c : name)
    if (isControl(c)) return "holds a control character (" + hex(c) + ")";
  return "";
}

std::string oneWord(std::string name) {
  for (char& c : name)
    if (isControl(c) || isWordBreak(c)) c = '_';
  return name;
}

std::string printable(std::string_view text) {
  std::string shown;
  for (const char c : text) shown += isControl(c) ? hex(c) : std::string(1, c);
  return shown;
}
