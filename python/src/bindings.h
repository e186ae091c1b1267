#ifndef RELIEF_PYTHON_BINDINGS_H
#define RELIEF_PYTHON_BINDINGS_H

#include <pybind11/pybind11.h>

// The parts of the module _relief, each added by its own file.
void bindSilhouette(pybind11::module_& m);
void bindPairs(pybind11::module_& m);
void bindFind(pybind11::module_& m);
void bindGraphs(pybind11::module_& m);

#endif
