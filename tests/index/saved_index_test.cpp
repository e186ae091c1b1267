// A saved index against the index built afresh: relief run on the reference's
// FASTA file and on its saved index writes the same files, byte for byte, in
// every form of a run, on real genomes; and a saved index that is damaged,
// cut short, of another version or saved with other options is refused in
// one line, with nothing written.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "test-files.h"

namespace {

using namespace test_files;

// Runs the relief program as a child process in scratch folders and judges it by exit status,
// messages and the files left behind. The tests on genomes and small files first save an index,
// then do the same work from the FASTA file and from the index, each in a folder of its own, and
// compare the two folders. The refusal tests start from a good index or a small FASTA file, alter
// bytes or arguments, and look for a given piece of the error message and for the absence of
// output.
const std::string kRelief = RELIEF_BIN;
const fs::path kRagout = RAGOUT_EXAMPLES;

std::string ragout(const char* path) { return (kRagout / path).string(); }

// These paths call ragout(), which reads kRagout, so they must stay below it: globals of one file
// are initialized from top to bottom.
const std::string kMg1655 = ragout("E.Coli/references/MG1655-K12.fasta.gz");
const std::string kDh1 = ragout("E.Coli/references/DH1.fasta.gz");
const std::string kCholerae = ragout("V.Cholerae/references/O395.fasta.gz");
const std::string kDraft = ragout("V.Cholerae/h1_contigs.fasta.gz");
const std::string kKlebsiella =
    (fs::path(KLEBSIELLA_GENOMES) / "Klebs_HS11286.fna.xz").string();

// Taking `a` by value lets a chain of + grow a copy and leaves the shared constants unchanged. A
// bare braced list cannot be an operand of +, which is why callers spell out
// std::vector<std::string>{...}.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A run of relief: its options, the reference, and what follows it (targets
// and outputs), in which "REFERENCE" stands for the reference's own file:
// its FASTA file in the run that builds, its saved index in the one that
// loads.
struct SavedCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // letters, digits and underscores.
  const char* name;
  std::vector<std::string> options;  // the index is saved with these too
  std::string reference;
  std::vector<std::string> rest;
};

// GoogleTest finds this through the namespace of SavedCase and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const SavedCase& c, std::ostream* out) { *out << c.name; }

// The output names are relative, so each run writes them into its own working folder. Both this
// list and kTracks must be defined above kCases, whose initializers copy them.
const std::vector<std::string> kAllFiles{"--repeats", "r.bed",   "--bedgraph", "b.bedgraph",
                                         "--bigwig",  "b.bw",    "--plot",     "p.svg",
                                         "--pairs",   "p.bedpe", "--dotplot",  "d.svg",
                                         "--summary", "s.tsv",   "--min-height", "100"};
const std::vector<std::string> kTracks{"--tracks",
                                       "repeats,bedgraph,plot,pairs,bigwig,dotplot,summary",
                                       "--min-height", "60"};

// The options stand apart from the rest because saving and both later runs need the same ones; a
// run whose options differ from those of the index is refused. A case without "REFERENCE" takes
// only its reference from the index, its targets still being FASTA files.
const SavedCase kCases[] = {
    {"MG1655AgainstItself", {}, kMg1655, kAllFiles + std::vector<std::string>{"REFERENCE", "out"}},
    {"DH1AgainstMG1655BothStrands",
     {"--both-strands"},
     kMg1655,
     kAllFiles + std::vector<std::string>{kDh1, "out"}},
    {"CholeraeChromosomesAgainstThemselvesBothStrands",
     {"--all-records", "--both-strands"},
     kCholerae,
     kAllFiles + std::vector<std::string>{"REFERENCE", "out.wig"}},
    {"ManyTargetsOnTwoThreads",
     {"--all-records"},
     kCholerae,
     kTracks + std::vector<std::string>{"--threads", "2", "--out-dir", "d", "REFERENCE", kDraft,
                                        kKlebsiella}},
    {"KlebsiellaPlasmidsAndAnN",
     {"--all-records", "--both-strands"},
     kKlebsiella,
     kTracks + std::vector<std::string>{"--out-dir", "d", "REFERENCE", kCholerae}},
    {"OneRecordOfSeveral",
     {"--ref-record", "gi|227014638|gb|CP001236.1|"},
     kCholerae,
     kAllFiles + std::vector<std::string>{"--target-record", "gi|227014638|gb|CP001236.1|",
                                          "REFERENCE", "out"}},
};

