// Builds one word graph over the sequence of a (gzipped) one-record FASTA
// file and reports the build time, the size of the graph, the time of
// getNumNodes and the speed of the approximate search:
//
//   graph_build FASTA full
//   graph_build FASTA trimmed K
//   graph_build FASTA light [K]
//
// The sequence is the record's lines after the header, uppercased and
// joined. The search takes 1000 words of 20 bases cut from the sequence at
// random places (the same on every run), each with 0 to 2 bases changed,
// with k = 0, 1 and 2: findString on the graphs with positions, hasString
// on the light ones. The last lines of output read
//   search K SECONDS FOUND      (for k = 0, 1, 2)
//   count SECONDS
//   result GRAPH SECONDS VERTICES BASES
// Run it under a tool that measures peak memory, one graph per process.
#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fasta-sequence.h"
#include "graph/dawg.h"

namespace {

std::vector<std::string> searchQueries(const std::string& sequence) {
  constexpr std::size_t kLength = 20;
  std::vector<std::string> queries;
  if (sequence.size() < kLength) return queries;
  std::mt19937 random(20261220);
  for (int i = 0; i < 1000; ++i) {
    std::string q = sequence.substr(random() % (sequence.size() - kLength + 1), kLength);
    for (unsigned changes = random() % 3; changes > 0; --changes)
      q[random() % kLength] = "ACGT"[random() % 4];
    queries.push_back(std::move(q));
  }
  return queries;
}

template <class Build, class Search>
void report(const std::string& name, std::string sequence, Build&& build, Search&& search) {
  const std::size_t bases = sequence.size();
  const std::vector<std::string> queries = searchQueries(sequence);
  auto text = std::make_shared<CTextContainer>();
  text->addSequence(sequence, "");
  std::string().swap(sequence);  // the graph's text is the only copy left
  const auto start = std::chrono::steady_clock::now();
  auto graph = build(std::shared_ptr<const CTextContainer>(std::move(text)));
  const auto built = std::chrono::steady_clock::now();
  const std::chrono::duration<double> seconds = built - start;
  for (int k = 0; k <= 2; ++k) {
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
  const std::string kind = argc > 2 ? argv[2] : "";
  if (!((argc == 3 && kind == "full") || (argc == 4 && kind == "trimmed") ||
        ((argc == 3 || argc == 4) && kind == "light"))) {
    std::cerr << "usage: " << argv[0] << " FASTA full | trimmed K | light [K]\n";
    return 2;
  }
  try {
    std::string sequence = readFastaSequence(argv[1]);
    if (kind == "full") {
      report(
          "CDAWG", std::move(sequence),
          [](std::shared_ptr<const CTextContainer> t) { return std::make_unique<CDAWG>(t); },
          findsString<CDAWG>);
    } else if (kind == "light") {
      const int k = argc == 4 ? std::atoi(argv[3]) : -1;
      report(
          k < 0 ? std::string("CLightDAWG") : "CLightDAWG(k=" + std::to_string(k) + ")",
          std::move(sequence),
          [k](std::shared_ptr<const CTextContainer> t) {
            return std::make_unique<CLightDAWG>(t, k);
          },
          [](const CLightDAWG& g, const std::string& q, int mismatches) {
            return g.hasString(q, mismatches);
          });
    } else {
      const int k = std::atoi(argv[3]);
      report(
          "CTrimmedDAWG(k=" + std::to_string(k) + ")", std::move(sequence),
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
