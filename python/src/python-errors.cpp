#include "python-errors.h"

#include <fcntl.h>
#include <pybind11/pybind11.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace py = pybind11;

void requireReadableFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  int code = fd < 0 ? errno : 0;
  struct stat status;
  if (fd >= 0 && fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) code = EISDIR;
  if (fd >= 0) close(fd);
  if (code) throw FileError(code, path, std::strerror(code));
}

void registerErrorTranslation() {
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const FileError& e) {
      // OSError(errno, text, filename) makes the subclass of that errno.
      const py::object error =
          e.code() ? py::reinterpret_borrow<py::object>(PyExc_OSError)(e.code(), e.what(), e.path())
                   : py::reinterpret_borrow<py::object>(PyExc_OSError)(e.what());
      PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
    }
  });
}