// Only an argument that equals "REFERENCE" as a whole is replaced. With "x.rix", {"REFERENCE",
// "out"} becomes {"x.rix", "out"}, and other targets such as kDh1 pass through as they are.
std::vector<std::string> withReference(const std::vector<std::string>& rest,
                                       const std::string& reference) {
  std::vector<std::string> out;
  for (const std::string& a : rest) out.push_back(a == "REFERENCE" ? reference : a);
  return out;
}

class SavedIndexTest : public testing::TestWithParam<SavedCase> {};

TEST_P(SavedIndexTest, WritesTheFilesOfARunThatBuilds) {
  const SavedCase& c = GetParam();
  ScratchDir dir;
  // The index is saved beside these two folders and not in either, so that filesUnder() finds only
  // what the runs wrote.
  fs::create_directory(dir / "built");
  fs::create_directory(dir / "loaded");
  // Named after the genome, as the files of a target that is the index are.
  std::string stem = fs::path(c.reference).filename().string();
  // Cutting at the first dot drops both extensions: "MG1655-K12.fasta.gz" gives "MG1655-K12", and
  // the index is then "MG1655-K12.rix".
  stem = stem.substr(0, stem.find('.'));
  const std::string saved = (dir / (stem + ".rix")).string();
  // c.rest is left out here: saving takes the reference alone, and an output option such as
  // --pairs would be refused.
  RunResult r = run(std::vector<std::string>{kRelief, "--save-index", saved} + c.options +
                        std::vector<std::string>{c.reference},
                    dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");

  // The kind of index is named so that this run builds a suffix array, the kind the other run
  // loads.
  r = run(std::vector<std::string>{kRelief, "--index", "suffix-array"} + c.options +
              std::vector<std::string>{c.reference} + withReference(c.rest, c.reference),
          dir / "built");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string built_err = r.err;
  // No --index here: the saved file simply takes the place of the reference, and withReference()
  // puts it in the place of the target too where the case asks for that.
  r = run(std::vector<std::string>{kRelief} + c.options + std::vector<std::string>{saved} +
              withReference(c.rest, saved),
          dir / "loaded");
  ASSERT_EQ(r.status, 0) << r.err;
  // Standard error must agree although the two runs were given different paths. Standard output is
  // not compared, since it tells whether the index was built or loaded.
  EXPECT_EQ(r.err, built_err);
  // Shows that the index was really loaded; equal files alone would not tell.
  EXPECT_NE(r.out.find("Suffix array loaded"), std::string::npos) << r.out;

  const auto built = filesUnder(dir / "built"), loaded = filesUnder(dir / "loaded");
  // Without a lower bound, two runs that wrote nothing would count as equal.
  ASSERT_GE(built.size(), 2u);
  ASSERT_EQ(loaded.size(), built.size());
  // With the sizes equal, finding each built name among the loaded files proves that the sets of
  // names are the same. count() comes first because at() throws on a name that is absent.
  for (const auto& [name, content] : built)
    EXPECT_TRUE(loaded.count(name) && loaded.at(name) == content) << name << " differs";
}

INSTANTIATE_TEST_SUITE_P(Genomes, SavedIndexTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SavedCase>& info) {
                           return info.param.name;
                         });

