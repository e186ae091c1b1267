/*
 * Probes the path with a read-only open: a failure gives the system's reason, while a directory
 * opens and gets the fixed text.
 */
#include "relief/find/unreadable-file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string unreadableFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return "cannot read " + path + ": " + std::strerror(errno);
  close(fd);
  return "cannot read " + path + ": not a file, or a damaged gzip stream";
}
