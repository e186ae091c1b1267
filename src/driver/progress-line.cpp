/*
 * Redraws one terminal line under a mutex; `on` is const, so it is read before locking.
 */
#include "relief/driver/progress-line.h"

#include <unistd.h>

#include <cstdio>

ProgressLine::ProgressLine(bool quiet) : on(!quiet && isatty(STDERR_FILENO)) {}

void ProgressLine::show(const std::string& text, bool now) {
  if (!on) return;
  const std::lock_guard<std::mutex> lock(drawing);
  const auto time = std::chrono::steady_clock::now();
  // The limit applies while a line is shown, so the first draw, or one after clear(), is
  // immediate.
  if (!now && shown && time - last_drawn < std::chrono::milliseconds(100)) return;
  last_drawn = time;
  shown = true;
  // Carriage return, the text, then erase what a longer earlier line left.
  std::fprintf(stderr, "\r%s\033[K", text.c_str());
  std::fflush(stderr);
}

void ProgressLine::clear() {
  if (!on) return;
  const std::lock_guard<std::mutex> lock(drawing);
  // A second clear(), such as the destructor's, writes nothing.
  if (!shown) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  shown = false;
}
