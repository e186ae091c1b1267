#ifndef RELIEF_SUFFIX_ARRAY_MAPPED_FILE_H
#define RELIEF_SUFFIX_ARRAY_MAPPED_FILE_H

#include <cstddef>
#include <string>

// A regular file mapped read-only into memory: its pages are read as they
// are first touched, and are shared by every process that maps the file.
// Throws std::runtime_error naming the file when it cannot be opened or
// mapped, or is no regular file.
class MappedFile {
 public:
  explicit MappedFile(const std::string& path);
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  const char* data() const { return start; }
  std::size_t size() const { return length; }

 private:
  const char* start = nullptr;
  std::size_t length = 0;
};

#endif
