/*
 * Carries C++ failures over to Python. A file is tried out before it is read, so that the system's
 * errno ends up in a FileError. The registered translator rethrows what a binding threw and sets
 * the matching Python exception, with the handlers ordered from derived to base class.
 */
#include "python-errors.h"

#include <fcntl.h>
#include <pybind11/pybind11.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "python-text.h"

namespace py = pybind11;

void requireReadableFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  int code = fd < 0 ? errno : 0;
  struct stat status;
  // Opening a folder read-only succeeds, so only fstat tells it from a file.
  if (fd >= 0 && fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) code = EISDIR;
  if (fd >= 0) close(fd);
  if (code) throw FileError(code, path, std::strerror(code));
}

namespace {

// With a null `type` the class comes from `error` itself, which keeps the subclass that OSError's
// constructor picked.
void raise(PyObject* type, const py::object& error) {
  PyErr_SetObject(type ? type : reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
}

}  // namespace

void registerErrorTranslation() {
  py::register_exception_translator([](std::exception_ptr thrown) {
    const auto type = [](PyObject* t) { return py::reinterpret_borrow<py::object>(t); };
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const py::builtin_exception&) {
      throw;  // TypeError and the like: pybind11's own translation
    } catch (const FileError& e) {
      // OSError(errno, text, filename) makes the subclass of that errno.
      raise(nullptr, e.code()
                         ? type(PyExc_OSError)(e.code(), messageText(e.what()), nameText(e.path()))
                         : type(PyExc_OSError)(messageText(e.what())));
    } catch (const std::bad_alloc&) {
      PyErr_NoMemory();
    } catch (const std::invalid_argument& e) {
      raise(PyExc_ValueError, type(PyExc_ValueError)(messageText(e.what())));
    } catch (const std::length_error& e) {
      raise(PyExc_ValueError, type(PyExc_ValueError)(messageText(e.what())));
    } catch (const std::runtime_error& e) {
      // FileError and builtin_exception derive from std::runtime_error, so their handlers must
      // stay above this one.
      raise(PyExc_RuntimeError, type(PyExc_RuntimeError)(messageText(e.what())));
    }
  });
}
