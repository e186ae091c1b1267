// relief's pairs on real genomes against the standard tools of the field,
// Debian's genometools and mummer: the repeat pairs of an H. pylori genome
// on both strands (gt repfind), and the maximal matches of another H.
// pylori genome, which holds an n, against it (mummer -maxmatch, bases
// only). The sets must be equal.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "test-files.h"

namespace {

using namespace test_files;

const std::string kRelief = RELIEF_BIN;
const fs::path kPylori = "/usr/share/doc/ragout/examples/H.Pylori/references";
constexpr int kLeast = 50;

// start1, start2, length, inverted; 0-based, forward-strand starts.
using Copies = std::tuple<long, long, long, bool>;

std::set<Copies> readBedpe(const fs::path& file, bool unordered) {
  std::set<Copies> out;
  std::istringstream lines(slurp(file));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream f(line);
    std::string chrom1, chrom2, name, strand1, strand2;
    long start1, end1, start2, end2, score;
    f >> chrom1 >> start1 >> end1 >> chrom2 >> start2 >> end2 >> name >> score >> strand1 >>
        strand2;
    EXPECT_EQ(end1 - start1, score);
    EXPECT_EQ(end2 - start2, score);
    if (unordered && start2 < start1) std::swap(start1, start2);
    out.insert({start1, start2, score, strand2 == "-"});
  }
  return out;
}

// gt repfind: s.len s.seqnum s.start strand q.len q.seqnum q.start, the
// strand F or P, both starts on the forward strand.
std::set<Copies> readRepfind(const std::string& text) {
  std::set<Copies> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    long length, seq1, start1, length2, seq2, start2;
    std::string strand;
    f >> length >> seq1 >> start1 >> strand >> length2 >> seq2 >> start2;
    out.insert({std::min(start1, start2), std::max(start1, start2), length, strand == "P"});
  }
  return out;
}

// mummer -maxmatch -b -c: after a header naming the query, lines of the
// reference start, query start and length, 1-based; after the header that
// ends in "Reverse", the query position is where the reverse complement
// match ends on the query's forward strand.
std::set<Copies> readMummer(const std::string& text) {
  std::set<Copies> out;
  std::istringstream lines(text);
  bool reverse = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    if (line[0] == '>') {
      reverse = line.size() >= 7 && line.compare(line.size() - 7, 7, "Reverse") == 0;
      continue;
    }
    std::istringstream f(line);
    long reference, query, length;
    f >> reference >> query >> length;
    out.insert({reverse ? query - length : query - 1, reference - 1, length, reverse});
  }
  return out;
}

TEST(PairsOnGenomes, RepeatPairsOfBothStrandsEqualRepfinds) {
  ASSERT_EQ(std::system("command -v gt >/dev/null 2>&1"), 0)
      << "gt is missing (package genometools)";
  ScratchDir dir;
  ASSERT_EQ(
      run({"sh", "-c", "zcat \"$0\" >g27.fa", (kPylori / "G27.fasta.gz").string()}, dir.path())
          .status,
      0);
  const RunResult relief =
      run({kRelief, "-q", "--both-strands", "--min-height", std::to_string(kLeast), "--pairs",
           "p.bedpe", "g27.fa", "g27.fa", "out"},
          dir.path());
  ASSERT_EQ(relief.status, 0) << relief.err;
  ASSERT_EQ(run({"gt", "suffixerator", "-db", "g27.fa", "-indexname", "g27", "-dna", "-suf", "-tis",
                 "-lcp", "-ssp"},
                dir.path())
                .status,
            0);
  const RunResult repfind =
      run({"gt", "repfind", "-ii", "g27", "-f", "-p", "-l", std::to_string(kLeast)}, dir.path());
  ASSERT_EQ(repfind.status, 0) << repfind.err;
  const std::set<Copies> ours = readBedpe(dir / "p.bedpe", true), theirs = readRepfind(repfind.out);
  EXPECT_GT(theirs.size(), 100u);
  EXPECT_EQ(ours, theirs);
}

