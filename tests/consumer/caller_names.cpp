// A caller's own names of the kind the library uses for its helpers, at
// global scope beside every library header: they must not clash.
#include <relief/graph/dawg.h>
#include <relief/io/replacing-file.h>
#include <relief/text/text-container.h>

struct InPool {};
struct SuffixLinks {};
struct SuffixTree {};
class VertexPool {};
class SuffixLinkedVertex {};
class ReplacingFile {};
struct OutEdge {};
class OutEdgeCursor {};
class OutEdgeRange {};
