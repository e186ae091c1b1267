#ifndef RELIEF_GRAPH_HEAVY_DAG_VERTEX_H
#define RELIEF_GRAPH_HEAVY_DAG_VERTEX_H

#include <list>
#include <set>
#include <vector>

#include "relief/graph/dag-vertex.h"

// A vertex that knows how often its words occur and where they end.
template <class C, class V>
class HeavyDAGVertex : public DAGVertex<C, V> {
 public:
  HeavyDAGVertex(int llp, const CTextContainer* text) : DAGVertex<C, V>(llp, text) {}
  // A copy does not take the frequency over.
  HeavyDAGVertex(const HeavyDAGVertex& other) : DAGVertex<C, V>(other) {}

  int getFrequency() const { return frequency; }
  void setFrequency(int f) { frequency = f; }

  virtual void add_position(int pos) = 0;
  virtual int get_a_position() = 0;
  virtual void list_positions(std::list<int>* out) = 0;
  virtual void list_positions(std::vector<int>* out) = 0;
  virtual void list_positions(std::set<int>* out) = 0;

 protected:
  HeavyDAGVertex(relief::InPool pool, int llp, const CTextContainer* text)
      : DAGVertex<C, V>(pool, llp, text) {}
  HeavyDAGVertex(relief::InPool pool, const HeavyDAGVertex& other) : DAGVertex<C, V>(pool, other) {}

 private:
  int frequency = 0;
};

#endif
