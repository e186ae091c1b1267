#ifndef RELIEF_CLI_COMMAND_LINE_H
#define RELIEF_CLI_COMMAND_LINE_H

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
// stands for, an option without its value (also when written --opt=, which
// never takes the next argument as its value), a flag given a value, an
// option given twice.
void parseCommandLine(CLI::App& app, int argc, const char* const* argv);

// The value of `option`, written as `text`: a whole number from `least` to
// 2147483647, written in decimal digits alone (a '-' before those of a
// negative `least`). One range for every whole-number option, whatever the
// option counts, so that no value is taken by one option and refused by
// another.
int wholeNumber(const std::string& option, const std::string& text, int least);

#endif
