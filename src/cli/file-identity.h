#ifndef RELIEF_CLI_FILE_IDENTITY_H
#define RELIEF_CLI_FILE_IDENTITY_H

#include <sys/stat.h>

#include <string>

// Whether the file an input names ("-" being standard input) is there, with
// what stat tells of it in `info`; errno tells why not.
bool statInput(const std::string& path, struct stat& info);

// Whether two inputs are one file: the same path, or the same device and
// inode (another path to the file, a link to it, standard input redirected
// from it).
bool sameInput(const std::string& a, const std::string& b);

#endif
