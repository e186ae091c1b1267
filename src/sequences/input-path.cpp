/*
 * Treats "-" as standard input both when an input is opened and when it is named in the outputs.
 */
#include "relief/sequences/input-path.h"

#include <filesystem>

bool openInput(CompressedFileBuffer& buffer, const std::string& path) {
  if (!isStandardInput(path)) return buffer.open(path.c_str());
  buffer.openStandardInput();
  return true;
}

std::string inputFileName(const std::string& path) {
  return isStandardInput(path) ? "stdin" : std::filesystem::path(path).filename().string();
}
