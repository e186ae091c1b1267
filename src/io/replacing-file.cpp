#include "relief/io/replacing-file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "relief/io/gzip-output-buffer.h"

namespace {
// What the path names, asked of the path as given: the kernel follows links
// such as /dev/stdout that only it can resolve.
enum class Kind { kAbsentOrRegular, kFolder, kDeviceOrPipe };
Kind kindOf(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return Kind::kAbsentOrRegular;
  return S_ISDIR(info.st_mode) ? Kind::kFolder : Kind::kDeviceOrPipe;
}

// A temporary name beside destination, of this process and this file alone:
// threads that replace one path at once each write a file of their own, and
// the last to finish leaves its whole file there. A name too long to take the
// suffix within the folder's limit gives up its end, and never part of a
// UTF-8 character.
std::string partialName(const std::string& destination) {
  static std::atomic<unsigned long> made{0};
  const std::string suffix = ".partial-" + std::to_string(getpid()) + "-" + std::to_string(made++);
  const std::size_t slash = destination.rfind('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  const std::string folder = name_start == 0 ? "." : destination.substr(0, name_start);
  const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
  const std::size_t most = limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
  std::size_t end = destination.size();
  if (end - name_start + suffix.size() > most) {
    end = name_start + (most > suffix.size() ? most - suffix.size() : 0);
    while (end > name_start && (static_cast<unsigned char>(destination[end]) & 0xC0) == 0x80) --end;
  }
  return destination.substr(0, end) + suffix;
}
}  // namespace

namespace relief {

std::optional<std::string> followLinks(const std::string& path) {
  namespace fs = std::filesystem;
  constexpr int kMostLinks = 40;  // as many as the kernel follows
  fs::path at = path;
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(at, error))) return at.string();
    const fs::path target = fs::read_symlink(at, error);
    if (error) return at.string();
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  return std::nullopt;
}

ReplacingFile::ReplacingFile(std::string path_) : path(std::move(path_)) {
  const Kind kind = kindOf(path);
  if (kind == Kind::kFolder) {
    errno = EISDIR;  // else found only when the finished file is renamed
    fail();
  }
  // A device or a pipe cannot be replaced, so it is written in place.
  const bool in_place = kind == Kind::kDeviceOrPipe;
  if (!in_place) {
    // The file a link leads to is replaced, and the link stays.
    const std::optional<std::string> followed = followLinks(path);
    if (!followed) {
      errno = ELOOP;  // else the loop's last link would be replaced by a file
      fail();
    }
    destination = *followed;
    partial = partialName(destination);
    cleanup.emplace(partial);  // before the file exists, so that no signal misses it
  }
  errno = 0;
  if (!file.open(in_place ? path : partial, std::ios::out | std::ios::trunc | std::ios::binary))
    fail();
  if (path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0) {
    gzip = std::make_unique<GzipOutputBuffer>(file);
    out.rdbuf(gzip.get());
  }
}

ReplacingFile::ReplacingFile(StandardOutput) : path("standard output") {
  out.rdbuf(std::cout.rdbuf());
}

ReplacingFile::~ReplacingFile() {
  out.rdbuf(nullptr);
  gzip.reset();
  if (committed) return;
  file.close();
  if (!partial.empty()) std::remove(partial.c_str());
}

void ReplacingFile::commit() {
  errno = 0;
  if (!out.flush()) fail();  // else errno still tells why the stream failed
  if (gzip && !gzip->finish()) fail();
  if (file.is_open() && !file.close()) fail();
  if (!partial.empty() && std::rename(partial.c_str(), destination.c_str()) != 0) fail();
  cleanup.reset();
  committed = true;
}

void ReplacingFile::fail() {
  const int error = errno;
  out.rdbuf(nullptr);
  gzip.reset();
  file.close();
  if (!partial.empty()) std::remove(partial.c_str());
  cleanup.reset();
  committed = true;  // nothing left to clean up
  std::string message = "cannot write " + path;
  if (error != 0) message += std::string(": ") + std::strerror(error);
  throw std::runtime_error(message);
}

}  // namespace relief
