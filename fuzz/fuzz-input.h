#ifndef RELIEF_FUZZ_INPUT_H
#define RELIEF_FUZZ_INPUT_H

// What the fuzz targets share: a scratch folder of their own for the inputs
// that the code under test reads from a path, and the check that ends a run
// with a report libFuzzer keeps.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz_input {

// A folder for this process under TMPDIR. A failing run ends in an abort,
// which runs no exit handlers, so the folder is left to the caller:
// fuzz/run.sh gives every run a TMPDIR of its own and removes it.
inline const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "relief-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("relief fuzz: cannot make a scratch folder");
      std::abort();
    }
    return std::filesystem::path(pattern);
  }();
  return dir;
}

// Writes `size` bytes to the file `name` of the scratch folder; returns its path.
inline std::string writeFile(const std::string& name, const void* data, std::size_t size) {
  const std::string path = (scratch() / name).string();
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
  return path;
}

// A failed check: what went wrong on standard error, then an abort, which
// libFuzzer reports with the input that caused it.
#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

}  // namespace fuzz_input

#endif
