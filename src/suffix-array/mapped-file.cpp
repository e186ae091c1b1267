/*
 * Maps a whole file for the life of the object: the constructor closes the descriptor whether it
 * succeeds or throws, and the destructor removes the mapping.
 */
#include "relief/suffix-array/mapped-file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path) {
  throw std::runtime_error("cannot " + what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

MappedFile::MappedFile(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) fail("open", path);
  struct stat info;
  if (fstat(descriptor, &info) != 0) {
    // close may overwrite errno, from which fail makes its message.
    const int error = errno;
    close(descriptor);
    errno = error;
    fail("read", path);
  }
  if (!S_ISREG(info.st_mode)) {
    close(descriptor);
    throw std::runtime_error("cannot map " + path + ": it is not a regular file");
  }
  length = static_cast<std::size_t>(info.st_size);
  // mmap refuses a length of zero, so an empty file keeps a null start.
  if (length > 0) {
    // Every page is read at once, by the checksums: faulting them in one call
    // is faster than one by one.
    void* mapped = mmap(nullptr, length, PROT_READ, MAP_SHARED | MAP_POPULATE, descriptor, 0);
    const int error = errno;
    // The mapping stays valid without its descriptor.
    close(descriptor);
    errno = error;
    if (mapped == MAP_FAILED) fail("map", path);
    start = static_cast<const char*>(mapped);
  } else {
    close(descriptor);
  }
}

MappedFile::~MappedFile() {
  // start is null for an empty file, which has nothing to unmap.
  if (start) munmap(const_cast<char*>(start), length);
}
