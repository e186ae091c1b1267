#ifndef RELIEF_TESTS_SUPPORT_LINE_REGEX_H
#define RELIEF_TESTS_SUPPORT_LINE_REGEX_H

#include <string>

// A death-test pattern matching exactly `text` as a line of its own, with
// regex specials escaped.
inline std::string LineRegex(const std::string& text) {
  std::string pattern = "^";
  for (char c : text) {
    if (std::string(".[]{}()*+?^$|\\").find(c) != std::string::npos) pattern += '\\';
    pattern += c;
  }
  return pattern + "\n$";
}

#endif
