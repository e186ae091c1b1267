// A caller's own graph/dawg.h: its #include <graph/dawg.h> must find this,
// whatever relief puts on the include path.
#ifndef CALLER_GRAPH_DAWG_H
#define CALLER_GRAPH_DAWG_H

inline const char* callersGraph() { return "the caller's graph"; }

#endif
