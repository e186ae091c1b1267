#ifndef RELIEF_DRIVER_RELIEF_OPTIONS_H
#define RELIEF_DRIVER_RELIEF_OPTIONS_H

#include <optional>
#include <string>
#include <vector>

#include "relief/cli/command-line.h"
#include "relief/index/reference-index.h"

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
  bool track_pairs = false;
  bool track_bigwig = false;
  bool track_dotplot = false;
  bool track_summary = false;

  std::string records_path;  // these too may be "-", one output at most
  std::string repeats_path;
  std::string bedgraph_path;
  std::string plot_path;
  std::string pairs_path;
  std::string bigwig_path;
  std::string dotplot_path;
  std::string summary_path;
  // --save-index: the reference's index is built and saved there, and
  // nothing is scanned.
  std::string save_index_path;
  std::string reference_record;  // first word of a header line, or empty
  std::string target_record;
  int min_height = 1;
  int merge_gap = 0;
  bool both_strands = false;
  bool all_records = false;
  int threads = 1;
  bool quiet = false;
  // --index; without it the word graph, or the suffix array when the graph
  // would not fit in memory.
  std::optional<IndexKind> index;

  bool help = false;
  bool version = false;
};

ReliefOptions parseReliefOptions(int argc, const char* const* argv);

extern const char* const kReliefUsage;

#endif
