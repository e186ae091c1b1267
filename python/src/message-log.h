#ifndef RELIEF_PYTHON_MESSAGE_LOG_H
#define RELIEF_PYTHON_MESSAGE_LOG_H

#include <pybind11/pybind11.h>

#include <string>
#include <utility>
#include <vector>

// The library's own messages (the trimmed graphs' build line, what a file
// load chose) go to Python's logger "relief" at level INFO instead of
// standard output, from whichever thread writes them.
void sendMessagesToLogging();

// What a call has to tell its caller besides its result (a file that
// repeats header lines, a record left out), noted while the call runs
// without the GIL and handed to the logger "relief" once it holds the GIL
// again.
class Notes {
 public:
  void info(std::string message) { notes.emplace_back(false, std::move(message)); }
  void warning(std::string message) { notes.emplace_back(true, std::move(message)); }
  // Logs every note in the order made and forgets them; needs the GIL.
  void emit();

 private:
  std::vector<std::pair<bool, std::string>> notes;  // (warning, text)
};

// Runs `work` with the GIL released, so that other Python threads run
// meanwhile, and then logs the notes, also when the work throws. The work
// must not touch Python objects.
template <class Work>
auto withoutGil(Notes& notes, Work&& work) -> decltype(work()) {
  try {
    pybind11::gil_scoped_release released;
    return work();
  } catch (...) {
    notes.emit();
    throw;
  }
}

#endif
