#include "relief/cli/command-line.h"

#include <CLI/CLI.hpp>
#include <vector>

#include "relief/cli/option-hint.h"

namespace {

std::string unknownOption(const CLI::App& app, const std::string& given) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  }
  const std::string hint = nearestName(given.substr(0, given.find('=')), names);
  return "unknown option " + given + (hint.empty() ? "" : "; did you mean " + hint + "?");
}

}  // namespace

void parseCommandLine(CLI::App& app, int argc, const char* const* argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::ExtrasError&) {
    throw UsageError(unknownOption(app, app.remaining().front()));
  } catch (const CLI::ArgumentMismatch& e) {
    const std::string what = e.what();
    const std::string option = what.substr(0, what.find(':'));
    throw UsageError(what.find("missing") != std::string::npos
                         ? option + " needs a value"
                         : option + " is given more than once");
  } catch (const CLI::ParseError& e) {
    throw UsageError(e.what());
  }
}
