#ifndef RELIEF_GRAPH_DAWG_H
#define RELIEF_GRAPH_DAWG_H

// Everything of the word-graph library: the vertex classes, the graphs, the
// edge iterators and the approximate search.
#include "graph/cdawg.h"
#include "graph/clight-dawg.h"
#include "graph/ctrimmed-dawg.h"
#include "graph/dag-vertex.h"
#include "graph/edge-iterator.h"
#include "graph/find-query.h"
#include "graph/frontier.h"
#include "graph/heavy-dag-vertex.h"
#include "graph/heavy-dawg-vertex.h"
#include "graph/kmer-container.h"
#include "graph/light-dawg-vertex.h"
#include "graph/trimmed-dawg-vertex.h"

#endif
