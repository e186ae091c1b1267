// Builds one word graph over the sequence of a (gzipped) one-record FASTA
// file and reports the build time, the size of the graph and the time of
// getNumNodes, and with a file of queries (one a line, as search_bench
// writes them) the speed of the approximate search:
//
//   graph_build [--queries FILE] FASTA full
//   graph_build [--queries FILE] FASTA trimmed K
//   graph_build [--queries FILE] FASTA light [K]
//
// The sequence is the record's lines after the header, uppercased and
// joined. The search takes every query with k = 0, 1 and 2: findString (set
// form) on the graphs with positions, hasString on the light ones. The last
// lines of output read
//   search K SECONDS FOUND      (for k = 0, 1, 2, with queries)
//   count SECONDS
//   result GRAPH SECONDS VERTICES BASES
// Run it under a tool that measures peak memory, one graph per process.
#include <chrono>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fasta-sequence.h"
#include "relief/graph/dawg.h"

namespace {

std::vector<std::string> readQueries(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::vector<std::string> queries;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) queries.push_back(line);
  return queries;
}

template <class Build, class Search>
void report(const std::string& name, std::string sequence, const std::vector<std::string>& queries,
            Build&& build, Search&& search) {
  const std::size_t bases = sequence.size();
  auto text = std::make_shared<CTextContainer>();
  text->addSequence(sequence, "");
  std::string().swap(sequence);  // the graph's text is the only copy left
  const auto start = std::chrono::steady_clock::now();
  auto graph = build(std::shared_ptr<const CTextContainer>(std::move(text)));
  const auto built = std::chrono::steady_clock::now();
  const std::chrono::duration<double> seconds = built - start;
  for (int k = 0; k <= 2 && !queries.empty(); ++k) {
    const auto begin = std::chrono::steady_clock::now();
    int found = 0;
    for (const std::string& q : queries) found += search(*graph, q, k);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    std::cout << "search " << k << " " << took.count() << " " << found << "\n";
  }
  const auto counted = std::chrono::steady_clock::now();
  const int vertices = graph->getNumNodes();
  const std::chrono::duration<double> counting = std::chrono::steady_clock::now() - counted;
  std::cout << "count " << counting.count() << "\n";
  std::cout << "result " << name << " " << seconds.count() << " " << vertices << " " << bases
            << std::endl;
}

// Whether the graph with positions finds the query, as the light graph's
// hasString tells it.
template <class Graph>
bool findsString(Graph& graph, const std::string& query, int k) {
  std::set<int> ends;
  graph.findString(query, k, ends);
  return !ends.empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string query_file;
  if (args.size() >= 2 && args[0] == "--queries") {
    query_file = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  const std::string kind = args.size() > 1 ? args[1] : "";
  if (!((args.size() == 2 && kind == "full") || (args.size() == 3 && kind == "trimmed") ||
        ((args.size() == 2 || args.size() == 3) && kind == "light"))) {
    std::cerr << "usage: " << argv[0] << " [--queries FILE] FASTA full | trimmed K | light [K]\n";
    return 2;
  }
  try {
    const std::vector<std::string> queries =
        query_file.empty() ? std::vector<std::string>() : readQueries(query_file);
    std::string sequence = readFastaSequence(args[0]);
    if (kind == "full") {
      report(
          "CDAWG", std::move(sequence), queries,
          [](std::shared_ptr<const CTextContainer> t) { return std::make_unique<CDAWG>(t); },
          findsString<CDAWG>);
    } else if (kind == "light") {
      const int k = args.size() == 3 ? std::atoi(args[2].c_str()) : -1;
      report(
          k < 0 ? std::string("CLightDAWG") : "CLightDAWG(k=" + std::to_string(k) + ")",
          std::move(sequence), queries,
          [k](std::shared_ptr<const CTextContainer> t) {
            return std::make_unique<CLightDAWG>(t, k);
          },
          [](const CLightDAWG& g, const std::string& q, int mismatches) {
            return g.hasString(q, mismatches);
          });
    } else {
      const int k = std::atoi(args[2].c_str());
      report(
          "CTrimmedDAWG(k=" + std::to_string(k) + ")", std::move(sequence), queries,
          [k](std::shared_ptr<const CTextContainer> t) {
            return std::make_unique<CTrimmedDAWG>(t, k);
          },
          findsString<CTrimmedDAWG>);
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
