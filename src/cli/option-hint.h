#ifndef RELIEF_CLI_OPTION_HINT_H
#define RELIEF_CLI_OPTION_HINT_H

#include <string>
#include <string_view>
#include <vector>

// The name of `known` nearest to `given`, counting the edits that turn one
// into the other (a character put in, left out or changed, or two neighbours
// swapped), when it is near enough to be what was meant: at most two edits,
// and fewer than half the characters of `given`. Of names equally near, the
// first; empty when none is near.
std::string nearestName(std::string_view given, const std::vector<std::string>& known);

#endif
