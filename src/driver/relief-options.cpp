#include "relief/driver/relief-options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>

#include "relief/driver/option-hint.h"

const char* const kReliefUsage =
    "usage: relief [options] REFERENCE TARGET OUTPUT\n"
    "       relief [options] --out-dir DIR REFERENCE TARGET [TARGET...]\n"
    "\n"
    "Builds the word graph of the reference, walks the target through it and\n"
    "writes the target's repeat silhouette to OUTPUT: one integer per target\n"
    "position, the length of the longest repeated reference word that covers it\n"
    "(at least 1). FASTA files may be gzip-compressed; of a file with several\n"
    "records, the one with the smallest header line is used, or with\n"
    "--all-records every one.\n"
    "\n"
    "Input:\n"
    "  --all-records         use every record of both files: the reference is all\n"
    "                        of them, each target record is scanned on its own,\n"
    "                        and OUTPUT is WIG, a fixedStep line before each record\n"
    "  --ref-record NAME     use the reference record whose header's first word\n"
    "                        is NAME\n"
    "  --target-record NAME  the same for the target\n"
    "  --both-strands        count the words of the reference on both strands\n"
    "\n"
    "Many targets, one graph:\n"
    "  --out-dir DIR         scan every TARGET against the reference and write\n"
    "                        DIR/STEM.silhouette for each, STEM being its file name\n"
    "                        without .gz and without .fa, .fasta, .fna or .fas\n"
    "  --tracks LIST         also write DIR/STEM.repeats.bed, DIR/STEM.bedgraph and\n"
    "                        DIR/STEM.svg: a comma list of repeats, bedgraph, plot\n"
    "  --threads N           scan N targets or records at once (default 1); the\n"
    "                        files are the same for any N\n"
    "\n"
    "Output (options may stand anywhere; --opt VALUE and --opt=VALUE both work):\n"
    "  --min-height H        threshold of the outputs below, and of the records\n"
    "                        (default 1)\n"
    "  --records FILE        every repeat of height >= H, one per line: name,\n"
    "                        start, end (half-open), height, frequency; not with\n"
    "                        --out-dir or more than one thread\n"
    "  --repeats FILE        repeat regions as BED6: runs of silhouette >= H\n"
    "  --merge-gap G         join repeat regions at most G bases apart (default 0)\n"
    "  --bedgraph FILE       the silhouette as a bedGraph track, values below H as 0\n"
    "  --plot FILE.svg       a picture of the silhouette along the target\n"
    "  -q, --quiet           no progress lines; then one output (OUTPUT or a FILE\n"
    "                        above) may be - (standard output)\n"
    "  -h, --help            show this help\n"
    "      --version         show the version\n";

namespace {

int wholeNumber(const std::string& option, const std::string& text, int least) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < least)
    throw UsageError(option + " needs a whole number of at least " + std::to_string(least) +
                     ", not '" + text + "'");
  return value;
}

// The message for an option relief does not know, with the name it most
// likely stands for.
std::string unknownOption(const CLI::App& app, const std::string& given) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  }
  const std::string hint = nearestName(given.substr(0, given.find('=')), names);
  return "unknown option " + given + (hint.empty() ? "" : "; did you mean " + hint + "?");
}

void readTracks(const std::string& list, ReliefOptions& options) {
  const std::pair<const char*, bool*> kinds[] = {{"repeats", &options.track_repeats},
                                                 {"bedgraph", &options.track_bedgraph},
                                                 {"plot", &options.track_plot}};
  std::size_t begin = 0;
  do {
    const std::size_t comma = std::min(list.find(',', begin), list.size());
    const std::string item = list.substr(begin, comma - begin);
    bool known = false;
    for (const auto& [kind, wanted] : kinds)
      if (item == kind) known = *wanted = true;
    if (!known)
      throw UsageError("--tracks takes a comma list of repeats, bedgraph and plot, not '" + item +
                       "'");
    begin = comma + 1;
  } while (begin <= list.size());
}

