/*
 * Turns the command line into ReliefOptions. CLI11 first stores the raw strings and flags; the
 * code then converts numbers and lists, checks which options go together and assigns the
 * positional arguments last. There are three shapes of run, each with its own positionals: saving
 * an index, many targets into a folder, and one target to one output. A fault found by these
 * checks is thrown as UsageError, so the order of the checks decides which of several faults the
 * user is told about.
 */
#include "relief/driver/relief-options.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "relief/pairs/repeat-pairs.h"

// The defaults quoted here are set by the initialisers in ReliefOptions, and the least height of
// 20 for pairs is checked against kLeastPairLength, so a change to either needs a change to this
// text.
const char* const kReliefUsage =
    "usage: relief [options] REFERENCE TARGET OUTPUT\n"
    "       relief [options] --out-dir DIR REFERENCE TARGET [TARGET...]\n"
    "       relief [options] --save-index FILE REFERENCE\n"
    "\n"
    "Builds the word graph of the reference, walks the target through it and\n"
    "writes the target's repeat silhouette to OUTPUT: one integer per target\n"
    "position, the length of the longest repeated reference word that covers it\n"
    "(at least 1). FASTA files may be compressed (gzip, xz or bzip2), and one\n"
    "may be - (standard input); of a file with several records, the one with\n"
    "the smallest header line is used, or with --all-records every one.\n"
    "REFERENCE may also be an index saved by --save-index.\n"
    "\n"
    "Input:\n"
    "  --all-records         use every record of both files: the reference is all\n"
    "                        of them, each target record is scanned on its own,\n"
    "                        and OUTPUT is WIG, a fixedStep line before each record\n"
    "  --ref-record NAME     use the reference record whose header's first word\n"
    "                        is NAME\n"
    "  --target-record NAME  the same for the target\n"
    "  --both-strands        count the words of the reference on both strands\n"
    "  --index KIND          hold the reference as its word graph (graph, the\n"
    "                        default) or as a suffix array (suffix-array): the\n"
    "                        same files in a seventh of the memory; without\n"
    "                        --index, the suffix array when the graph would not\n"
    "                        fit in memory\n"
    "\n"
    "Saved index:\n"
    "  --save-index FILE     build the reference's suffix array and save it to FILE\n"
    "                        with the reference's records, and scan nothing; a\n"
    "                        run with FILE as REFERENCE reads it in place instead\n"
    "                        of building it (its results are the same) and needs\n"
    "                        the options it was saved with: --both-strands,\n"
    "                        --all-records, --ref-record; TARGET may be FILE too,\n"
    "                        for the reference against itself\n"
    "\n"
    "Many targets, one graph:\n"
    "  --out-dir DIR         scan every TARGET against the reference and write\n"
    "                        DIR/STEM.silhouette for each, STEM being its file name\n"
    "                        without .gz, .xz or .bz2 and without .fa, .fasta,\n"
    "                        .fna or .fas, or without .rix (stdin for -); a file\n"
    "                        of several records needs --all-records or a record\n"
    "                        option\n"
    "  --tracks LIST         also write, for a comma list of repeats, bedgraph,\n"
    "                        plot, pairs, bigwig, dotplot, summary:\n"
    "                        DIR/STEM.repeats.bed, .bedgraph, .svg, .pairs.bedpe,\n"
    "                        .bw, .dotplot.svg, .summary.tsv\n"
    "  --threads N           scan N targets or records at once (default 1); the\n"
    "                        files are the same for any N\n"
    "\n"
    "Output (options may stand anywhere; --opt VALUE and --opt=VALUE both work):\n"
    "  --min-height H        threshold of the outputs below, and of the records\n"
    "                        (default 1)\n"
    "  --records FILE        every repeat of height >= H, one per line: name,\n"
    "                        start, end (half-open), height, frequency; not with\n"
    "                        --out-dir, more than one thread or the suffix array\n"
    "  --repeats FILE        repeat regions as BED6: runs of silhouette >= H\n"
    "  --merge-gap G         join repeat regions at most G bases apart (default 0)\n"
    "  --bedgraph FILE       the silhouette as a bedGraph track, values below H as 0\n"
    "  --plot FILE.svg       a picture of the silhouette along the target\n"
    "  --bigwig FILE.bw      the silhouette as a bigWig track\n"
    "  --pairs FILE          where the other copies lie, as BEDPE (H at least 20):\n"
    "                        against itself, every maximal repeat pair of length\n"
    "                        >= H; against another genome, every maximal exact\n"
    "                        match of length >= H (inverted ones too with\n"
    "                        --both-strands)\n"
    "  --dotplot FILE.svg    the pairs as a dot plot (H at least 20)\n"
    "  --summary FILE        the pair at a glance: a header and one row of the\n"
    "                        files' names, the target's bases, its repeat regions\n"
    "                        and the bases they cover, its highest value and where\n"
    "                        it first occurs (record, 0-based position)\n"
    "  -q, --quiet           no progress lines; then one output (OUTPUT or a FILE\n"
    "                        above) may be - (standard output)\n"
    "  -h, --help            show this help\n"
    "      --version         show the version\n";

