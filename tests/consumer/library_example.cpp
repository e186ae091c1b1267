/*
 * Builds the word graph of acgtacgt, follows c and then g from the root to find where cg ends and
 * how often it occurs, then lists the root's edges, prints the graph's size and writes it to a dot
 * file.
 */
#include <iostream>
#include <string>
#include <vector>

#include <relief/graph/dawg.h>

int main() {
  CDAWG graph("acgtacgt");
  HeavyDAWGVertex<char>* v = graph.getRoot()->getEdge('c')->getEdge('g');
  std::vector<int> ends;
  v->list_positions(&ends);  // where the words of v end
  std::cout << "cg occurs " << v->getFrequency() << " times, ending at";
  for (int end : ends) std::cout << ' ' << end;

  std::cout << "\nout of the root:";
  for (auto [label, target] : relief::outEdges(graph.getRoot()))
    std::cout << ' ' << label << '=' << target->getFrequency();

  std::cout << '\n' << graph.getNumNodes() << " vertices, " << graph.getNumEdges() << " edges\n";
  const std::string file = "acgtacgt.dot";
  graph.toDot(file);
}
