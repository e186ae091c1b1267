#ifndef RELIEF_PYTHON_PYTHON_TEXT_H
#define RELIEF_PYTHON_PYTHON_TEXT_H

#include <pybind11/pybind11.h>

#include <string>

// Bytes that files hand over, as Python's text. A file's header, and so a
// record's name, may hold bytes that are no UTF-8: names keep them as
// surrogate escapes, as os.fsdecode does, so that encoding the name with
// "surrogateescape" gives the bytes back; messages show them as \xHH.
pybind11::str nameText(const std::string& bytes);
pybind11::str messageText(const std::string& bytes);

#endif