namespace {

// Sets the flag of each kind named in the list. The table pairs a name with a pointer to its flag,
// so a new kind needs an entry here, a flag in ReliefOptions and a place in the any_track test.
// Naming a kind twice has no further effect.
void readTracks(const std::string& list, ReliefOptions& options) {
  const std::pair<const char*, bool*> kinds[] = {
      {"repeats", &options.track_repeats}, {"bedgraph", &options.track_bedgraph},
      {"plot", &options.track_plot},       {"pairs", &options.track_pairs},
      {"bigwig", &options.track_bigwig},   {"dotplot", &options.track_dotplot},
      {"summary", &options.track_summary}};
  std::size_t begin = 0;
  do {
    // Without a further comma find gives npos, which min turns into the length, so the last item
    // ends where the list does.
    const std::size_t comma = std::min(list.find(',', begin), list.size());
    const std::string item = list.substr(begin, comma - begin);
    bool known = false;
    for (const auto& [kind, wanted] : kinds)
      if (item == kind) known = *wanted = true;
    if (!known)
      throw UsageError(
          "--tracks takes a comma list of repeats, bedgraph, plot, pairs, bigwig, dotplot and "
          "summary, "
          "not '" +
          item + "'");
    // For "plot" the length is 4 and begin becomes 5, which ends the loop. For "plot," the length
    // is 5, so begin = 5 runs once more and the empty item after the comma is refused.
    begin = comma + 1;
  } while (begin <= list.size());
}

// Options that ask for two things relief cannot do at once.
void checkCombinations(const ReliefOptions& options) {
  // The first pair fixes the element type, a const char* with a pointer to a string, and the
  // braces after it are converted to that type; hence option names of different lengths can share
  // the list.
  if (options.all_records)
    for (const auto& [option, value] : {std::pair{"--ref-record", &options.reference_record},
                                        {"--target-record", &options.target_record}})
      if (!value->empty())
        throw UsageError(std::string("--all-records uses every record; leave out ") + option);
  if (!options.records_path.empty() && options.threads > 1)
    throw UsageError("--records is written as the repeats are found and needs --threads 1");
  // An index left unset compares unequal to suffix_array, so only an explicit --index suffix-array
  // is refused at this point.
  if (!options.records_path.empty() && options.index == IndexKind::suffix_array)
    throw UsageError("--records lists the words the word graph finds and needs --index graph");
  const bool any_track = options.track_repeats || options.track_bedgraph || options.track_plot ||
                         options.track_pairs || options.track_bigwig || options.track_dotplot ||
                         options.track_summary;
  // Splits the two ways of naming outputs: without a folder the track flags have no stem to build
  // names from, and with one the options that name a single file are refused below.
  if (options.out_dir.empty()) {
    if (any_track)
      throw UsageError(
          "--tracks names the files of --out-dir; without it, name each file with "
          "--repeats, --bedgraph, --plot, --pairs, --bigwig, --dotplot or --summary");
    return;
  }
  for (const auto& [option, value] : {std::pair{"--repeats", &options.repeats_path},
                                      {"--bedgraph", &options.bedgraph_path},
                                      {"--plot", &options.plot_path},
                                      {"--pairs", &options.pairs_path},
                                      {"--bigwig", &options.bigwig_path},
                                      {"--dotplot", &options.dotplot_path},
                                      {"--summary", &options.summary_path}})
    if (!value->empty())
      throw UsageError(std::string(option) +
                       " names one file; with --out-dir ask for it with --tracks (repeats, "
                       "bedgraph, plot, pairs, bigwig, dotplot, summary)");
  if (!options.records_path.empty())
    throw UsageError("--records names one file and cannot be used with --out-dir");
}

// A run that saves the index scans nothing, and the index is a file that
// later runs map.
void checkSaving(const ReliefOptions& options, const CLI::App& app) {
  if (options.save_index_path == "-")
    throw UsageError("--save-index needs a file, which later runs read in place, not -");
  const std::string& path = options.save_index_path;
  // The length test keeps the subtraction from wrapping for paths shorter than three characters.
  // The comparison is case-sensitive.
  if (path.size() >= 3 && path.compare(path.size() - 3, 3, ".gz") == 0)
    throw UsageError("--save-index writes a file that later runs read in place, which cannot "
                     "be compressed: leave .gz off " + path);
  // Both an unset index and an explicit suffix-array pass.
  if (options.index == IndexKind::graph)
    throw UsageError("--save-index saves the suffix array; leave out --index graph");
  // These options shape a scan or its outputs. --both-strands, --all-records and --ref-record are
  // left off the list because they decide what the index holds.
  for (const char* option : {"--out-dir", "--tracks", "--records", "--repeats", "--bedgraph",
                             "--plot", "--pairs", "--bigwig", "--dotplot", "--summary",
                             "--target-record", "--min-height", "--merge-gap"})
    if (app.count(option))
      throw UsageError(std::string("--save-index builds and saves the index alone; leave out ") +
                       option);
}

}  // namespace

