#include "io/replacing-file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {
// Only a regular file (or none yet) is replaced. Anything else is written in
// place: a device or a pipe cannot be replaced, and a symbolic link (such as
// /dev/stdout) must keep leading where it leads.
bool writtenInPlace(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}
}  // namespace

namespace relief {

ReplacingFile::ReplacingFile(std::string path_)
    : path(std::move(path_)),
      partial(writtenInPlace(path) ? "" : path + ".partial-" + std::to_string(getpid())) {
  errno = 0;
  if (partial.empty())
    out.open(path, std::ios::out | std::ios::app | std::ios::binary);
  else
    out.open(partial, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out) fail();
}

ReplacingFile::~ReplacingFile() {
  if (committed) return;
  out.close();
  if (!partial.empty()) std::remove(partial.c_str());
}

void ReplacingFile::commit() {
  if (out) {  // else errno still tells why the stream failed
    errno = 0;
    out.close();
  }
  if (!out) fail();
  if (!partial.empty() && std::rename(partial.c_str(), path.c_str()) != 0) fail();
  committed = true;
}

void ReplacingFile::fail() {
  const int error = errno;
  out.close();
  if (!partial.empty()) std::remove(partial.c_str());
  committed = true;  // nothing left to clean up
  std::string message = "cannot write " + path;
  if (error != 0) message += std::string(": ") + std::strerror(error);
  throw std::runtime_error(message);
}

}  // namespace relief