// What a small reference shows: a record without sequence, which the index
// leaves out, and a file without a header, whose record the outputs name
// after the file; the index has a name of its own, and the outputs name the
// FASTA file it was saved from.
TEST(SavedIndexSmall, RecordsWithoutSequenceOrHeaderAreNamedAsBuilt) {
  ScratchDir dir;
  // At 37 bases the repeat is longer than the --min-height of 20 used below, so its copies are
  // long enough to be reported.
  const std::string repeat = "acgtacgattacagcatcagcatcgactacgactacg";
  writeFile(dir / "records.fa", ">first one\n" + repeat + "ttt" + repeat + "\n>empty\n>last\n" +
                                    repeat + "nnnn" + repeat + "\n");
  writeFile(dir / "headless.fa", repeat + "gg" + repeat + "\n");
  const struct {
    std::vector<std::string> options;
    const char* reference;
    const char* output;
  } kRuns[] = {{{"--all-records"}, "records.fa", "out.wig"}, {{}, "headless.fa", "out"}};
  for (const auto& c : kRuns) {
    // The second round saves over the x.rix of the first.
    RunResult r = run(std::vector<std::string>{kRelief, "-q", "--save-index", "x.rix"} +
                          c.options + std::vector<std::string>{c.reference},
                      dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> outputs{"--min-height", "20",    "--pairs", "p.bedpe",
                                           "--repeats",    "r.bed", "--plot",  "p.svg"};
    // Each run gets a folder named after the first letter of its reference: "r" for records.fa,
    // "h" for headless.fa, "x" for x.rix. A further reference needs a first letter of its own.
    for (const std::string& reference : {std::string(c.reference), std::string("x.rix")}) {
      fs::create_directory(dir / reference.substr(0, 1));
      // The run works one folder down, hence the "../". The reference is its own target, so the
      // index has to supply the names on both sides.
      r = run(std::vector<std::string>{kRelief, "-q"} + c.options + outputs +
                  std::vector<std::string>{"../" + reference, "../" + reference, c.output},
              dir / reference.substr(0, 1));
      ASSERT_EQ(r.status, 0) << reference << ": " << r.err;
    }
    const auto built = filesUnder(dir / std::string(c.reference).substr(0, 1));
    EXPECT_EQ(filesUnder(dir / "x"), built) << c.reference;
    // create_directory() accepts a folder that exists, so files left in "x" by the first round
    // would be counted among those of the second.
    fs::remove_all(dir / "x");
    fs::remove_all(dir / std::string(c.reference).substr(0, 1));
  }
}

// A copy of `bytes` with the byte at `at` changed.
std::string flipped(std::string bytes, std::size_t at) {
  // XOR with a nonzero mask changes the byte whatever its value: 0x61 becomes 0x21. `at` must lie
  // inside the string.
  bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
  return bytes;
}

TEST(SavedIndexRefusal, DamagedShortOtherAndMismatchedAreRefusedInOneLine) {
  ScratchDir dir;
  const std::string repeat = "acgtacgattacagcatcagcatcgactacgactacgttgacagtcagt";
  writeFile(dir / "ref.fa", ">r\n" + repeat + "cc" + repeat + "\n");
  writeFile(dir / "other.fa", ">o\n" + repeat + "\n");
  RunResult r = run({kRelief, "-q", "--save-index", "ref.rix", "ref.fa"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  r = run({kRelief, "-q", "--save-index", "other.rix", "other.fa"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string index = slurp(dir / "ref.rix");
  // The cases below cut at 150 and change bytes 8, 12, 15 and 40, so the index must be longer than
  // that for them to mean anything.
  ASSERT_GT(index.size(), 200u);
  std::string other_order = index;
  std::swap(other_order[12], other_order[15]);
  std::string other_version = index;
  // The message is expected to read this byte back as version 7. It must name the version and not
  // call the file damaged, though a header byte has changed here as well.
  other_version[8] = 7;

  const struct {
    const char* name;
    std::string content;  // of bad.rix; empty for the saved index as it is
    std::vector<std::string> options;
    const char* target;
    // A piece of the message that standard error must contain.
    const char* says;
  } kCases[] = {
      {"cut inside the header", index.substr(0, 20), {}, "ref.fa", "is cut short"},
      {"cut after the header", index.substr(0, 150), {}, "ref.fa", "is cut short"},
      {"cut by a byte", index.substr(0, index.size() - 1), {}, "ref.fa", "is cut short"},
      {"longer", index + "x", {}, "ref.fa", "is damaged"},
      {"a header byte changed", flipped(index, 40), {}, "ref.fa", "is damaged"},
      {"an array's byte changed", flipped(index, index.size() - 3), {}, "ref.fa", "is damaged"},
      {"another version", other_version, {}, "ref.fa", "of format version 7"},
      {"another byte order", other_order, {}, "ref.fa", "another byte order"},
      {"both strands asked", "", {"--both-strands"}, "ref.fa", "was saved with none of"},
      {"every record asked", "", {"--all-records"}, "ref.fa", "this run has --all-records"},
      {"a record asked", "", {"--ref-record", "r"}, "ref.fa", "this run has --ref-record r"},
      {"the word graph asked", "", {"--index", "graph"}, "ref.fa", "leave out --index graph"},
      {"the records file asked", "", {"--records", "rec"}, "ref.fa", "give the reference's FASTA"},
      {"another index as the target", "", {}, "other.rix", "it is a saved index"},
  };
  for (const auto& c : kCases) {
    // An empty content selects the good index, so that only the options or the target can be the
    // cause of the refusal.
    const std::string reference = c.content.empty() ? "ref.rix" : "bad.rix";
    if (!c.content.empty()) writeFile(dir / "bad.rix", c.content);
    std::vector<std::string> argv{kRelief, "-q"};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    // --repeats asks for a second output, so the check below covers a file named by an option as
    // well as the main one.
    argv.insert(argv.end(), {"--repeats", "r.bed", reference, c.target, "out"});
    r = run(argv, dir.path());
    EXPECT_EQ(r.status, 1) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
    // Exactly one newline means one line of message, with no usage text or second error after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
    // The cases share one folder, so an output left by one of them would also fail those that
    // follow.
    EXPECT_FALSE(fs::exists(dir / "out") || fs::exists(dir / "r.bed")) << c.name;
  }
}

TEST(SavedIndexRefusal, SavingRefusesWhatWouldNotBeAnIndex) {
  ScratchDir dir;
  writeFile(dir / "ref.fa", ">r\nacgtacgtagctagcatcgactagc\n");
  writeFile(dir / "two.fa", ">a\nacgtacgt\n>b\nacgatcga\n");
  // This index is the input of the case that tries to save an index from an index.
  RunResult r = run({kRelief, "-q", "--save-index", "ref.rix", "ref.fa"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  // The last two cases expect status 1: there the reference itself does not suit, being an index
  // already or holding two records without --all-records. The others expect 2.
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* says;
  } kCases[] = {
      {{"--save-index", "i.rix.gz", "ref.fa"}, 2, "cannot be compressed"},
      {{"--save-index", "-", "ref.fa"}, 2, "needs a file"},
      {{"--save-index", "i.rix", "--pairs", "p", "ref.fa"}, 2, "leave out --pairs"},
      {{"--save-index", "i.rix", "--index", "graph", "ref.fa"}, 2, "leave out --index graph"},
      {{"--save-index", "two.fa", "ref.fa"}, 2, "not overwriting sequence data"},
      {{"--save-index", "ref.fa", "ref.fa"}, 2, "would overwrite the reference"},
      {{"--save-index", "i.rix", "ref.rix"}, 1, "is a saved index already"},
      {{"--save-index", "i.rix", "two.fa"}, 1, "add --all-records"},
  };
  for (const auto& c : kCases) {
    r = run(std::vector<std::string>{kRelief, "-q"} + c.arguments, dir.path());
    // arguments[1] is the file to save to, which serves as the label of the case.
    EXPECT_EQ(r.status, c.status) << c.arguments[1] << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "i.rix") || fs::exists(dir / "i.rix.gz")) << r.err;
  }
  // One case names two.fa as the file to save to, so its sequence must still be there unchanged.
  EXPECT_EQ(slurp(dir / "two.fa"), ">a\nacgtacgt\n>b\nacgatcga\n");
}

}  // namespace
