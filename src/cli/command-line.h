#ifndef RELIEF_CLI_COMMAND_LINE_H
#define RELIEF_CLI_COMMAND_LINE_H

#include <charconv>
#include <stdexcept>
#include <string>

namespace CLI {
class App;
}

// A command line that asks for nothing the program can do; the message is
// one line without the program's name.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses argv into the options set up on `app`, the way every program here
// says what is wrong: an unknown option with the known name it most likely
// stands for, an option without its value, an option given twice.
void parseCommandLine(CLI::App& app, int argc, const char* const* argv);

// The value of `option`, written as `text`: a whole number of at least `least`.
template <class Number>
Number wholeNumber(const std::string& option, const std::string& text, Number least) {
  Number value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < least)
    throw UsageError(option + " needs a whole number of at least " + std::to_string(least) +
                     ", not '" + text + "'");
  return value;
}

#endif