// Returns options that passed the checks for their shape of run, except after --help or --version,
// when the paths are left empty and the other values unchecked. The caller has to look at those
// two flags first.
ReliefOptions parseReliefOptions(int argc, const char* const* argv) {
  ReliefOptions options;
  CLI::App app;
  app.set_help_flag();  // the usage above is printed instead of the library's
  std::vector<std::string> positional;
  // Held as text so that the conversions below can report a bad value as a UsageError in relief's
  // own words, naming the option.
  std::string min_height, merge_gap, threads, tracks, index;
  // Used twice, to register the options and to find empty values. It also holds record names and a
  // folder, not just files. The pointers lead into `options`, so parsing writes straight into the
  // result.
  const std::vector<std::pair<const char*, std::string*>> files{
      {"--records", &options.records_path},
      {"--repeats", &options.repeats_path},
      {"--bedgraph", &options.bedgraph_path},
      {"--plot", &options.plot_path},
      {"--pairs", &options.pairs_path},
      {"--bigwig", &options.bigwig_path},
      {"--dotplot", &options.dotplot_path},
      {"--summary", &options.summary_path},
      {"--ref-record", &options.reference_record},
      {"--target-record", &options.target_record},
      {"--out-dir", &options.out_dir},
      {"--save-index", &options.save_index_path},
  };
  for (const auto& [name, value] : files) app.add_option(name, *value);
  app.add_option("--min-height", min_height);
  app.add_option("--merge-gap", merge_gap);
  app.add_option("--threads", threads);
  app.add_option("--tracks", tracks);
  app.add_option("--index", index);
  app.add_flag("--both-strands", options.both_strands);
  app.add_flag("--all-records", options.all_records);
  app.add_flag("-q,--quiet", options.quiet);
  // CLI11 registers -h,--help by itself and throws on a second option of the same name, so the
  // empty set_help_flag() above has to come before this.
  app.add_flag("-h,--help", options.help);
  app.add_flag("--version", options.version);
  // A name without dashes makes this a positional option, and the vector lets it take as many
  // arguments as there are; their number is checked at the end, by shape of run.
  app.add_option("arguments", positional);
  parseCommandLine(app, argc, argv);
  // Leaving before the checks lets "relief --help" work without the paths a run needs, and with
  // values that would be refused.
  if (options.help || options.version) return options;

  // The checks below read an empty string as an option that was not given, so without this test an
  // option with an empty value would be dropped silently.
  for (const auto& [name, value] : files)
    if (app.count(name) && value->empty()) throw UsageError(std::string(name) + " needs a value");
  // The count tests keep the defaults of 1, 0 and 1 for absent options, whose strings are empty
  // and hold no number to convert.
  if (app.count("--min-height")) options.min_height = wholeNumber("--min-height", min_height, 1);
  if (app.count("--merge-gap")) options.merge_gap = wholeNumber("--merge-gap", merge_gap, 0);
  if (app.count("--threads")) options.threads = wholeNumber("--threads", threads, 1);
  // Without the option the index stays unset, which is distinct from graph: it leaves the choice
  // to be made by memory later.
  if (app.count("--index")) {
    if (index == "graph")
      options.index = IndexKind::graph;
    else if (index == "suffix-array")
      options.index = IndexKind::suffix_array;
    else
      throw UsageError("--index takes graph or suffix-array, not '" + index + "'");
  }
  if (app.count("--tracks")) {
    if (tracks.empty()) throw UsageError("--tracks needs a value");
    readTracks(tracks, options);
  }
  // Runs ahead of the height test so that --save-index with --pairs is answered by "leave out
  // --pairs" and not by a demand for a greater --min-height.
  if (!options.save_index_path.empty()) checkSaving(options, app);
  // Covers a file named directly and one asked for through --tracks; both are reported under the
  // direct option's name. As min_height starts at 1, asking for pairs without --min-height fails
  // against the limit of 20 given in the usage.
  for (const auto& [name, asked] :
       {std::pair{"--pairs", !options.pairs_path.empty() || options.track_pairs},
        {"--dotplot", !options.dotplot_path.empty() || options.track_dotplot}})
    if (asked && options.min_height < kLeastPairLength)
      throw UsageError(std::string(name) + " needs --min-height " +
                       std::to_string(kLeastPairLength) +
                       " or more (below it the pairs run into millions), not " +
                       std::to_string(options.min_height));
  // Also runs for a saved index, where it still catches --all-records together with --ref-record.
  checkCombinations(options);
  if (!options.save_index_path.empty()) {
    if (positional.empty()) throw UsageError("missing REFERENCE");
    options.reference_path = positional[0];
    // Saving needs one path; the rest are kept so that main can report them as ignored.
    options.extra_arguments.assign(positional.begin() + 1, positional.end());
    return options;
  }
  if (!options.out_dir.empty()) {
    const char* const kMissing[] = {"REFERENCE and TARGET", "TARGET"};
    // The count doubles as the index into kMissing: 0 gives "REFERENCE and TARGET", 1 gives
    // "TARGET". The test keeps it within the array.
    if (positional.size() < 2)
      throw UsageError(std::string("missing ") + kMissing[positional.size()]);
    options.reference_path = positional[0];
    // Every argument after the first is a target, so this shape has no extra arguments.
    options.target_paths.assign(positional.begin() + 1, positional.end());
    return options;
  }
  const char* const kMissing[] = {"REFERENCE, TARGET and OUTPUT", "TARGET and OUTPUT", "OUTPUT"};
  // As above with three names: a single argument gives "missing TARGET and OUTPUT".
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
                                   {"--plot", &options.plot_path},
                                   {"--summary", &options.summary_path}})
    if (*path == "-") to_standard_output.push_back(name);
  // Names are gathered in the order of the list above, so when more than two share the stream, the
  // first two are reported.
  if (to_standard_output.size() > 1)
    throw UsageError(to_standard_output[0] + " and " + to_standard_output[1] +
                     " cannot both be - (standard output)");
  if (!to_standard_output.empty() && !options.quiet)
    throw UsageError(to_standard_output[0] +
                     " - (standard output) needs --quiet, or progress lines mix with it");
  return options;
}
