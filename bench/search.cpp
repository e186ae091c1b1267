// Approximate search on a genome: queries of 25 bases with k = 0, 1, 2
// substitutions through the full DAWG, timed for the set form of findString
// and for a bare array walk of the same items over the same graph.
//
//   search_bench queries SOURCE_FASTA COUNT OUT   writes COUNT queries, one a line
//   search_bench run REFERENCE_FASTA QUERIES RUNS
//
// The queries are 25-base windows of the reverse complement of SOURCE, at
// positions drawn with a fixed seed. `run` builds the graph once, then for
// each k searches all queries RUNS times each way and prints
//   k K findString QPS bare QPS items PER_QUERY hits HITS
// with medians of the runs; HITS is the number of (query, end position)
// matches, the same for both ways.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fasta-sequence.h"
#include "relief/sequences/reverse-complement.h"
#include "relief/graph/dawg.h"

namespace {

constexpr std::size_t kQueryLength = 25;
using Vertex = HeavyDAWGVertex<char>;

int writeQueries(const char* source, int count, const char* out_path) {
  const std::string strand = reverseComplement(readFastaSequence(source));
  std::mt19937_64 rng(25);
  std::uniform_int_distribution<std::size_t> start(0, strand.size() - kQueryLength);
  std::ofstream out(out_path);
  for (int i = 0; i < count; ++i) out << strand.substr(start(rng), kQueryLength) << '\n';
  out.close();
  if (!out) {
    std::cerr << "cannot write " << out_path << "\n";
    return 1;
  }
  return 0;
}

std::vector<std::string> readQueries(const char* path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(std::string("cannot open ") + path);
  std::vector<std::string> queries;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) queries.push_back(line);
  return queries;
}

// The yardstick: the same items as the frontier, in two plain arrays that
// take turns, with nothing else kept per item. Counts the items made and the
// matches (the frequencies of the final vertices: on the full DAWG each end
// position lies in one of them only).
class BareWalk {
 public:
  explicit BareWalk(const CDAWG& g) : graph(g), text(*g.getTextContainer()) {}

  void search(const std::string& query, int k) {
    const int slots = text.get_dict_size();
    current.assign(1, Item{graph.getRoot(), 0});
    for (char c : query) {
      next.clear();
      for (const Item& item : current)
        for (int i = 1; i < slots; ++i) {  // slot 0 is the delimiter's
          const Vertex* target = item.v->getEdge(i);
          if (!target) continue;
          const int mismatches = item.mismatches + (text.i2c(i) != c);
          if (mismatches > k) continue;
          next.push_back(Item{target, mismatches});
        }
      items += static_cast<long long>(next.size());
      std::swap(current, next);
      if (current.empty()) return;
    }
    for (const Item& item : current) hits += item.v->getFrequency();
  }

  long long items = 0;
  long long hits = 0;

 private:
  struct Item {
    const Vertex* v;
    int mismatches;
  };
  const CDAWG& graph;
  const CTextContainer& text;
  std::vector<Item> current, next;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class Search>
double queriesPerSecond(const std::vector<std::string>& queries, Search&& search) {
  const auto start = std::chrono::steady_clock::now();
  for (const std::string& q : queries) search(q);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  return static_cast<double>(queries.size()) / seconds.count();
}

int run(const char* reference, const char* query_path, int runs) {
  const std::vector<std::string> queries = readQueries(query_path);
  CDAWG graph(readFastaSequence(reference));
  std::cout << "graph: " << graph.getNumNodes() << " vertices, " << queries.size() << " queries"
            << std::endl;
  for (int k = 0; k <= 2; ++k) {
    std::vector<double> ours, bare;
    long long our_hits = 0, bare_hits = 0, items = 0;
    for (int r = 0; r < runs; ++r) {
      std::set<int> ends;
      our_hits = 0;
      ours.push_back(queriesPerSecond(queries, [&](const std::string& q) {
        ends.clear();
        graph.findString(q, k, ends);
        our_hits += static_cast<long long>(ends.size());
      }));
      BareWalk walk(graph);
      bare.push_back(queriesPerSecond(queries, [&](const std::string& q) { walk.search(q, k); }));
      bare_hits = walk.hits;
      items = walk.items;
    }
    if (our_hits != bare_hits) {
      std::cerr << "k=" << k << ": findString found " << our_hits << " matches, the bare walk "
                << bare_hits << "\n";
      return 1;
    }
    std::cout << "k " << k << " findString " << median(ours) << " bare " << median(bare)
              << " items " << static_cast<double>(items) / static_cast<double>(queries.size())
              << " hits " << our_hits << std::endl;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  try {
    if (mode == "queries" && argc == 5) return writeQueries(argv[2], std::atoi(argv[3]), argv[4]);
    if (mode == "run" && argc == 5) return run(argv[2], argv[3], std::max(1, std::atoi(argv[4])));
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  std::cerr << "usage: " << argv[0] << " queries SOURCE_FASTA COUNT OUT | " << argv[0]
            << " run REFERENCE_FASTA QUERIES RUNS\n";
  return 2;
}
