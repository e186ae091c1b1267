/*
 * Tells files apart by device and inode, reading standard input's from its open descriptor.
 */
#include "relief/cli/file-identity.h"

#include <unistd.h>

#include "relief/sequences/input-path.h"

bool statInput(const std::string& path, struct stat& info) {
  return (isStandardInput(path) ? fstat(STDIN_FILENO, &info) : stat(path.c_str(), &info)) == 0;
}

bool sameInput(const std::string& a, const std::string& b) {
  // Equal paths match even when nothing exists there.
  if (a == b) return true;
  struct stat first, second;
  return statInput(a, first) && statInput(b, second) && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}
