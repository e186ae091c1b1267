#ifndef RELIEF_DRIVER_PROGRESS_LINE_H
#define RELIEF_DRIVER_PROGRESS_LINE_H

#include <chrono>
#include <mutex>
#include <string>

// One line of progress on standard error that redraws itself in place, for a
// person watching a terminal. It stays silent when standard error is not a
// terminal (a log file, a pipe, a batch job) or when asked to be quiet.
// Threads may share one line.
class ProgressLine {
 public:
  explicit ProgressLine(bool quiet);
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  ~ProgressLine() { clear(); }

  bool enabled() const { return on; }
  // Draws `text` over what the line showed, at most ten times a second
  // unless `now`: a caller may report as often as it likes.
  void show(const std::string& text, bool now = false);
  // Leaves the terminal as it was before the first line was drawn.
  void clear();

 private:
  const bool on;
  std::mutex drawing;
  std::chrono::steady_clock::time_point last_drawn{};
  bool shown = false;
};

#endif
