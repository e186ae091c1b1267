#ifndef RELIEF_PYTHON_PYTHON_ERRORS_H
#define RELIEF_PYTHON_PYTHON_ERRORS_H

#include <stdexcept>
#include <string>

// A file that cannot be opened or read, raised in Python as OSError: with
// the system's error number and the file name when the system gave one, so
// that Python picks FileNotFoundError, PermissionError, IsADirectoryError
// and the like. Bad input otherwise is std::invalid_argument (ValueError),
// and memory that runs out std::bad_alloc (MemoryError).
class FileError : public std::runtime_error {
 public:
  // `code` 0 for a failure the system gave no number for, such as a damaged
  // gzip stream; `message` then says what it was.
  FileError(int code, std::string path, const std::string& message)
      : std::runtime_error(message), error_code(code), file_path(std::move(path)) {}

  int code() const { return error_code; }
  const std::string& path() const { return file_path; }

 private:
  int error_code;
  std::string file_path;
};

// Throws FileError when `path` cannot be opened for reading or is a folder.
// Needs no GIL.
void requireReadableFile(const std::string& path);

// Makes pybind11 raise OSError for FileError, ValueError for
// std::invalid_argument and std::length_error, MemoryError for
// std::bad_alloc and RuntimeError for other std::runtime_error, their
// messages' bytes that are no UTF-8 escaped.
void registerErrorTranslation();

#endif
