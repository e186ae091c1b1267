/*
 * Turns a Python argument into FASTA records in two steps. sequenceSource needs the GIL: it sorts
 * the object into a path or letters and copies them into C++ strings. readRecords then works from
 * those strings alone, so it can run with the GIL released; it throws C++ exceptions for bad input
 * and leaves repeated headers as a note.
 */
#include "sequence-source.h"

#include <stdexcept>

#include "python-errors.h"
#include "relief/sequences/input-kind.h"
#include "relief/sequences/input-records.h"
#include "relief/sequences/track-name.h"
#include "relief/text/compressed-file-buffer.h"

namespace py = pybind11;

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// What the start of a file's content, decompressed, shows it to be.
FileKind contentKind(const std::string& path) {
  CompressedFileBuffer in;
  if (!in.open(path.c_str())) return FileKind::kOther;
  char start[64];
  const std::streamsize got = in.sgetn(start, sizeof start);
  // A count of zero or below becomes an empty prefix.
  return fileKindOf({start, static_cast<std::size_t>(got > 0 ? got : 0)});
}

std::vector<FastaRecord> readFile(const std::string& path, Notes& notes) {
  // Opening the file first reports a missing or forbidden one with its errno; the reader's own
  // errors below carry none.
  requireReadableFile(path);
  std::vector<FastaRecord> records;
  try {
    records = readFastaRecords(path);
  } catch (const std::runtime_error& e) {
    // The file opened: it holds another format, or its reading broke off.
    const FileKind kind = contentKind(path);
    // A recognised other sequence format is bad input and becomes ValueError; anything else stays
    // a file error without a number.
    if (kind == FileKind::kFastq || kind == FileKind::kGenBank || kind == FileKind::kEmbl)
      throw std::invalid_argument(e.what());
    throw FileError(0, path, e.what());
  }
  const std::vector<RepeatedHeader> repeated = repeatedHeaders(records);
  if (repeated.empty()) return records;
  std::string told;
  // Builds a list such as 'x' 2 times, 'y' 3 times.
  for (const RepeatedHeader& r : repeated)
    told += (told.empty() ? "'" : ", '") + r.header + "' " + std::to_string(r.times) + " times";
  notes.warning(path + " repeats header lines; only the last record under each is used: " + told);
  return lastOfEachHeader(std::move(records));
}

}  // namespace

bool isPathLike(py::handle object) { return py::hasattr(object, "__fspath__"); }

std::string pathOf(py::handle object) {
  return py::str(py::module_::import("os").attr("fsdecode")(object)).cast<std::string>();
}

SequenceSource sequenceSource(py::handle object, std::string role) {
  SequenceSource source;
  source.role = std::move(role);
  // Tested before str and bytes, so an object of those types that also has __fspath__ counts as a
  // file.
  if (isPathLike(object)) {
    source.file = true;
    source.path = pathOf(object);
  } else if (py::isinstance<py::bytes>(object)) {
    source.letters = object.cast<std::string>();
  } else if (py::isinstance<py::str>(object)) {
    const py::str text = py::reinterpret_borrow<py::str>(object);
    // ASCII takes one byte per character in UTF-8, so the offsets that requireLetters reports
    // later are also offsets into the Python str.
    if (!PyUnicode_IS_ASCII(text.ptr()))
      throw std::invalid_argument(source.label() + " holds characters beyond ASCII, which are no " +
                                  "sequence letters");
    source.letters = text.cast<std::string>();
  } else {
    throw py::type_error(source.label() + " must be a str or bytes of sequence letters, or a " +
                         "FASTA file as an os.PathLike such as pathlib.Path, not " +
                         std::string(py::str(py::type::handle_of(object).attr("__name__"))));
  }
  return source;
}

// Stops at the first byte that is no letter: "acgt-n" is refused for '-' at offset 4.
void requireLetters(const std::string& letters, const std::string& label) {
  if (letters.empty()) throw std::invalid_argument(label + " is empty");
  for (std::size_t k = 0; k < letters.size(); ++k)
    if (!isLetter(letters[k]))
      throw std::invalid_argument(label + " holds '" + printable(letters.substr(k, 1)) +
                                  "' at offset " + std::to_string(k) +
                                  ", which is no sequence letter (a FASTA file is read when "
                                  "given as a pathlib.Path)");
}

std::vector<FastaRecord> readRecords(const SequenceSource& source, Notes& notes) {
  if (source.file) return readFile(source.path, notes);
  requireLetters(source.letters, source.label());
  std::vector<FastaRecord> records(1);
  std::string& sequence = records.front().sequence;
  sequence.resize(source.letters.size());
  for (std::size_t k = 0; k < sequence.size(); ++k) {
    const char c = source.letters[k];
    // After requireLetters anything outside A-Z is already a lowercase letter; 'G' becomes 'g'.
    sequence[k] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return records;
}
