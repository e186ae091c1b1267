#ifndef RELIEF_SCAN_SUFFIX_ARRAY_SCAN_H
#define RELIEF_SCAN_SUFFIX_ARRAY_SCAN_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "relief/scan/relief-scan.h"
#include "relief/suffix-array/narrow-array.h"
#include "relief/suffix-array/suffix-index.h"

// The silhouette of a target over the suffix array of the reference's text,
// the same values as scanTarget gives over the word graph of that text.
//
// The graph raises the window of a word ending at i when the word occurs at
// least twice in the reference and the target's next letter does not
// follow every copy. Such a window lies inside the window of the longest
// word that starts where it starts and occurs at least twice (the word
// extended as far as it stays repeated), whose height is no less; and that
// longest word is raised itself, since the letter after it leaves it at
// most one copy. So the silhouette is the spread of one window a target
// position j: the longest word starting at j that the reference holds at
// least twice. That word comes from the matching statistics of the target
// (see matching-statistics.h): the longest word at j that the reference
// holds, when it holds it twice or more; otherwise the longest beginning
// of it that its one copy shares with a suffix beside it in the suffix
// array. O(n) backward steps and walks up the LCP intervals for a target of
// n positions, and one look at the LCP array a position.
//
// An 'n' of the target is an unknown base: no word runs through it, and a
// word followed by one cannot go on. With `settings.separated_reference`
// the delimiter matches nothing either. Any other letter matches itself.
// `target` ends with the delimiter, which is no part of the target and
// ends every word: the records hold none, so the one delimiter between the
// strands follows a word once at most, and a word that occurs twice always
// counts before it, as before a letter that matches nothing;
// silhouette[i] is written for every position before it. The index is only
// read, so any number of scans may share it. Progress is told as
// scanTarget tells it, the positions counted as they are done (from the
// end).
void scanTarget(const SuffixIndex<std::int32_t>& index, const std::string& target, int* silhouette,
                const ScanSettings& settings);

// The same for a target that is a record of the indexed text itself, from
// text position `start`: the longest repeated word at each start is the
// longest common prefix of its suffix with another one, `repeated` (see
// repeatedPrefixes), cut short at the record's end and before an 'n' (or
// a delimiter, as above). One pass over the record.
void scanSelf(const NarrowArray& repeated, std::size_t start, const std::string& target,
              int* silhouette, const ScanSettings& settings);

#endif
