#ifndef RELIEF_FIND_UNREADABLE_FILE_H
#define RELIEF_FIND_UNREADABLE_FILE_H

#include <string>

// The message for an input file that could not be read: why the system
// would not open it, or, when it opens, what else keeps it from being read
// to its end.
std::string unreadableFile(const std::string& path);

#endif
