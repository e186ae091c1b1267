// A host for suffix_store: the three functions that the library leaves to the
// program linking it. Failures are reported on standard error and end the
// process with exit status 1.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "relief/bwt/suffix-store.h"

FILE* err_xopen_core(const char* func, const char* file_name, const char* mode) {
  FILE* fp = std::fopen(file_name, mode);
  if (fp == nullptr) {
    const int error = errno;
    std::fprintf(stderr, "%s: cannot open file '%s' with mode '%s': %s\n", func, file_name, mode,
                 std::strerror(error));
    std::exit(1);
  }
  return fp;
}

void err_fatal_simple_core(const char* func, const char* message) {
  std::fprintf(stderr, "%s: %s\n", func, message);
  std::exit(1);
}

// Entry i counts the four 2-bit symbols packed in the byte value i: byte j of
// the word (bits 8j to 8j+7) holds the number of occurrences of symbol j.
void bwt_gen_cnt_table(bwt_t* bwt) {
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t counts = 0;
    for (uint32_t shift = 0; shift < 8; shift += 2) counts += 1u << (8 * ((i >> shift) & 3));
    bwt->cnt_table[i] = counts;
  }
}
