/*
 * Decodes bytes as UTF-8 into Python str, the error handler deciding how invalid bytes appear.
 */
#include "python-text.h"

namespace py = pybind11;

namespace {

py::str decoded(const std::string& bytes, const char* errors) {
  PyObject* text =
      PyUnicode_DecodeUTF8(bytes.data(), static_cast<Py_ssize_t>(bytes.size()), errors);
  if (!text) throw py::error_already_set();
  // The decoder returns a new reference, which the result takes over.
  return py::reinterpret_steal<py::str>(text);
}

}  // namespace

py::str nameText(const std::string& bytes) { return decoded(bytes, "surrogateescape"); }

py::str messageText(const std::string& bytes) { return decoded(bytes, "backslashreplace"); }
