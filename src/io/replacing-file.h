#ifndef RELIEF_IO_REPLACING_FILE_H
#define RELIEF_IO_REPLACING_FILE_H

#include <fstream>
#include <string>

namespace relief {

// An output file that appears under its name only once it is complete: the
// content goes to a temporary file beside it, which commit() renames into
// place. Destroyed without commit, it removes the temporary file, so a failed
// run never leaves a partial result where a finished one is expected.
// A device, a pipe or a symbolic link (/dev/stdout) is written in place.
// Failures throw std::runtime_error naming the file.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::string path);
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile();

  std::ostream& stream() { return out; }
  void write(const char* data, std::size_t size) {
    out.write(data, static_cast<std::streamsize>(size));
    if (!out) fail();
  }
  void commit();

 private:
  [[noreturn]] void fail();

  std::string path;
  std::string partial;
  std::ofstream out;
  bool committed = false;
};

}  // namespace relief

#endif
