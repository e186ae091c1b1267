#include "message-log.h"

#include <ostream>
#include <streambuf>

#include "python-text.h"
#include "relief/text/text-container.h"

namespace py = pybind11;

namespace {

void log(bool warning, const std::string& message) {
  py::module_::import("logging").attr("getLogger")("relief").attr(warning ? "warning" : "info")(
      "%s", messageText(message));
}

// Hands every line written to it to the logger. Unbuffered: each thread's
// unfinished line is its own, and the GIL orders the lines of several.
class LoggingBuffer : public std::streambuf {
 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    take(std::string(s, static_cast<std::size_t>(n)));
    return n;
  }
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof()))
      take(std::string(1, traits_type::to_char_type(c)));
    return traits_type::not_eof(c);
  }

 private:
  static void take(const std::string& text) {
    thread_local std::string line;
    line += text;
    for (std::size_t end; (end = line.find('\n')) != std::string::npos; line.erase(0, end + 1)) {
      if (!Py_IsInitialized()) continue;
      const py::gil_scoped_acquire held;
      try {
        log(false, line.substr(0, end));
      } catch (const py::error_already_set&) {
        // A logging setup that fails must not fail the library's work.
      }
    }
  }
};

}  // namespace

void sendMessagesToLogging() {
  // Never destroyed: a message may come as late as the library runs.
  static LoggingBuffer* const buffer = new LoggingBuffer;
  static std::ostream* const stream = new std::ostream(buffer);
  relief::setMessageStream(stream);
}

void Notes::emit() {
  std::vector<std::pair<bool, std::string>> told;
  told.swap(notes);
  for (const auto& [warning, text] : told) log(warning, text);
}
