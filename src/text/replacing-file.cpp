/*
 * Writes to a partial file beside the target and renames it over the target in commit; without a
 * commit the destructor removes it.
 */
#include "text/replacing-file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

ReplacingFile::ReplacingFile(std::string path_)
    : path(std::move(path_)), partial(path + ".partial-" + std::to_string(getpid())) {
  errno = 0;
  out.open(partial, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out) fail();
}

ReplacingFile::~ReplacingFile() {
  if (committed) return;
  out.close();
  std::remove(partial.c_str());
}

void ReplacingFile::commit() {
  errno = 0;
  // Closing flushes the buffer, so a full disk may show only here, before the rename.
  out.close();
  if (!out) fail();
  if (std::rename(partial.c_str(), path.c_str()) != 0) fail();
  committed = true;
}

void ReplacingFile::fail() {
  // Saved first, since close and remove may change errno.
  const int error = errno;
  out.close();
  std::remove(partial.c_str());
  committed = true;  // nothing left to clean up
  std::string message = "cannot write " + path;
  if (error != 0) message += std::string(": ") + std::strerror(error);
  throw std::runtime_error(message);
}
