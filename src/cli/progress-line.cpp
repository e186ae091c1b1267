/*
 * Keeps one redrawn line on standard error and lets ordinary messages through without mixing the
 * two. ProgressLine guards its drawing state with a mutex; print() and clear() wipe the line
 * through erase() before anything else appears. ProgressAwareStream gathers characters until a
 * newline and hands each finished line to print().
 */
#include "relief/cli/progress-line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

namespace {

// A line as wide as the terminal would wrap, and a wrapped line cannot be
// drawn over by returning to its start.
std::string fitted(const std::string& text) {
  struct winsize size {};
  // Without a usable width the text goes out uncut; otherwise one column stays free, so 80 columns
  // give room for 79 bytes.
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col < 2) return text;
  const std::size_t room = std::size_t(size.ws_col) - 1;
  return text.size() <= room ? text : text.substr(0, room);
}

}  // namespace

ProgressLine::ProgressLine(bool quiet) : on(!quiet && isatty(STDERR_FILENO)) {}

void ProgressLine::show(const std::string& text, bool now) {
  if (!on) return;
  const std::lock_guard<std::mutex> lock(drawing);
  const auto time = std::chrono::steady_clock::now();
  // Text that comes too early is dropped, not kept for later, so a final state that must appear
  // needs `now`.
  if (!now && shown && time - last_drawn < std::chrono::milliseconds(100)) return;
  last_drawn = time;
  shown = true;
  // Carriage return, the text, then erase what a longer earlier line left.
  std::fprintf(stderr, "\r%s\033[K", fitted(text).c_str());
  std::fflush(stderr);
}

void ProgressLine::clear() {
  if (!on) return;
  const std::lock_guard<std::mutex> lock(drawing);
  erase();
}

void ProgressLine::print(std::ostream& out, const std::string& text) {
  if (!on) {
    out << text << std::endl;
    return;
  }
  const std::lock_guard<std::mutex> lock(drawing);
  erase();
  out << text << std::endl;
}

// The caller must hold `drawing`: std::mutex is not recursive, so locking again here would be an
// error. Resetting `shown` also lets the next show() draw without waiting.
void ProgressLine::erase() {
  if (!shown) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  shown = false;
}

ProgressAwareStream::ProgressAwareStream(ProgressLine& line, std::ostream& out)
    : std::ostream(&lines), lines(line, out) {}

// A last line without its newline is still pending here and gets printed with one.
ProgressAwareStream::~ProgressAwareStream() { lines.flushPending(); }

void ProgressAwareStream::Lines::flushPending() {
  if (pending.empty()) return;
  line.print(out, pending);
  pending.clear();
}

ProgressAwareStream::Lines::int_type ProgressAwareStream::Lines::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  if (ch == '\n') {
    line.print(out, pending);
    pending.clear();
  } else {
    pending += ch;
  }
  return c;
}

// No put area is ever set, so characters written singly reach overflow() too, and both routes
// split lines alike.
std::streamsize ProgressAwareStream::Lines::xsputn(const char* s, std::streamsize n) {
  for (std::streamsize k = 0; k < n; ++k) overflow(traits_type::to_int_type(s[k]));
  return n;
}
