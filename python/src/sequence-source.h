#ifndef RELIEF_PYTHON_SEQUENCE_SOURCE_H
#define RELIEF_PYTHON_SEQUENCE_SOURCE_H

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "message-log.h"
#include "relief/sequences/fasta-reader.h"

// A sequence as Python hands it over: a file (any os.PathLike, such as a
// pathlib.Path), or its letters themselves (str or bytes).
struct SequenceSource {
  bool file = false;
  std::string path;     // of a file
  std::string letters;  // given as they are
  std::string role;     // "reference" or "target"

  // How messages name the source: the file's path, or "the reference".
  std::string label() const { return file ? path : "the " + role; }
  // What names a record without a header in the outputs (see recordLabel):
  // the file, or letters by their role.
  const std::string& nameSource() const { return file ? path : role; }
  bool sameFile(const SequenceSource& other) const {
    return file && other.file && path == other.path;
  }
};

// Throws TypeError for anything but a str, bytes or os.PathLike, and
// ValueError for a str that holds more than ASCII. Needs the GIL.
SequenceSource sequenceSource(pybind11::handle object, std::string role);

// Whether `object` names a file (has __fspath__), and its path.
bool isPathLike(pybind11::handle object);
std::string pathOf(pybind11::handle object);

// The records of a source as relief reads them: a file's through its FASTA
// reader (A-Z lowercased, the last of records with one header line kept, a
// note of the header lines repeated); letters as one record without a
// header (named by its role), lowercased, once they are shown to be letters
// only. Throws FileError for a file that cannot be read, ValueError for one
// that holds another sequence format and for letters that hold anything
// else (or nothing).
std::vector<FastaRecord> readRecords(const SequenceSource& source, Notes& notes);

// Throws ValueError for letters that are empty or hold anything but ASCII
// letters; `label` names them.
void requireLetters(const std::string& letters, const std::string& label);

#endif
