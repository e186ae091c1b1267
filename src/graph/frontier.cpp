// The search instances for the graphs with positions, compiled once here.
#include "graph/frontier.h"

#include "graph/find-query.h"
#include "graph/heavy-dawg-vertex.h"
#include "graph/trimmed-dawg-vertex.h"

// Instantiates all non-template members of the search classes, used or not, so both vertex classes
// must offer getFrequency and list_positions into a set and a vector.
template class CFLI<HeavyDAWGVertex<char>>;
template class CFLIS<HeavyDAWGVertex<char>>;
// A free function template needs its own line, since instantiating the classes does not cover it.
template CFLIS<HeavyDAWGVertex<char>> findQuery(const std::string&,
                                                const CKmerContainer<HeavyDAWGVertex<char>>*, int);

template class CFLI<TrimmedDAWGVertex<char>>;
template class CFLIS<TrimmedDAWGVertex<char>>;
template CFLIS<TrimmedDAWGVertex<char>> findQuery(
    const std::string&, const CKmerContainer<TrimmedDAWGVertex<char>>*, int);
