#ifndef RELIEF_TESTS_SUPPORT_KIND_NAME_H
#define RELIEF_TESTS_SUPPORT_KIND_NAME_H

#include <string>

// Names the cases of a typed test by their kind's kName, so that a failing
// case says which graph it ran on.
struct KindName {
  template <class Kind>
  static std::string GetName(int) {
    return Kind::kName;
  }
};

#endif
