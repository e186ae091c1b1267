#ifndef RELIEF_FIND_SITE_SEARCH_H
#define RELIEF_FIND_SITE_SEARCH_H

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "relief/find/piece-walk.h"
#include "relief/graph/cdawg.h"

// How the search of a query of a given length with at most k substitutions
// is cut: the query falls into pieces 0 .. p-1, piece j with an allowance
// a_j, such that the allowances plus one add up to at least k + 1. A window
// within k of the query then has some piece with at most its allowance
// (else it would have at least k + 1 mismatches); the first such piece i is
// where the window is found. Search i walks the graph from piece i to the end of
// the query: at most a_i mismatches within piece i, and at most
// k - sum over j < i of (a_j + 1) on the whole way, since each piece before
// i holds more than its allowance. The windows it reaches are then checked
// for the pieces before i in the text itself.
struct PiecePlan {
  struct Piece {
    int begin;
    int length;
    int allowance;
  };
  std::vector<Piece> pieces;
  int mismatches = 0;

  // The mismatches that search i may spend on the whole way.
  int budgetFrom(std::size_t i) const;
};

// The cut with the least expected work on a random text of `text_length`
// letters over an alphabet of `alphabet` equally likely ones (a real number,
// see SiteSearch): the frontier items of the searches, each a cache miss,
// and the windows reached after the first search, which cost a position
// lookup and a check each. One piece is the plain frontier walk of the whole
// query; k + 1 pieces with no allowance the other extreme.
PiecePlan planPieces(int length, int mismatches, double text_length, double alphabet);

// The sites of queries in the text of a full DAWG: every window that lies
// within one record of the text and differs from the query in at most k
// places (the Hamming distance), each found once, by the plan above.
class SiteSearch {
 public:
  SiteSearch(const CDAWG& graph, int mismatches);

  // Appends the start (in the joined text) of every site of `bases`, by the
  // plan of least expected work or by the given one, whose pieces must
  // cover the query.
  void find(std::string_view bases, std::vector<int>& starts);
  void find(std::string_view bases, const PiecePlan& plan, std::vector<int>& starts);

 private:
  // Plans are made once for each query length.
  const PiecePlan& planFor(int length);
  // Whether the window at `start`, reached by search i, is a site that
  // search i finds: in the text, within one record, within the budget, and
  // every piece before i holding more than its allowance.
  bool owns(std::string_view bases, long start, const PiecePlan& plan, std::size_t i) const;

  const CDAWG& graph;
  const CTextContainer& text;
  const int budget;
  double effective_alphabet;
  std::unordered_map<int, PiecePlan> plans;
  PieceWalk walk;
  std::vector<int> ends;
};

#endif
