// The suffix array against the word graph: relief run with --index graph and
// with --index suffix-array writes the same files, byte for byte, and says
// the same but for the line that names the index built. Real genomes (E.
// coli MG1655 and DH1, V. cholerae's two chromosomes, a draft of 1407
// contigs, Klebsiella with its plasmids and an N) on one strand and both,
// in every form of a run, and random genomes full of what is hard.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "pair-texts.h"
#include "test-files.h"
#include "unknown-bases.h"

namespace {

using namespace test_files;

const std::string kRelief = RELIEF_BIN;
const fs::path kRagout = RAGOUT_EXAMPLES;
const fs::path kKlebsiella = fs::path(KLEBSIELLA_GENOMES) / "Klebs_HS11286.fna.xz";

// Standard output with the line that names the index left out.
std::string withoutIndexLine(std::string out) {
  for (const char* line : {"Dawg built.. \n", "Suffix array built..\n", "Word graph built\n",
                           "Suffix array built\n"}) {
    const std::size_t at = out.find(line);
    if (at != std::string::npos) out.erase(at, std::string(line).size());
  }
  return out;
}

// Whether the word graph's scan takes an n of the target for an unknown
// base, as the suffix array's does (see unknown-bases.h): until it does,
// the files made from the silhouette of a target with an n are not
// compared, only the pairs.
bool graphSeesUnknownBases(const fs::path& dir) {
  writeFile(dir / "probe.fa", std::string(">p\n") + unknown_bases::kRepeatBeforeNs + "\n");
  const RunResult r =
      run({kRelief, "-q", "--index", "graph", "probe.fa", "probe.fa", "probe.out"}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  return slurp(dir / "probe.out").rfind("1\n1\n1\n1\n20\n", 0) == 0;
}

// Runs relief with `arguments` once per index, each in a fresh folder of
// its own (inputs named by absolute path), and expects the same files there
// and the same messages. With `silhouette_alike` false only the files of
// pairs are compared.
void expectSameFiles(const fs::path& dir, const std::vector<std::string>& arguments,
                     bool silhouette_alike = true) {
  std::map<std::string, std::string> files[2];
  std::string out[2], err[2];
  const char* const kinds[] = {"graph", "suffix-array"};
  for (int k = 0; k < 2; ++k) {
    const fs::path folder = dir / kinds[k];
    fs::remove_all(folder);
    fs::create_directory(folder);
    std::vector<std::string> argv{kRelief, "--index", kinds[k]};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const RunResult r = run(argv, folder);
    ASSERT_EQ(r.status, 0) << kinds[k] << ": " << r.err;
    err[k] = r.err;
    files[k] = filesUnder(folder);
    out[k] = withoutIndexLine(r.out);
  }
  ASSERT_FALSE(files[0].empty());
  EXPECT_EQ(err[1], err[0]);
  if (silhouette_alike) {
    EXPECT_EQ(out[1], out[0]);
  }
  ASSERT_EQ(files[1].size(), files[0].size());
  for (const auto& [name, content] : files[0]) {
    const bool of_pairs =
        name.find("bedpe") != std::string::npos || name.find("dotplot") != std::string::npos;
    if (!silhouette_alike && !of_pairs) continue;
    EXPECT_TRUE(files[1][name] == content) << name << " differs between the indexes";
  }
}

const std::vector<std::string> kAllFiles{"--repeats", "r.bed",   "--bedgraph", "b.bedgraph",
                                         "--bigwig",  "b.bw",    "--plot",     "p.svg",
                                         "--pairs",   "p.bedpe", "--dotplot",  "d.svg"};
const std::string kTracks = "repeats,bedgraph,plot,pairs,bigwig,dotplot";

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string ragout(const char* path) { return (kRagout / path).string(); }

struct GenomeCase {
  const char* name;
  std::vector<std::string> arguments;
};

void PrintTo(const GenomeCase& c, std::ostream* out) { *out << c.name; }

const std::string kMg1655 = ragout("E.Coli/references/MG1655-K12.fasta.gz");
const std::string kDh1 = ragout("E.Coli/references/DH1.fasta.gz");
const std::string kCholerae = ragout("V.Cholerae/references/O395.fasta.gz");
const std::string kDraft = ragout("V.Cholerae/h1_contigs.fasta.gz");

const GenomeCase kGenomes[] = {
    {"MG1655AgainstItself", {"--min-height", "50", kMg1655, kMg1655, "out"}},
    {"MG1655AgainstItselfBothStrands",
     {"--both-strands", "--min-height", "100", kMg1655, kMg1655, "out"}},
    {"DH1AgainstMG1655", {"--min-height", "100", kMg1655, kDh1, "out"}},
    {"DH1AgainstMG1655BothStrands",
     {"--both-strands", "--min-height", "100", kMg1655, kDh1, "out"}},
    {"CholeraeChromosomesAgainstThemselvesBothStrands",
     {"--all-records", "--both-strands", "--min-height", "100", kCholerae, kCholerae, "out.wig"}},
    {"DraftContigsAgainstCholerae",
     {"--all-records", "--both-strands", "--min-height", "60", kCholerae, kDraft, "out.wig"}},
};

class GenomeCaseTest : public testing::TestWithParam<GenomeCase> {};

TEST_P(GenomeCaseTest, BothIndexesWriteTheSameFiles) {
  ScratchDir dir;
  expectSameFiles(dir.path(), kAllFiles + GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(Genomes, GenomeCaseTest, testing::ValuesIn(kGenomes),
                         [](const testing::TestParamInfo<GenomeCase>& info) {
                           return info.param.name;
                         });

// Many targets into one folder, their records scanned by several threads:
// the reference itself, a draft of 1407 contigs, two relatives (one with
// IUPAC letters and two Ns).
TEST(BothIndexes, ManyTargetsOnSeveralThreads) {
  ScratchDir dir;
  expectSameFiles(dir.path(),
                  {"--out-dir", "d", "--tracks", kTracks, "--threads", "4", "--all-records",
                   "--both-strands", "--min-height", "80", kCholerae, kCholerae, kDraft,
                   ragout("V.Cholerae/references/H1.fasta.gz"),
                   ragout("V.Cholerae/references/O1_biovar.fasta.gz")},
                  graphSeesUnknownBases(dir.path()));
}

// Seven records, plasmids among them, and an N in the chromosome.
void expectSameFilesOfKlebsiella(const std::vector<std::string>& options) {
  ScratchDir dir;
  ASSERT_TRUE(fs::exists(kKlebsiella)) << kKlebsiella << " (package kleborate-examples)";
  ASSERT_EQ(run({"sh", "-c", "xzcat \"$0\" > k.fa", kKlebsiella.string()}, dir.path()).status, 0);
  const std::string k = (dir / "k.fa").string();
  expectSameFiles(
      dir.path(),
      kAllFiles + options +
          std::vector<std::string>{"--all-records", "--min-height", "100", k, k, "out.wig"},
      graphSeesUnknownBases(dir.path()));
}

TEST(BothIndexes, KlebsiellaWithPlasmids) { expectSameFilesOfKlebsiella({}); }

TEST(BothIndexes, KlebsiellaWithPlasmidsBothStrands) {
  expectSameFilesOfKlebsiella({"--both-strands"});
}

// Random genomes of several records against themselves and against their
// relatives: tandem runs, copies on either strand, runs of n, IUPAC
// letters, records of one letter and empty ones, through every form.
TEST(BothIndexes, RandomGenomesInEveryForm) {
  ScratchDir dir;
  std::mt19937 random(43);
  const bool alike_with_n = graphSeesUnknownBases(dir.path());
  const auto fasta = [](const std::vector<std::string>& records) {
    std::string text;
    for (std::size_t k = 0; k < records.size(); ++k)
      text += ">r" + std::to_string(k) + "\n" + records[k] + "\n";
    return text;
  };
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<std::string> reference = pair_texts::randomRecords(random, 4, 400);
    // The record a run of one pair takes (the smallest header, r0) holds
    // sequence: a reference record without is an error there.
    if (reference[0].empty()) reference[0] = pair_texts::randomGenome(random, 50);
    reference.push_back(std::string(1, "acgtn"[random() % 5]));
    reference.push_back("");
    for (std::string& r : reference)
      if (random() % 4 == 0)
        r += std::string(1 + random() % 30, 'n') + pair_texts::randomGenome(random, 40);
    std::vector<std::string> target =
        round % 2 ? reference : pair_texts::randomRecords(random, 3, 300);
    if (round % 2 == 0)
      for (std::string& r : target)
        if (!reference[0].empty() && random() % 2)
          r += reference[0].substr(random() % reference[0].size());
    // While the graph's scan runs on across an n, most rounds have other
    // IUPAC letters in their place, so that their silhouettes are compared.
    if (!alike_with_n && round % 3 != 2)
      for (std::vector<std::string>* records : {&reference, &target})
        for (std::string& r : *records)
          for (char& c : r)
            if (c == 'n') c = "rykm"[random() % 4];
    writeFile(dir / "ref.fa", fasta(reference));
    writeFile(dir / "tgt.fa", fasta(target));
    const std::string ref = (dir / "ref.fa").string();
    const std::string tgt = round % 2 ? ref : (dir / "tgt.fa").string();
    bool has_n = false;
    for (const std::string& r : target) has_n = has_n || r.find('n') != std::string::npos;
    const bool alike = alike_with_n || !has_n;
    std::vector<std::string> options{"--min-height", std::to_string(20 + random() % 10)};
    if (round % 3 == 0) options.push_back("--both-strands");
    switch (round % 4) {
      case 0:
        expectSameFiles(dir.path(), kAllFiles + options + std::vector<std::string>{ref, tgt, "out"},
                        alike);
        break;
      case 1:
      case 2:
        expectSameFiles(
            dir.path(),
            kAllFiles + options + std::vector<std::string>{"--all-records", ref, tgt, "out.wig"},
            alike);
        break;
      default:
        // The reference as itself, and as another file.
        expectSameFiles(dir.path(),
                        options + std::vector<std::string>{"--all-records", "--threads", "3",
                                                           "--out-dir", "d", "--tracks", kTracks,
                                                           ref, ref, (dir / "tgt.fa").string()},
                        alike);
    }
    if (HasFailure()) return;
  }
}

}  // namespace