// Options that ask for two things relief cannot do at once.
void checkCombinations(const ReliefOptions& options) {
  if (options.all_records)
    for (const auto& [option, value] : {std::pair{"--ref-record", &options.reference_record},
                                        {"--target-record", &options.target_record}})
      if (!value->empty())
        throw UsageError(std::string("--all-records uses every record; leave out ") + option);
  if (!options.records_path.empty() && options.threads > 1)
    throw UsageError("--records is written as the repeats are found and needs --threads 1");
  const bool any_track = options.track_repeats || options.track_bedgraph || options.track_plot;
  if (options.out_dir.empty()) {
    if (any_track)
      throw UsageError(
          "--tracks names the files of --out-dir; without it, name each file with "
          "--repeats, --bedgraph or --plot");
    return;
  }
  for (const auto& [option, value] : {std::pair{"--repeats", &options.repeats_path},
                                      {"--bedgraph", &options.bedgraph_path},
                                      {"--plot", &options.plot_path}})
    if (!value->empty())
      throw UsageError(std::string(option) +
                       " names one file; with --out-dir ask for it with --tracks (repeats, "
                       "bedgraph, plot)");
  if (!options.records_path.empty())
    throw UsageError("--records names one file and cannot be used with --out-dir");
}

}  // namespace

ReliefOptions parseReliefOptions(int argc, const char* const* argv) {
  ReliefOptions options;
  CLI::App app;
  app.set_help_flag();  // the usage above is printed instead of the library's
  std::vector<std::string> positional;
  std::string min_height, merge_gap, threads, tracks;
  const std::vector<std::pair<const char*, std::string*>> files{
      {"--records", &options.records_path},
      {"--repeats", &options.repeats_path},
      {"--bedgraph", &options.bedgraph_path},
      {"--plot", &options.plot_path},
      {"--ref-record", &options.reference_record},
      {"--target-record", &options.target_record},
      {"--out-dir", &options.out_dir},
  };
  for (const auto& [name, value] : files) app.add_option(name, *value);
  app.add_option("--min-height", min_height);
  app.add_option("--merge-gap", merge_gap);
  app.add_option("--threads", threads);
  app.add_option("--tracks", tracks);
  app.add_flag("--both-strands", options.both_strands);
  app.add_flag("--all-records", options.all_records);
  app.add_flag("-q,--quiet", options.quiet);
  app.add_flag("-h,--help", options.help);
  app.add_flag("--version", options.version);
  app.add_option("arguments", positional);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ExtrasError&) {
    throw UsageError(unknownOption(app, app.remaining().front()));
  } catch (const CLI::ArgumentMismatch& e) {
    const std::string what = e.what();
    throw UsageError(what.find("missing") != std::string::npos
                         ? what.substr(0, what.find(':')) + " needs a value"
                         : what.substr(0, what.find(':')) + " is given more than once");
  } catch (const CLI::ParseError& e) {
    throw UsageError(e.what());
  }
  if (options.help || options.version) return options;

  for (const auto& [name, value] : files)
    if (app.count(name) && value->empty()) throw UsageError(std::string(name) + " needs a value");
  if (app.count("--min-height")) options.min_height = wholeNumber("--min-height", min_height, 1);
  if (app.count("--merge-gap")) options.merge_gap = wholeNumber("--merge-gap", merge_gap, 0);
  if (app.count("--threads")) options.threads = wholeNumber("--threads", threads, 1);
  if (app.count("--tracks")) {
    if (tracks.empty()) throw UsageError("--tracks needs a value");
    readTracks(tracks, options);
  }
  checkCombinations(options);
  if (!options.out_dir.empty()) {
    const char* const kMissing[] = {"REFERENCE and TARGET", "TARGET"};
    if (positional.size() < 2)
      throw UsageError(std::string("missing ") + kMissing[positional.size()]);
    options.reference_path = positional[0];
    options.target_paths.assign(positional.begin() + 1, positional.end());
    return options;
  }
  const char* const kMissing[] = {"REFERENCE, TARGET and OUTPUT", "TARGET and OUTPUT", "OUTPUT"};
  if (positional.size() < 3)
    throw UsageError(std::string("missing ") + kMissing[positional.size()]);
  options.reference_path = positional[0];
  options.target_path = positional[1];
  options.output_path = positional[2];
  options.extra_arguments.assign(positional.begin() + 3, positional.end());
  std::vector<std::string> to_standard_output;
  for (const auto& [name, path] : {std::pair{"OUTPUT", &options.output_path},
                                   {"--records", &options.records_path},
                                   {"--repeats", &options.repeats_path},
                                   {"--bedgraph", &options.bedgraph_path},
                                   {"--plot", &options.plot_path}})
    if (*path == "-") to_standard_output.push_back(name);
  if (to_standard_output.size() > 1)
    throw UsageError(to_standard_output[0] + " and " + to_standard_output[1] +
                     " cannot both be - (standard output)");
  if (!to_standard_output.empty() && !options.quiet)
    throw UsageError(to_standard_output[0] +
                     " - (standard output) needs --quiet, or progress lines mix with it");
  return options;
}
