#ifndef RELIEF_CLI_PROGRESS_LINE_H
#define RELIEF_CLI_PROGRESS_LINE_H

#include <chrono>
#include <mutex>
#include <ostream>
#include <streambuf>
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
  // Writes `text` and an end of line to `out` where the progress line
  // stood; the next show() draws the line again below it.
  void print(std::ostream& out, const std::string& text);

 private:
  void erase();

  const bool on;
  std::mutex drawing;
  std::chrono::steady_clock::time_point last_drawn{};
  bool shown = false;
};

// An output stream for messages that may share the terminal with a progress
// line: each line goes to `out` through ProgressLine::print once its end is
// written, so that the two never run into each other.
class ProgressAwareStream : public std::ostream {
 public:
  ProgressAwareStream(ProgressLine& line, std::ostream& out);
  ~ProgressAwareStream() override;

 private:
  class Lines : public std::streambuf {
   public:
    Lines(ProgressLine& line, std::ostream& out) : line(line), out(out) {}
    void flushPending();

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

   private:
    ProgressLine& line;
    std::ostream& out;
    std::string pending;
  };
  Lines lines;
};

#endif
