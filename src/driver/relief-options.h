#ifndef RELIEF_DRIVER_RELIEF_OPTIONS_H
#define RELIEF_DRIVER_RELIEF_OPTIONS_H

#include <stdexcept>
#include <string>
#include <vector>

// What the command line asks of relief.
struct ReliefOptions {
  std::string reference_path;
  std::string target_path;
  std::string output_path;                   // "-" for standard output, with `quiet`
  std::vector<std::string> extra_arguments;  // after the third, ignored

  std::string records_path;
  std::string repeats_path;
  std::string bedgraph_path;
  std::string plot_path;
  std::string pairs_path;
  std::string bigwig_path;
  std::string dotplot_path;
  std::string reference_record;  // first word of a header line, or empty
  std::string target_record;
  int min_height = 1;
  int merge_gap = 0;
  bool both_strands = false;
  bool quiet = false;

  bool help = false;
  bool version = false;
};

// A command line that asks for nothing relief can do; the message is one
// line without the program's name.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

ReliefOptions parseReliefOptions(int argc, const char* const* argv);

extern const char* const kReliefUsage;

#endif