TEST(PairsOnGenomes, MatchesOfTwoGenomesEqualMummers) {
  ASSERT_EQ(std::system("command -v mummer >/dev/null 2>&1"), 0)
      << "mummer is missing (package mummer)";
  ScratchDir dir;
  ASSERT_EQ(run({"sh", "-c", "zcat \"$0\" >g27.fa && zcat \"$1\" >sjm.fa",
                 (kPylori / "G27.fasta.gz").string(), (kPylori / "SJM180.fasta.gz").string()},
                dir.path())
                .status,
            0);
  const RunResult relief =
      run({kRelief, "-q", "--both-strands", "--min-height", std::to_string(kLeast), "--pairs",
           "p.bedpe", "g27.fa", "sjm.fa", "out"},
          dir.path());
  ASSERT_EQ(relief.status, 0) << relief.err;
  const RunResult mummer = run(
      {"mummer", "-maxmatch", "-b", "-c", "-n", "-l", std::to_string(kLeast), "g27.fa", "sjm.fa"},
      dir.path());
  ASSERT_EQ(mummer.status, 0) << mummer.err;
  const std::set<Copies> ours = readBedpe(dir / "p.bedpe", false), theirs = readMummer(mummer.out);
  EXPECT_GT(theirs.size(), 1000u);
  EXPECT_EQ(ours, theirs);
}

// Every record on both sides: the draft's 183 contigs against a file of the
// two H. pylori references, by record name (mummer -F names the reference's).
using NamedCopies = std::tuple<std::string, long, std::string, long, long, bool>;

TEST(PairsOnGenomes, MatchesOfEveryRecordEqualMummers) {
  ASSERT_EQ(std::system("command -v mummer >/dev/null 2>&1"), 0)
      << "mummer is missing (package mummer)";
  ScratchDir dir;
  ASSERT_EQ(run({"sh", "-c", "zcat \"$0\" \"$1\" >ref.fa && zcat \"$2\" >draft.fa",
                 (kPylori / "G27.fasta.gz").string(), (kPylori / "SJM180.fasta.gz").string(),
                 (kPylori.parent_path() / "SJM180_contigs.fasta.gz").string()},
                dir.path())
                .status,
            0);
  const RunResult relief =
      run({kRelief, "-q", "--all-records", "--both-strands", "--min-height", std::to_string(kLeast),
           "--pairs", "p.bedpe", "ref.fa", "draft.fa", "out"},
          dir.path());
  ASSERT_EQ(relief.status, 0) << relief.err;
  const RunResult mummer = run({"mummer", "-maxmatch", "-b", "-c", "-n", "-F", "-l",
                                std::to_string(kLeast), "ref.fa", "draft.fa"},
                               dir.path());
  ASSERT_EQ(mummer.status, 0) << mummer.err;

  std::set<NamedCopies> ours, theirs;
  std::istringstream bedpe(slurp(dir / "p.bedpe"));
  for (std::string line; std::getline(bedpe, line);) {
    std::istringstream f(line);
    std::string chrom1, chrom2, name, strand1, strand2;
    long start1, end1, start2, end2, score;
    f >> chrom1 >> start1 >> end1 >> chrom2 >> start2 >> end2 >> name >> score >> strand1 >>
        strand2;
    ours.insert({chrom1, start1, chrom2, start2, score, strand2 == "-"});
  }
  std::istringstream lines(mummer.out);
  std::string query;
  bool reverse = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    if (line[0] == '>') {
      std::istringstream f(line.substr(1));
      std::string word;
      f >> query >> word;
      reverse = word == "Reverse";
      continue;
    }
    std::istringstream f(line);
    std::string reference;
    long reference_start, query_at, length;
    f >> reference >> reference_start >> query_at >> length;
    theirs.insert({query, reverse ? query_at - length : query_at - 1, reference,
                   reference_start - 1, length, reverse});
  }
  EXPECT_GT(theirs.size(), 5000u);
  EXPECT_EQ(ours, theirs);
}

}  // namespace
