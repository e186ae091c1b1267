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

  // With an output folder, every target is scanned against one graph and
  // target_path and output_path stay empty.
  std::string out_dir;
  std::vector<std::string> target_paths;
  bool track_repeats = false;  // --tracks, into the output folder
  bool track_bedgraph = false;
  bool track_plot = false;

  std::string records_path;  // these too may be "-", one output at most
  std::string repeats_path;
  std::string bedgraph_path;
  std::string plot_path;
  std::string reference_record;  // first word of a header line, or empty
  std::string target_record;
  int min_height = 1;
  int merge_gap = 0;
  bool both_strands = false;
  bool all_records = false;
  int threads = 1;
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
