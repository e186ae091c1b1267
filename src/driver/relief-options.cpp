#include "relief/driver/relief-options.h"

#include <CLI/CLI.hpp>
#include <charconv>

const char* const kReliefUsage =
    "usage: relief [options] REFERENCE TARGET OUTPUT\n"
    "\n"
    "Builds the word graph of the reference, walks the target through it and\n"
    "writes the target's repeat silhouette to OUTPUT: one integer per target\n"
    "position, the length of the longest repeated reference word that covers it\n"
    "(at least 1). FASTA files may be gzip-compressed; of a file with several\n"
    "records, the one with the smallest header line is used.\n"
    "\n"
    "Input:\n"
    "  --ref-record NAME     use the reference record whose header's first word\n"
    "                        is NAME\n"
    "  --target-record NAME  the same for the target\n"
    "  --both-strands        count the words of the reference on both strands\n"
    "\n"
    "Output (options may stand anywhere; --opt VALUE and --opt=VALUE both work):\n"
    "  --min-height H        threshold of the outputs below, and of the records\n"
    "                        (default 1)\n"
    "  --records FILE        every repeat of height >= H, one per line: name,\n"
    "                        start, end (half-open), height, frequency\n"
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
    "  -q, --quiet           no progress lines; OUTPUT may then be - (standard output)\n"
    "  -h, --help            show this help\n"
    "      --version         show the version\n";

namespace {

constexpr int kLeastPairLength = 20;

int wholeNumber(const std::string& option, const std::string& text, int least) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < least)
    throw UsageError(option + " needs a whole number of at least " + std::to_string(least) +
                     ", not '" + text + "'");
  return value;
}

}  // namespace

ReliefOptions parseReliefOptions(int argc, const char* const* argv) {
  ReliefOptions options;
  CLI::App app;
  app.set_help_flag();  // the usage above is printed instead of the library's
  std::vector<std::string> positional;
  std::string min_height, merge_gap;
  const std::vector<std::pair<const char*, std::string*>> files{
      {"--records", &options.records_path},
      {"--repeats", &options.repeats_path},
      {"--bedgraph", &options.bedgraph_path},
      {"--plot", &options.plot_path},
      {"--pairs", &options.pairs_path},
      {"--bigwig", &options.bigwig_path},
      {"--dotplot", &options.dotplot_path},
      {"--ref-record", &options.reference_record},
      {"--target-record", &options.target_record},
  };
  for (const auto& [name, value] : files) app.add_option(name, *value);
  app.add_option("--min-height", min_height);
  app.add_option("--merge-gap", merge_gap);
  app.add_flag("--both-strands", options.both_strands);
  app.add_flag("-q,--quiet", options.quiet);
  app.add_flag("-h,--help", options.help);
  app.add_flag("--version", options.version);
  app.add_option("arguments", positional);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ExtrasError&) {
    throw UsageError("unknown option " + app.remaining().front());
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
  for (const char* name : {"--pairs", "--dotplot"})
    if (app.count(name) && options.min_height < kLeastPairLength)
      throw UsageError(std::string(name) + " needs --min-height " +
                       std::to_string(kLeastPairLength) +
                       " or more (below it the pairs run into millions), not " +
                       std::to_string(options.min_height));
  const char* const kMissing[] = {"REFERENCE, TARGET and OUTPUT", "TARGET and OUTPUT", "OUTPUT"};
  if (positional.size() < 3)
    throw UsageError(std::string("missing ") + kMissing[positional.size()]);
  options.reference_path = positional[0];
  options.target_path = positional[1];
  options.output_path = positional[2];
  options.extra_arguments.assign(positional.begin() + 3, positional.end());
  if (options.output_path == "-" && !options.quiet)
    throw UsageError("OUTPUT - (standard output) needs --quiet, or progress lines mix with it");
  return options;
}
