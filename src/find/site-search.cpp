#include "relief/find/site-search.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

// What a window reached by a search after the first costs against one
// frontier item, as measured on E. coli (about 400 ns against 18): the
// items of a step are asked for from memory together, while finding a
// window's position through the suffix-link tree is a chain of cache
// misses, and its check in the text one more.
constexpr double kCandidateCost = 22;

// Counts of words on a random text of `text_length` letters.
struct WordCounts {
  double text_length;
  double alphabet;

  // Words of length d within b substitutions of one word.
  double near(int d, int b) const {
    double term = 1, sum = 1;
    for (int i = 0; i < b && i < d; ++i) {
      term *= static_cast<double>(d - i) / (i + 1) * (alphabet - 1);
      sum += term;
    }
    return sum;
  }
  // Words of length d with at most `allowance` substitutions in their first
  // m letters and at most b in all.
  double near(int d, int m, int allowance, int b) const {
    if (d <= m) return near(d, std::min(allowance, b));
    double sum = 0, term = 1;  // C(m, e) (alphabet - 1)^e
    for (int e = 0; e <= allowance && e <= m && e <= b; ++e) {
      sum += term * near(d - m, b - e);
      term *= static_cast<double>(m - e) / (e + 1) * (alphabet - 1);
    }
    return sum;
  }
  // Of `words` words of length d: how many occur, or with `all`, their
  // expected number of occurrences.
  double occurring(double words, int d, bool all) const {
    const double each = text_length / std::pow(alphabet, d);
    if (words * each >= text_length) return all ? text_length : std::min(words, text_length);
    return words * (all ? each : std::min(1.0, each));
  }
};

// The expected cost of a plan, in frontier items.
double expectedWork(const PiecePlan& plan, int length, double text_length, double alphabet) {
  const WordCounts counts{text_length, alphabet};
  double work = 0;
  for (std::size_t i = 0; i < plan.pieces.size(); ++i) {
    const PiecePlan::Piece piece = plan.pieces[i];
    const int b = plan.budgetFrom(i);
    const int depth = length - piece.begin;
    // Once the words are longer than the text can hold each of, every step
    // keeps fewer paths than the last, and the rest of the sum soon counts
    // for nothing.
    const double unique = std::log(text_length) / std::log(std::max(alphabet, 1.5));
    for (int d = 1; d <= depth; ++d) {
      const double items =
          counts.occurring(counts.near(d, piece.length, piece.allowance, b), d, false);
      work += items;
      if (d > unique && items < 1e-6) break;
    }
    work += (i ? kCandidateCost : 1) *
            counts.occurring(counts.near(depth, piece.length, piece.allowance, b), depth, true);
  }
  return work;
}

}  // namespace

int PiecePlan::budgetFrom(std::size_t i) const {
  int left = mismatches;
  for (std::size_t j = 0; j < i; ++j) left -= pieces[j].allowance + 1;
  return left;
}

PiecePlan planPieces(int length, int mismatches, double text_length, double alphabet) {
  PiecePlan best, plan;
  plan.mismatches = mismatches;
  double least = std::numeric_limits<double>::infinity();
  // Every share of the k + 1 - p allowances among the pieces (for budgets
  // beyond 8, of which there are too many, only the even share), as an
  // odometer over the first p - 1 pieces, the last taking what is left.
  auto shareAllowances = [&] {
    const int p = static_cast<int>(plan.pieces.size());
    const int spare = mismatches + 1 - p;
    auto consider = [&] {
      const double work = expectedWork(plan, length, text_length, alphabet);
      if (work < least) {
        least = work;
        best = plan;
      }
    };
    if (mismatches > 8) {
      for (int j = 0; j < p; ++j)
        plan.pieces[static_cast<std::size_t>(j)].allowance = spare / p + (j < spare % p ? 1 : 0);
      consider();
      return;
    }
    std::vector<int> share(static_cast<std::size_t>(p), 0);
    for (;;) {
      int used = 0;
      for (int j = 0; j + 1 < p; ++j) used += share[static_cast<std::size_t>(j)];
      if (used <= spare) {
        for (int j = 0; j + 1 < p; ++j)
          plan.pieces[static_cast<std::size_t>(j)].allowance = share[static_cast<std::size_t>(j)];
        plan.pieces.back().allowance = spare - used;
        consider();
      }
      int j = 0;
      while (j + 1 < p && ++share[static_cast<std::size_t>(j)] > spare)
        share[static_cast<std::size_t>(j++)] = 0;
      if (j + 1 >= p) return;
    }
  };
  // Two pieces of a short query are cut anywhere; otherwise the pieces are
  // of equal lengths.
  const int most = std::min(mismatches + 1, length);
  for (int p = 1; p <= most; ++p) {
    if (p == 2 && length <= 256) {
      for (int cut = 1; cut < length; ++cut) {
        plan.pieces = {{0, cut, 0}, {cut, length - cut, 0}};
        shareAllowances();
      }
      continue;
    }
    plan.pieces.clear();
    for (int j = 0, begin = 0; j < p; ++j) {
      const int piece = length / p + (j < length % p ? 1 : 0);
      plan.pieces.push_back({begin, piece, 0});
      begin += piece;
    }
    shareAllowances();
  }
  return best;
}

