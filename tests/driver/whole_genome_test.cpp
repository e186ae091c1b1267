// Whole genomes and collections against independent computations: every
// record of a run with --all-records against the array automaton run on one
// record joined from them, and every file of an --out-dir run against a run
// of that one pair.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "fasta-records.h"
#include "test-files.h"

namespace {

using namespace test_files;

const std::string kRelief = RELIEF_BIN;
const std::string kArrayAutomaton = ARRAY_AUTOMATON_BIN;
const std::string kReadWig = READ_WIG_PY;
const fs::path kRagout = RAGOUT_EXAMPLES;

// The other strand, from its own table of IUPAC complements.
std::string otherStrand(const std::string& s) {
  const std::string from = "acgtrykmswbdhvn", to = "tgcayrmkswvhdbn";
  std::string out(s.rbegin(), s.rend());
  for (char& c : out)
    if (from.find(c) != std::string::npos) c = to[from.find(c)];
  return out;
}

// The sequences one after another with `glue` between: a character that no
// target holds, so that no word of a target runs across a join.
std::string joined(const std::vector<std::string>& sequences, char glue) {
  std::string out;
  for (std::size_t k = 0; k < sequences.size(); ++k)
    out += (k ? std::string(1, glue) : "") + sequences[k];
  return out;
}

// The records end to end, a source of words for the targets.
std::string concatenated(const std::vector<TestRecord>& records) {
  std::string out;
  for (const TestRecord& r : records) out += r.sequence;
  return out;
}

// The reference of a run of every record as one record: the records joined
// by 'x', and with both strands then their reverse complements in turn.
std::string joinedReference(const std::vector<TestRecord>& records, bool both_strands) {
  std::vector<std::string> parts;
  for (const TestRecord& r : records) parts.push_back(r.sequence);
  if (both_strands)
    for (const TestRecord& r : records) parts.push_back(otherStrand(r.sequence));
  return joined(parts, 'x');
}

// The array automaton's silhouette of one target sequence against one
// reference sequence.
std::string oracle(const fs::path& dir, const std::string& reference, const std::string& target) {
  writeFile(dir / "oracle-ref.fa", ">r\n" + reference + "\n");
  writeFile(dir / "oracle-tgt.fa", ">t\n" + target + "\n");
  const RunResult r = run({kArrayAutomaton, "oracle-ref.fa", "oracle-tgt.fa", "oracle.out"}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  return slurp(dir / "oracle.out");
}

// A WIG file in the form tests/driver/data/read_wig.py prints it.
std::string wigForm(const std::vector<std::pair<std::string, std::string>>& sections) {
  std::string out;
  for (const auto& [name, values] : sections)
    if (!values.empty()) out += "chrom=" + name + "\n" + values;
  return out;
}

std::string readWig(const fs::path& dir, const std::string& wig) {
  const RunResult r = run({"/usr/bin/python3", kReadWig, wig}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

std::string fasta(const std::vector<TestRecord>& records, std::mt19937& rng) {
  std::string out;
  for (const TestRecord& r : records) {
    out += ">" + r.name + (rng() % 3 == 0 ? " some description" : "") + "\n";
    const std::size_t width = 1 + rng() % 20;
    for (std::size_t k = 0; k < r.sequence.size(); k += width)
      out += r.sequence.substr(k, width) + "\n";
  }
  return out;
}

// ------------------------------------------------- random multi-record cases

std::string randomWord(std::mt19937& rng, const std::string& alphabet, std::size_t length) {
  std::string w(length, ' ');
  for (char& c : w) c = alphabet[rng() % alphabet.size()];
  return w;
}

// Records that share words with each other (pieces of `pool`), some empty,
// some with runs of n, and half of them ending in `tail`: a word repeated
// only at record ends tells whether the end of a record is followed by
// anything.
std::vector<TestRecord> randomRecords(std::mt19937& rng, const char* prefix,
                                      const std::string& pool, const std::string& tail = "") {
  std::vector<TestRecord> records(1 + rng() % 4);
  for (std::size_t k = 0; k < records.size(); ++k) {
    records[k].name = prefix + std::to_string(k);
    std::string& s = records[k].sequence;
    if (rng() % 6 == 0) continue;
    const std::size_t length = rng() % 40;
    while (s.size() < length) {
      if (!pool.empty() && rng() % 3) {
        const std::size_t from = rng() % pool.size();
        s += pool.substr(from, 1 + rng() % 12);
      } else {
        s += randomWord(rng, rng() % 5 ? "acgt" : "acgtn", 1 + rng() % 5);
      }
    }
    if (rng() % 2) s += tail;
  }
  return records;
}

class AllRecords : public ::testing::TestWithParam<bool> {};

TEST_P(AllRecords, EachTargetRecordIsItsScanAgainstTheRecordsJoined) {
  const bool both_strands = GetParam();
  ScratchDir dir;
  std::mt19937 rng(both_strands ? 31 : 32);
  for (int round = 0; round < 40 && !HasFailure(); ++round) {
    const std::string tail = randomWord(rng, "acgt", 3 + rng() % 4);
    const std::vector<TestRecord> reference =
        randomRecords(rng, "r", randomWord(rng, "acgt", 30), tail);
    const std::vector<TestRecord> target = randomRecords(
        rng, "t", concatenated(reference) + otherStrand(concatenated(reference)), tail);
    writeFile(dir / "ref.fa", fasta(reference, rng));
    writeFile(dir / "tgt.fa", fasta(target, rng));
    std::vector<std::string> argv{kRelief, "-q", "--all-records", "ref.fa", "tgt.fa", "out.wig"};
    if (both_strands) argv.push_back("--both-strands");
    const RunResult r = run(argv, dir.path());
    if (concatenated(reference).empty()) {
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, "relief: the reference ref.fa holds no sequence\n");
      continue;
    }
    ASSERT_EQ(r.status, 0) << r.err;

    std::vector<std::pair<std::string, std::string>> expected;
    const std::string whole = joinedReference(reference, both_strands);
    for (const TestRecord& t : target)
      expected.push_back({t.name, oracle(dir.path(), whole, t.sequence)});
    std::string actual;  // the WIG in the plain form
    for (const std::string& line : [&] {
           std::vector<std::string> lines;
           const std::string wig = slurp(dir / "out.wig");
           for (std::size_t at = 0, end; at < wig.size(); at = end + 1)
             lines.push_back(wig.substr(at, (end = wig.find('\n', at)) - at));
           return lines;
         }()) {
      const std::string head = "fixedStep chrom=", tail = " start=1 step=1";
      if (line.compare(0, head.size(), head) == 0 && line.size() > head.size() + tail.size() &&
          line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
        actual +=
            "chrom=" + line.substr(head.size(), line.size() - head.size() - tail.size()) + "\n";
      else
        actual += line + "\n";
    }
    EXPECT_EQ(actual, wigForm(expected)) << "round " << round << "\nreference:\n"
                                         << slurp(dir / "ref.fa") << "target:\n"
                                         << slurp(dir / "tgt.fa");
  }
}

INSTANTIATE_TEST_SUITE_P(Strands, AllRecords, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BothStrands" : "OneStrand"; });

// ------------------------------------------------------------ real genomes

// Every record of `target_file` scanned against every record of
// `reference_file`, read back from the WIG as a genome browser would, against
// the array automaton on the reference joined into one record. The target is
// joined too, by 'z': a character that occurs nowhere in the reference ends a
// match and follows nothing, as the end of a record does, so one oracle run
// gives every record at once.
void compareOnGenomes(const fs::path& dir, const fs::path& reference_file,
                      const fs::path& target_file, bool both_strands) {
  ASSERT_TRUE(fs::exists(reference_file)) << reference_file << " (package ragout-examples)";
  const std::vector<TestRecord> reference = readTestRecords(reference_file);
  const std::vector<TestRecord> target = readTestRecords(target_file);
  std::vector<std::string> argv{
      kRelief, "-q", "--all-records", reference_file.string(), target_file.string(), "out.wig"};
  if (both_strands) argv.push_back("--both-strands");
  const RunResult r = run(argv, dir);
  ASSERT_EQ(r.status, 0) << r.err;

  std::vector<std::string> pieces;
  for (const TestRecord& t : target) pieces.push_back(t.sequence);
  const std::string all =
      oracle(dir, joinedReference(reference, both_strands), joined(pieces, 'z'));
  std::vector<std::pair<std::string, std::string>> expected;
  std::size_t at = 0;
  for (const TestRecord& t : target) {
    std::string values;
    for (std::size_t k = 0; k < t.sequence.size(); ++k) {
      const std::size_t end = all.find('\n', at);
      values += all.substr(at, end + 1 - at);
      at = end + 1;
    }
    at = all.find('\n', at) + 1;  // the 'z' between records
    expected.push_back({t.name, values});
  }
  const std::string actual = readWig(dir, "out.wig");
  const std::string want = wigForm(expected);
  if (actual != want) {
    std::size_t line = 1, k = 0;
    while (k < actual.size() && k < want.size() && actual[k] == want[k])
      line += actual[k++] == '\n';
    ADD_FAILURE() << "the WIG differs from the oracle's silhouette from line " << line << ": "
                  << actual.substr(k - std::min<std::size_t>(k, 40), 80) << " vs "
                  << want.substr(k - std::min<std::size_t>(k, 40), 80);
  }
  EXPECT_GT(target.size(), 1u);
}

TEST(AllRecordsOnGenomes, VibrioCholeraeH1TwoChromosomesAgainstThemselves) {
  ScratchDir dir;
  const fs::path h1 = kRagout / "V.Cholerae/references/H1.fasta.gz";
  compareOnGenomes(dir.path(), h1, h1, false);
}

// An assembly with gaps: 2,102 n in runs, one of them beside a repeat.
TEST(AllRecordsOnGenomes, VibrioCholeraeO1InabaWithGapsAgainstItself) {
  ScratchDir dir;
  const fs::path inaba = kRagout / "V.Cholerae/references/O1_Inaba.fasta.gz";
  compareOnGenomes(dir.path(), inaba, inaba, false);
}

TEST(AllRecordsOnGenomes, DraftOf183ContigsAgainstBothStrandsOfItself) {
  ScratchDir dir;
  const fs::path draft = kRagout / "H.Pylori/SJM180_contigs.fasta.gz";
  compareOnGenomes(dir.path(), draft, draft, true);
}

// ------------------------------------------------------ one graph, many targets

// Every file of an --out-dir run is the file that a run of that one pair
// writes, for each target: the reference file itself, a compressed one, one
// in another folder. Without --all-records each file is of one record.
class OutDir : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(OutDir, EveryFileIsTheOneOfASingleRun) {
  ScratchDir dir;
  std::mt19937 rng(41);
  const std::vector<std::string> options = GetParam();
  const auto records = [&](const char* prefix, const std::string& pool, bool one) {
    std::vector<TestRecord> out;
    do out = randomRecords(rng, prefix, pool);
    while (one ? out.front().sequence.empty() : concatenated(out).empty());
    if (one) out.resize(1);
    return out;
  };
  const bool all = std::find(options.begin(), options.end(), "--all-records") != options.end();
  const std::vector<TestRecord> reference = records("chr", randomWord(rng, "acgt", 40), !all);
  const std::string pool = concatenated(reference);
  writeFile(dir / "ref.fa", fasta(reference, rng));
  writeFile(dir / "a.fasta", fasta(records("a", pool, !all), rng));
  writeFile(dir / "b.fa.gz", fasta(records("b", pool, !all), rng), true);
  fs::create_directory(dir / "sub");
  writeFile(dir / "sub" / "c.fna", fasta(records("c", pool, !all), rng));

  std::vector<std::string> argv{
      kRelief,  "--out-dir", "out/new", "--tracks", "plot,repeats,bedgraph,summary",
      "ref.fa", "ref.fa",    "a.fasta", "b.fa.gz",  "sub/c.fna"};
  argv.insert(argv.begin() + 1, options.begin(), options.end());
  const RunResult r = run(argv, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  for (const auto& [target, stem] :
       {std::pair{"ref.fa", "ref"}, {"a.fasta", "a"}, {"b.fa.gz", "b"}, {"sub/c.fna", "c"}}) {
    SCOPED_TRACE(target);
    std::vector<std::string> single{kRelief,  "-q",     "--repeats", "one.bed",   "--bedgraph",
                                    "one.bg", "--plot", "one.svg",   "--summary", "one.tsv",
                                    "ref.fa", target,   "one.out"};
    single.insert(single.begin() + 1, options.begin(), options.end());
    const RunResult s = run(single, dir.path());
    ASSERT_EQ(s.status, 0) << s.err;
    const std::string base = "out/new/" + std::string(stem);
    EXPECT_EQ(slurp(dir / (base + ".silhouette")), slurp(dir / "one.out"));
    EXPECT_EQ(slurp(dir / (base + ".repeats.bed")), slurp(dir / "one.bed"));
    EXPECT_EQ(slurp(dir / (base + ".bedgraph")), slurp(dir / "one.bg"));
    EXPECT_EQ(slurp(dir / (base + ".svg")), slurp(dir / "one.svg"));
    EXPECT_EQ(slurp(dir / (base + ".summary.tsv")), slurp(dir / "one.tsv"));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out/new"), fs::directory_iterator()), 20);
}

// Records made of long shared words, on either strand, so that pairs of 20
// bases and more abound: one graph gives every target the pairs a run of
// that one pair finds, whichever thread finds them, against itself and
// against another genome.
TEST(OutDirPairs, EveryPairsFileIsTheOneOfASingleRun) {
  ScratchDir dir;
  std::mt19937 rng(43);
  std::vector<std::string> words;
  for (int k = 0; k < 4; ++k) words.push_back(randomWord(rng, "acgt", 25 + rng() % 30));
  const auto genome = [&](const char* prefix, int records) {
    std::vector<TestRecord> out(static_cast<std::size_t>(records));
    for (int k = 0; k < records; ++k) {
      out[std::size_t(k)].name = prefix + std::to_string(k);
      for (int piece = 0; piece < 8; ++piece) {
        const std::string& word = words[rng() % words.size()];
        out[std::size_t(k)].sequence +=
            randomWord(rng, "acgt", rng() % 30) + (rng() % 2 ? word : otherStrand(word));
      }
    }
    return out;
  };
  writeFile(dir / "ref.fa", fasta(genome("r", 3), rng));
  writeFile(dir / "other.fa", fasta(genome("o", 2), rng));
  const std::vector<std::string> options{"--all-records", "--both-strands", "--min-height=20"};

  std::vector<std::string> argv{kRelief,     "-q",     "--threads", "2",
                                "--out-dir", "out",    "--tracks",  "pairs,bigwig,dotplot",
                                "ref.fa",    "ref.fa", "other.fa"};
  argv.insert(argv.begin() + 1, options.begin(), options.end());
  const RunResult r = run(argv, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  for (const auto& [target, stem] : {std::pair{"ref.fa", "ref"}, {"other.fa", "other"}}) {
    SCOPED_TRACE(target);
    std::vector<std::string> single{kRelief,    "-q",     "--pairs",   "one.bedpe",
                                    "--bigwig", "one.bw", "--dotplot", "one.svg",
                                    "ref.fa",   target,   "one.out"};
    single.insert(single.begin() + 1, options.begin(), options.end());
    const RunResult s = run(single, dir.path());
    ASSERT_EQ(s.status, 0) << s.err;
    const std::string base = "out/" + std::string(stem);
    const std::string pairs = slurp(dir / (base + ".pairs.bedpe"));
    EXPECT_GT(std::count(pairs.begin(), pairs.end(), '\n'), 10);
    EXPECT_EQ(pairs, slurp(dir / "one.bedpe"));
    EXPECT_EQ(slurp(dir / (base + ".bw")), slurp(dir / "one.bw"));
    EXPECT_EQ(slurp(dir / (base + ".dotplot.svg")), slurp(dir / "one.svg"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Options, OutDir,
    ::testing::Values(std::vector<std::string>{},
                      std::vector<std::string>{"--all-records", "--min-height=3"},
                      std::vector<std::string>{"--all-records", "--both-strands", "--merge-gap=2",
                                               "--min-height=2"},
                      std::vector<std::string>{"--ref-record=chr0", "--both-strands"}),
    [](const auto& info) { return "Options" + std::to_string(info.index); });

}  // namespace
