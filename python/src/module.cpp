// _relief: the compiled part of the Python package relief, which gives it
// its Python names and docstrings.
#include <pybind11/pybind11.h>

#include "bindings.h"
#include "message-log.h"
#include "python-errors.h"

PYBIND11_MODULE(_relief, m) {
  m.doc() = "relief's library for Python; use the package relief.";
  registerErrorTranslation();
  sendMessagesToLogging();
  bindSilhouette(m);
  bindPairs(m);
  bindFind(m);
  bindGraphs(m);
}