SiteSearch::SiteSearch(const CDAWG& g, int mismatches)
    : graph(g), text(*g.getTextContainer()), budget(mismatches), walk(g) {
  // The alphabet as the search sees it: its perplexity, the number of
  // equally likely letters that would be as hard to predict. A genome's
  // rare N and IUPAC codes barely raise it above 4.
  std::vector<double> counts(static_cast<std::size_t>(text.get_dict_size()));
  const std::size_t n = text.length_raw();
  for (std::size_t i = 0; i < n; ++i)
    ++counts[static_cast<std::size_t>(text.c2i(text.get_character(static_cast<int>(i))))];
  double entropy = 0;
  for (std::size_t c = 1; c < counts.size(); ++c)
    if (counts[c] > 0) {
      const double p = counts[c] / static_cast<double>(n);
      entropy -= p * std::log(p);
    }
  effective_alphabet = std::max(1.0, std::exp(entropy));
}

const PiecePlan& SiteSearch::planFor(int length) {
  auto planned = plans.find(length);
  if (planned == plans.end())
    planned =
        plans
            .emplace(length, planPieces(length, budget, static_cast<double>(text.length_raw()),
                                        effective_alphabet))
            .first;
  return planned->second;
}

void SiteSearch::find(std::string_view bases, std::vector<int>& starts) {
  find(bases, planFor(static_cast<int>(bases.size())), starts);
}

void SiteSearch::find(std::string_view bases, const PiecePlan& cut, std::vector<int>& starts) {
  const long last = static_cast<long>(bases.size()) - 1;
  for (std::size_t i = 0; i < cut.pieces.size(); ++i) {
    const PiecePlan::Piece piece = cut.pieces[i];
    const int way = cut.budgetFrom(i);
    if (way < 0) break;  // no window has that many mismatches before piece i
    const int within = std::min(piece.allowance, way);
    walk.restart();
    for (long at = piece.begin; at <= last && !walk.empty(); ++at)
      walk.step(bases[static_cast<std::size_t>(at)],
                at < piece.begin + piece.length ? within : way);
    ends.clear();
    walk.endPositions(ends);
    for (int end : ends) {
      const long start = end - last;
      if (i == 0 || owns(bases, start, cut, i)) starts.push_back(static_cast<int>(start));
    }
  }
}

bool SiteSearch::owns(std::string_view bases, long start, const PiecePlan& cut,
                      std::size_t owner) const {
  // The window ends where the walk did, in the text; it may start before
  // the text does.
  if (start < 0) return false;
  const char delimiter = char_delim();
  int total = 0;
  for (std::size_t j = 0; j < cut.pieces.size(); ++j) {
    const PiecePlan::Piece piece = cut.pieces[j];
    int here = 0;
    for (int i = piece.begin, end = piece.begin + piece.length; i < end; ++i) {
      const char t = text.get_character(static_cast<int>(start + i));
      if (t == bases[static_cast<std::size_t>(i)]) continue;
      if (t == delimiter || ++total > cut.mismatches) return false;
      ++here;
    }
    if (j < owner && here <= piece.allowance) return false;
  }
  return true;
}
