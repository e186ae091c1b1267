// relief-find: every site of short sequences in a reference within k
// substitutions, on one or both strands, as BED.
#include <algorithm>
#include <iostream>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "relief/cli/file-clash.h"
#include "relief/cli/progress-line.h"
#include "relief/find/bed-writer.h"
#include "relief/find/find-options.h"
#include "relief/find/query-set.h"
#include "relief/find/query-sites.h"
#include "relief/find/reference.h"
#include "relief/find/site-search.h"
#include "relief/find/site.h"
#include "relief/graph/cdawg.h"
#include "relief/io/signal-cleanup.h"
#include "relief/text/text-container.h"

namespace {

constexpr const char* kVersion = "relief-find " RELIEF_VERSION;

std::string withCommas(std::size_t n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

// Keeps the first `most` of a query's sites in output order, and says so.
void keepFirst(std::vector<Site>& sites, std::size_t from, std::size_t most,
               const std::string_view name, ProgressLine& progress) {
  const std::size_t found = sites.size() - from;
  if (found <= most) return;
  const auto first = sites.begin() + static_cast<std::ptrdiff_t>(from);
  std::nth_element(first, first + static_cast<std::ptrdiff_t>(most), sites.end());
  sites.resize(from + most);
  progress.clear();
  std::cerr << "relief-find: warning: query " << name << " has " << found
            << " sites; --max-hits keeps the first " << most << std::endl;
}

int run(const FindOptions& options) {
  std::vector<NamedFile> outputs;
  if (options.output_path != "-") outputs.push_back({"the output", options.output_path});
  for (const std::string& refusal : {findFileClash({{"the reference", options.reference_path},
                                                    {"the queries", options.queries_path}},
                                                   outputs),
                                     findSequenceOutput(outputs)})
    if (!refusal.empty()) {
      std::cerr << "relief-find: " << refusal << std::endl;
      return 2;
    }
  // Created before the long work, so that a file that cannot be written
  // fails at once; it appears under its name only when complete.
  auto output =
      options.output_path == "-"
          ? std::make_unique<relief::ReplacingFile>(relief::ReplacingFile::StandardOutput{})
          : std::make_unique<relief::ReplacingFile>(options.output_path);
  ProgressLine progress(options.quiet);

  progress.show("relief-find: reading " + options.reference_path, true);
  const Reference reference = Reference::load(options.reference_path);
  // All queries are read and checked before the graph is built, so that a
  // bad one fails at once.
  progress.show("relief-find: reading " + options.queries_path, true);
  const QuerySet queries =
      readQueries(options.queries_path, reference, options.mismatches, options.both_strands);
  if (queries.size() == 0) {
    progress.clear();
    std::cerr << "relief-find: warning: " << options.queries_path << " holds no query" << std::endl;
  }

  progress.show("relief-find: building the graph of " + options.reference_path + " (" +
                    withCommas(reference.text()->length_raw()) + " bases)",
                true);
  const CDAWG graph(reference.text());
  SiteSearch search(graph, options.mismatches);

  std::vector<Site> sites;
  std::vector<int> starts;
  const std::string total = withCommas(queries.size());
  for (std::size_t q = 0; q < queries.size(); ++q) {
    const std::size_t from = sites.size();
    addQuerySites(search, reference, queries, q, sites, starts);
    if (options.max_hits) keepFirst(sites, from, options.max_hits, queries.name(q), progress);
    if (progress.enabled() && q % 256 == 0)
      progress.show("relief-find: " + withCommas(q) + " of " + total + " queries, " +
                    withCommas(sites.size()) + " sites");
  }
  progress.show("relief-find: writing " + withCommas(sites.size()) + " sites", true);
  std::sort(sites.begin(), sites.end());
  writeSitesBed(*output, sites, reference, queries);
  output->commit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  relief::removeTemporaryFilesOnSignals();
  FindOptions options;
  try {
    options = parseFindOptions(argc, argv);
  } catch (const UsageError& e) {
    std::cerr << "relief-find: " << e.what() << "\nTry 'relief-find --help'" << std::endl;
    return 2;
  }
  if (options.help) {
    std::cout << kFindUsage;
    return 0;
  }
  if (options.version) {
    std::cout << kVersion << '\n';
    return 0;
  }
  // The sites may go to standard output, where the library's own messages
  // (what a load could not open) would mix with them; ours say it instead.
  relief::setMessageStream(nullptr);
  try {
    return run(options);
  } catch (const std::bad_alloc&) {
    std::cerr << "relief-find: out of memory" << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "relief-find: " << e.what() << std::endl;
  }
  return 1;
}
