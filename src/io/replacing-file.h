#ifndef RELIEF_IO_REPLACING_FILE_H
#define RELIEF_IO_REPLACING_FILE_H

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "relief/io/signal-cleanup.h"

namespace relief {

class GzipOutputBuffer;

// The path that a chain of symbolic links starting at `path` leads to, which
// need not exist; `path` itself when it is no link. None when the chain never
// ends: a loop, or more links than the kernel follows.
std::optional<std::string> followLinks(const std::string& path);

// An output file that appears under its name only once it is complete: the
// content goes to a temporary file beside it, which commit() renames into
// place. Destroyed without commit, it removes the temporary file, so a failed
// run never leaves a partial result where a finished one is expected; nor
// does a run ended by a signal, in a program that asked for that (see
// signal-cleanup.h).
// A symbolic link keeps leading where it leads: the file it leads to is
// replaced (or created, for a dangling link); a loop of links is an error
// and stays. A device or a pipe, however it
// is reached, is written in place from its start. A file whose name ends in
// ".gz" is written gzip-compressed. Failures throw std::runtime_error naming
// the file.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::string path);
  // Standard output, written as it comes and flushed by commit().
  struct StandardOutput {};
  explicit ReplacingFile(StandardOutput);
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile();

  const std::string& name() const { return path; }
  // Where the content goes until commit, for a writer that opens the file by
  // its name and closes it again before commit: the temporary file, or for a
  // device or a pipe the path itself; empty for standard output. Such a
  // writer's bytes are not compressed, so it takes no compressed file.
  bool compressed() const { return gzip != nullptr; }
  const std::string& writingPath() const {
    return partial.empty() && file.is_open() ? path : partial;
  }
  std::ostream& stream() { return out; }
  void write(const char* data, std::size_t size) {
    out.write(data, static_cast<std::streamsize>(size));
    if (!out) fail();
  }
  void commit();

 private:
  [[noreturn]] void fail();

  std::string path;
  std::string destination;  // path with its links followed
  std::string partial;
  std::optional<CleanupOnSignal> cleanup;  // of `partial`, until it is renamed or removed
  std::filebuf file;
  std::unique_ptr<GzipOutputBuffer> gzip;  // between `out` and `file`, for a .gz name
  std::ostream out{&file};
  bool committed = false;
};

}  // namespace relief

#endif
