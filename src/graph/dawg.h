#ifndef RELIEF_GRAPH_DAWG_H
#define RELIEF_GRAPH_DAWG_H

// Everything of the word-graph library: the vertex classes, the graphs, the
// edge iterators and the approximate search. What may run on several threads
// at once is said in kmer-container.h.
#include "relief/graph/cdawg.h"
#include "relief/graph/clight-dawg.h"
#include "relief/graph/ctrimmed-dawg.h"
#include "relief/graph/dag-vertex.h"
#include "relief/graph/edge-iterator.h"
#include "relief/graph/find-query.h"
#include "relief/graph/frontier.h"
#include "relief/graph/heavy-dag-vertex.h"
#include "relief/graph/heavy-dawg-vertex.h"
#include "relief/graph/kmer-container.h"
#include "relief/graph/light-dawg-vertex.h"
#include "relief/graph/trimmed-dawg-vertex.h"

#endif
