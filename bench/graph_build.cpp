// Builds one word graph over the sequence of a (gzipped) one-record FASTA
// file and reports the build time and the size of the graph:
//
//   graph_build FASTA full
//   graph_build FASTA trimmed K
//   graph_build FASTA light [K]
//
// The sequence is the record's lines after the header, uppercased and
// joined. The last two lines of output read
//   count SECONDS
//   result GRAPH SECONDS VERTICES BASES
// the first with the time of getNumNodes on the built graph. Run it under a
// tool that measures peak memory, one graph per process.
#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "fasta-sequence.h"
#include "graph/dawg.h"

namespace {

template <class Build>
void report(const std::string& name, std::string sequence, Build&& build) {
  const std::size_t bases = sequence.size();
  auto text = std::make_shared<CTextContainer>();
  text->addSequence(sequence, "");
  std::string().swap(sequence);  // the graph's text is the only copy left
  const auto start = std::chrono::steady_clock::now();
  auto graph = build(std::shared_ptr<const CTextContainer>(std::move(text)));
  const auto built = std::chrono::steady_clock::now();
  const std::chrono::duration<double> seconds = built - start;
  const int vertices = graph->getNumNodes();
  const std::chrono::duration<double> counting = std::chrono::steady_clock::now() - built;
  std::cout << "count " << counting.count() << "\n";
  std::cout << "result " << name << " " << seconds.count() << " " << vertices << " " << bases
            << std::endl;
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
      report("CDAWG", std::move(sequence),
             [](std::shared_ptr<const CTextContainer> t) { return std::make_unique<CDAWG>(t); });
    } else if (kind == "light") {
      const int k = argc == 4 ? std::atoi(argv[3]) : -1;
      report(k < 0 ? std::string("CLightDAWG") : "CLightDAWG(k=" + std::to_string(k) + ")",
             std::move(sequence), [k](std::shared_ptr<const CTextContainer> t) {
               return std::make_unique<CLightDAWG>(t, k);
             });
    } else {
      const int k = std::atoi(argv[3]);
      report("CTrimmedDAWG(k=" + std::to_string(k) + ")", std::move(sequence),
             [k](std::shared_ptr<const CTextContainer> t) {
               return std::make_unique<CTrimmedDAWG>(t, k);
             });
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
