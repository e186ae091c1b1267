/*
 * Turns the command line of relief-find into a FindOptions, or throws UsageError. CLI11 gathers
 * the raw values; the numbers, the count of positional arguments and the use of standard input are
 * then checked by hand. A request for help or the version returns before those checks.
 */
#include "relief/find/find-options.h"

#include <CLI/CLI.hpp>
#include <vector>

#include "relief/cli/command-line.h"
#include "relief/sequences/input-path.h"

const char* const kFindUsage =
    "usage: relief-find [options] REFERENCE QUERIES\n"
    "\n"
    "Finds every site of the reference where a query occurs with at most K\n"
    "substitutions, and writes them as BED6+ sorted by chrom and start: chrom,\n"
    "start, end, query, mismatches, strand, mismatch offsets in the query.\n"
    "REFERENCE is FASTA (all records); QUERIES is FASTA or one sequence a line\n"
    "(named by line number). Both may be compressed (gzip, xz or bzip2), and\n"
    "either may be - (standard input); case is ignored.\n"
    "\n"
    "Options (they may stand anywhere; --opt VALUE and --opt=VALUE both work):\n"
    "  -k K                  at most K mismatches (default 0)\n"
    "      --both-strands    also find each query's reverse complement\n"
    "  -o FILE               write to FILE (default -, standard output)\n"
    "      --max-hits N      keep at most the first N sites of a query, and warn\n"
    "                        when a query has more\n"
    "  -q, --quiet           no progress line\n"
    "  -h, --help            show this help\n"
    "      --version         show the version\n";

FindOptions parseFindOptions(int argc, const char* const* argv) {
  FindOptions options;
  CLI::App app;
  app.set_help_flag();  // the usage above is printed instead of the library's
  std::vector<std::string> positional;
  std::string mismatches, max_hits;
  app.add_option("-k", mismatches);
  app.add_option("--max-hits", max_hits);
  app.add_option("-o", options.output_path);
  app.add_flag("--both-strands", options.both_strands);
  app.add_flag("-q,--quiet", options.quiet);
  app.add_flag("-h,--help", options.help);
  app.add_flag("--version", options.version);
  app.add_option("arguments", positional);
  parseCommandLine(app, argc, argv);
  // Returning here lets --help and --version work without REFERENCE and QUERIES; both paths are
  // still empty then.
  if (options.help || options.version) return options;

  // Converted only when given: an absent option leaves its string empty, and the default in
  // FindOptions, 0 for both, has to stand.
  if (app.count("-k")) options.mismatches = wholeNumber("-k", mismatches, 0);
  if (app.count("--max-hits"))
    options.max_hits = static_cast<std::size_t>(wholeNumber("--max-hits", max_hits, 1));
  // An explicit empty value would otherwise replace the default "-" with an empty path.
  if (app.count("-o") && options.output_path.empty()) throw UsageError("-o needs a value");
  // Indexed by the number of positional arguments present: with none both are missing, with one
  // only QUERIES is. The test below keeps the index to 0 or 1.
  const char* const kMissing[] = {"REFERENCE and QUERIES", "QUERIES"};
  if (positional.size() < 2)
    throw UsageError(std::string("missing ") + kMissing[positional.size()]);
  if (positional.size() > 2) throw UsageError("unexpected argument " + positional[2]);
  options.reference_path = positional[0];
  options.queries_path = positional[1];
  // Standard input can be read only once, so just one of the two may take it.
  if (isStandardInput(options.reference_path) && isStandardInput(options.queries_path))
    throw UsageError("REFERENCE and QUERIES cannot both be - (standard input)");
  return options;
}
