// relief: the repeat silhouette of a target sequence against a reference.
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>

#include "relief/driver/relief-options.h"
#include "relief/driver/relief-run.h"
#include "relief/io/signal-cleanup.h"

namespace {

constexpr const char* kVersion = "relief " RELIEF_VERSION;

}  // namespace

int main(int argc, char** argv) {
  // This call stands outside both try blocks and ahead of option parsing, so whatever it sets up
  // covers the whole run.
  relief::removeTemporaryFilesOnSignals();
  ReliefOptions options;
  try {
    options = parseReliefOptions(argc, argv);
  } catch (const UsageError& e) {
    std::cerr << "relief: " << e.what() << "\nTry 'relief --help'" << std::endl;
    // A fault in the command line gives 2, while an exception out of the run falls through to the
    // return of 1 below.
    return 2;
  }
  // Help is tested before version, so asking for both prints the usage alone.
  if (options.help) {
    std::cout << kReliefUsage;
    return 0;
  }
  if (options.version) {
    std::cout << kVersion << '\n';
    return 0;
  }
  for (const std::string& extra : options.extra_arguments)
    std::cerr << "relief: ignoring extra argument " << extra << std::endl;
  try {
    // bad_alloc is itself a std::exception, so its handler has to come first to be reached.
    return runRelief(options);
  } catch (const std::bad_alloc&) {
    std::cerr << "relief: out of memory" << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "relief: " << e.what() << std::endl;
  }
  return 1;
}
