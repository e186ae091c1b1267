/*
 * Fills the options of a CLI::App from argv and reports what goes wrong as a UsageError.
 * parseCommandLine scans the raw arguments first, then lets CLI11 parse them, then rewords the
 * parser's exceptions; for an unknown option it looks for a hint among the app's own names.
 * wholeNumber is separate from that path and turns one option's text into a checked int.
 */
#include "relief/cli/command-line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>
#include <vector>

#include "relief/cli/option-hint.h"

namespace {

std::string unknownOption(const CLI::App& app, const std::string& given) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  }
  // Only the part before '=' is compared, so --thread=4 is measured as --thread.
  const std::string hint = nearestName(given.substr(0, given.find('=')), names);
  return "unknown option " + given + (hint.empty() ? "" : "; did you mean " + hint + "?");
}

// CLI11 reads "--opt=" as "--opt" and then takes the next argument as its
// value, and reads "--flag=no" as the flag unset: both are refused before.
void refuseEmptyOrFlagValues(const CLI::App& app, int argc, const char* const* argv) {
  for (int k = 1; k < argc; ++k) {
    const std::string argument = argv[k];
    if (argument == "--") return;  // the rest are positional
    const std::size_t equals = argument.find('=');
    if (argument.rfind("--", 0) != 0 || equals == std::string::npos) continue;
    const std::string name = argument.substr(0, equals);
    for (const CLI::Option* option : app.get_options()) {
      if (!option->check_lname(name.substr(2))) continue;
      if (option->get_expected_max() == 0) throw UsageError(name + " takes no value");
      if (equals + 1 == argument.size()) throw UsageError(name + " needs a value");
    }
  }
}

}  // namespace

int wholeNumber(const std::string& option, const std::string& text, int least) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // On overflow from_chars still moves past all the digits, so a number too long for long long
  // counts as digits here and gets the message about the upper limit.
  const bool digits = !text.empty() && stop == end && error != std::errc::invalid_argument;
  constexpr int kMost = std::numeric_limits<int>::max();
  if (digits && text[0] != '-' && (error == std::errc::result_out_of_range || value > kMost))
    throw UsageError(option + " needs a whole number of at most " + std::to_string(kMost) +
                     ", not '" + text + "'");
  // With a least of 1, "3000000000" has already failed above, while "-5", "12x" and empty text
  // fail here.
  if (!digits || error != std::errc() || value < least)
    throw UsageError(option + " needs a whole number of at least " + std::to_string(least) +
                     ", not '" + text + "'");
  return static_cast<int>(value);
}

void parseCommandLine(CLI::App& app, int argc, const char* const* argv) {
  refuseEmptyOrFlagValues(app, argc, argv);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ExtrasError&) {
    throw UsageError(unknownOption(app, app.remaining().front()));
  } catch (const CLI::ArgumentMismatch& e) {
    // Option and cause are both taken from the wording of CLI11's message: the name ends at the
    // first colon.
    const std::string what = e.what();
    const std::string option = what.substr(0, what.find(':'));
    throw UsageError(what.find("missing") != std::string::npos
                         ? option + " needs a value"
                         : option + " is given more than once");
  } catch (const CLI::ParseError& e) {
    // The two types caught above derive from ParseError, so this handler must stay last.
    throw UsageError(e.what());
  }
}
