// The search of relief-find against a scan of every window of small random
// texts: each site exactly once, by the plan it chooses and by every other
// plan that covers the query, for texts of several records, queries that
// run across a record boundary and palindromes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "relief/sequences/reverse-complement.h"
#include "relief/find/site-search.h"

namespace {

// Every start of a window of the joined text that holds no delimiter and
// differs from the query in at most k places; `crossing` counts the
// windows that would be sites if the delimiter matched any letter.
std::vector<int> scan(const std::string& joined, const std::string& query, int k, int& crossing) {
  std::vector<int> starts;
  const std::size_t n = query.size();
  for (std::size_t s = 0; s + n <= joined.size(); ++s) {
    int differ = 0;
    bool crosses = false;
    for (std::size_t i = 0; i < n; ++i) {
      crosses |= joined[s + i] == '$';
      differ += joined[s + i] != query[i] && joined[s + i] != '$';
    }
    if (differ <= k) {
      if (crosses)
        ++crossing;
      else
        starts.push_back(static_cast<int>(s));
    }
  }
  return starts;
}

// The plans of a query of length n and budget k that relief-find could be
// given: 1 to k + 1 pieces, of equal lengths or (two of them) cut at either
// end or in the middle, with every share of the allowances, and of one more
// than needed.
std::vector<PiecePlan> everyPlan(int n, int k) {
  std::vector<PiecePlan> plans;
  auto share = [&](std::vector<PiecePlan::Piece> pieces, int spare, std::size_t from,
                   auto&& self) -> void {
    if (from + 1 == pieces.size()) {
      pieces.back().allowance = spare;
      plans.push_back({pieces, k});
      return;
    }
    for (int a = 0; a <= spare; ++a) {
      pieces[from].allowance = a;
      self(pieces, spare - a, from + 1, self);
    }
  };
  for (int p = 1; p <= std::min(k + 1, n); ++p) {
    std::vector<std::vector<PiecePlan::Piece>> cuts;
    if (p == 2) {
      for (int cut : {1, n / 2, n - 1}) cuts.push_back({{0, cut, 0}, {cut, n - cut, 0}});
    } else {
      std::vector<PiecePlan::Piece> pieces;
      for (int j = 0, begin = 0; j < p; ++j) {
        const int length = n / p + (j < n % p ? 1 : 0);
        pieces.push_back({begin, length, 0});
        begin += length;
      }
      cuts.push_back(pieces);
    }
    for (const auto& pieces : cuts)
      for (int spare : {k + 1 - p, k + 2 - p}) share(pieces, spare, 0, share);
  }
  return plans;
}

struct RandomText {
  std::vector<std::string> records;
  std::string joined;
};

// Several records, some of them shorter than the queries, some of one
// repeated motif (many repeats, deep suffix-link trees).
RandomText randomText(std::mt19937& rng) {
  RandomText text;
  const int records = std::uniform_int_distribution<int>(1, 5)(rng);
  for (int r = 0; r < records; ++r) {
    const int length = std::uniform_int_distribution<int>(1, 400)(rng);
    std::string record;
    if (rng() % 4 == 0) {
      std::string motif;
      for (int i = 0, m = std::uniform_int_distribution<int>(1, 4)(rng); i < m; ++i)
        motif += "ACGT"[rng() % 4];
      while (static_cast<int>(record.size()) < length) record += motif;
      record.resize(static_cast<std::size_t>(length));
      for (char& c : record)  // a few changes keep near-repeats apart
        if (rng() % 20 == 0) c = "ACGT"[rng() % 4];
    } else {
      const char* alphabet = rng() % 3 == 0 ? "AACGTT" : "ACGT";
      const std::size_t letters = std::char_traits<char>::length(alphabet);
      for (int i = 0; i < length; ++i) record += alphabet[rng() % letters];
    }
    text.records.push_back(record);
    text.joined += (r ? "$" : "") + record;
  }
  return text;
}

// Random queries, pieces of the text with up to k + 1 changes, pieces taken
// across a record boundary with the delimiter changed into a base, and
// palindromes (a query equal to its reverse complement).
std::vector<std::string> randomQueries(const RandomText& text, int k, std::mt19937& rng) {
  std::vector<std::string> queries;
  auto length = [&] { return std::uniform_int_distribution<int>(k + 1, 24)(rng); };
  for (int q = 0; q < 24; ++q) {
    const int n = length();
    std::string query;
    const int kind = q % 4;
    if (kind == 0 || static_cast<int>(text.joined.size()) < n) {
      for (int i = 0; i < n; ++i) query += "ACGT"[rng() % 4];
    } else if (kind == 3) {
      for (int i = 0; i < (n + 1) / 2; ++i) query += "ACGT"[rng() % 4];
      query += reverseComplement(query).substr(static_cast<std::size_t>(n % 2));
    } else {
      std::size_t start = std::uniform_int_distribution<std::size_t>(
          0, text.joined.size() - static_cast<std::size_t>(n))(rng);
      const std::size_t boundary = text.joined.find('$', start / 2);
      if (kind == 2 && boundary != std::string::npos && boundary + 1 >= static_cast<std::size_t>(n))
        start = std::min(
            boundary + 1 - static_cast<std::size_t>(n) +
                std::uniform_int_distribution<std::size_t>(1, static_cast<std::size_t>(n) - 1)(rng),
            text.joined.size() - static_cast<std::size_t>(n));
      query = text.joined.substr(start, static_cast<std::size_t>(n));
      for (char& c : query)
        if (c == '$') c = "ACGT"[rng() % 4];
      for (int m = std::uniform_int_distribution<int>(0, k + 1)(rng); m > 0; --m)
        query[rng() % query.size()] = "ACGT"[rng() % 4];
    }
    queries.push_back(query);
    queries.push_back(reverseComplement(query));
  }
  return queries;
}

std::vector<int> sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(SiteSearch, FindsEveryWindowWithinTheBudgetOnceByEveryPlan) {
  std::mt19937 rng(20);
  int sites = 0, crossing = 0;
  for (int round = 0; round < 25; ++round) {
    const RandomText text = randomText(rng);
    auto container = std::make_shared<CTextContainer>();
    for (const std::string& record : text.records) container->addSequence(record, "r");
    const CDAWG graph{std::shared_ptr<const CTextContainer>(container)};
    for (int k = 0; k <= 4; ++k) {
      SiteSearch search(graph, k);
      for (const std::string& query : randomQueries(text, k, rng)) {
        const std::vector<int> expected = scan(text.joined, query, k, crossing);
        sites += static_cast<int>(expected.size());
        std::vector<int> found;
        search.find(query, found);
        ASSERT_EQ(sorted(found), expected) << query << " k=" << k << " in " << text.joined;
        for (const PiecePlan& plan : everyPlan(static_cast<int>(query.size()), k)) {
          found.clear();
          search.find(query, plan, found);
          ASSERT_EQ(sorted(found), expected)
              << query << " k=" << k << " in " << text.joined << " with " << plan.pieces.size()
              << " pieces, the first " << plan.pieces[0].length << " long with allowance "
              << plan.pieces[0].allowance;
        }
      }
    }
  }
  EXPECT_GT(sites, 10000);
  EXPECT_GT(crossing, 1000);  // windows a walk across a delimiter would have found
}

// The chosen plan holds every site, whatever the lengths and budgets: its
// pieces cover the query and its allowances add up to k + 1.
TEST(SiteSearch, PlansCoverTheQueryWithEnoughAllowance) {
  for (double text_length : {1e3, 4.6e6, 3e9})
    for (int n = 1; n <= 120; n += 7)
      for (int k = 0; k < n && k <= 14; ++k) {
        const PiecePlan plan = planPieces(n, k, text_length, 4);
        int covered = 0, allowances = 0;
        for (const PiecePlan::Piece& piece : plan.pieces) {
          ASSERT_EQ(piece.begin, covered);
          ASSERT_GT(piece.length, 0);
          covered += piece.length;
          allowances += piece.allowance + 1;
        }
        EXPECT_EQ(covered, n);
        EXPECT_EQ(plan.mismatches, k);
        EXPECT_EQ(allowances, k + 1) << "n=" << n << " k=" << k;
      }
}

}  // namespace
