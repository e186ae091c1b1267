#ifndef RELIEF_SEQUENCES_INPUT_PATH_H
#define RELIEF_SEQUENCES_INPUT_PATH_H

#include <string>

#include "relief/text/compressed-file-buffer.h"

// An input argument of the command line: a file's path, or "-" for standard
// input.
inline bool isStandardInput(const std::string& path) { return path == "-"; }

// Opens the input for reading; false, with errno telling why, when it cannot
// be opened.
bool openInput(CompressedFileBuffer& buffer, const std::string& path);

// The input's file name without its folder, "stdin" for standard input: what
// names a whole input in the outputs.
std::string inputFileName(const std::string& path);

#endif
