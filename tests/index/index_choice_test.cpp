// Which index a run takes: the word graph unless it would not fit in
// memory, then the suffix array, said so; a refusal with the estimate when
// the graph is asked for or needed. The rule with memory figures given, then
// relief under an address-space limit (ulimit -v) on MG1655.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "relief/index/index-choice.h"
#include "test-files.h"

namespace {

using namespace test_files;

const std::string kRelief = RELIEF_BIN;
const std::string kMg1655 = std::string(RAGOUT_EXAMPLES) + "/E.Coli/references/MG1655-K12.fasta.gz";

// The graph of 10 million characters, of a, c, g and t: about 1.3 GB.
const std::uint64_t kPeak = graphPeakBytes(10000000, 0);

TEST(IndexChoice, GraphTakesMoreForEachFurtherLetter) {
  EXPECT_EQ(graphPeakBytes(10000000, 0), 1320000000u);
  EXPECT_EQ(graphPeakBytes(10000000, 2), 1480000000u);  // n and an IUPAC code
}

struct Choice {
  const char* name;
  std::optional<IndexKind> asked;
  bool needs_graph;
  std::uint64_t available;
  IndexKind kind;  // when not refused
  std::string note;
  std::string refusal;
};

const std::string kEstimate =
    "the word graph of ref.fa would take about 1.3 GB, more than the 1.0 GB of memory available";

const Choice kChoices[] = {
    {"GraphWhenItFits", std::nullopt, false, 2000000000, IndexKind::graph, "", ""},
    {"SuffixArrayWhenTheGraphDoesNotFit", std::nullopt, false, 1000000000, IndexKind::suffix_array,
     "relief: " + kEstimate + "; using the suffix array (--index suffix-array)\n", ""},
    {"SuffixArrayAskedFor", IndexKind::suffix_array, false, 2000000000, IndexKind::suffix_array, "",
     ""},
    {"GraphAskedForFits", IndexKind::graph, false, 2000000000, IndexKind::graph, "", ""},
    {"GraphAskedForIsRefusedWhenItDoesNotFit", IndexKind::graph, false, 1000000000,
     IndexKind::graph, "", kEstimate + "; --index suffix-array needs a seventh of that"},
    {"RecordsNeedTheGraph", std::nullopt, true, 1000000000, IndexKind::graph, "",
     kEstimate + "; --records needs it (--index graph)"},
};

class ChoiceTest : public testing::TestWithParam<Choice> {};

TEST_P(ChoiceTest, TakesTheIndexOrRefuses) {
  const Choice& c = GetParam();
  std::ostringstream notes;
  if (!c.refusal.empty()) {
    try {
      chooseIndex(c.asked, c.needs_graph, kPeak, c.available, "ref.fa", notes);
      FAIL() << "not refused";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.refusal);
    }
  } else {
    EXPECT_EQ(chooseIndex(c.asked, c.needs_graph, kPeak, c.available, "ref.fa", notes), c.kind);
  }
  EXPECT_EQ(notes.str(), c.note);
}

INSTANTIATE_TEST_SUITE_P(Rule, ChoiceTest, testing::ValuesIn(kChoices),
                         [](const testing::TestParamInfo<Choice>& info) {
                           return info.param.name;
                         });

// The sanitizers reserve more address space than a limit that stops the
// word graph leaves, and relief could not start under it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// relief with its address space limited to 300 MB, a limit in which the
// word graph of MG1655 (about 0.6 GB) cannot be built.
RunResult limited(const fs::path& dir, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{"sh", "-c", "ulimit -v 300000 && exec \"$0\" \"$@\"", kRelief};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run(argv, dir);
}

TEST(IndexChoice, GenomeTooLargeForTheGraphTakesTheSuffixArray) {
  if (kSanitized) GTEST_SKIP() << "no address-space limit under a sanitizer";
  ScratchDir dir;
  const RunResult r = limited(dir.path(), {kMg1655, kMg1655, "out"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.rfind("relief: the word graph of " + kMg1655 + " would take about 0.6 GB", 0), 0u)
      << r.err;
  EXPECT_NE(r.err.find("; using the suffix array (--index suffix-array)\n"), std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("\nSuffix array built..\n"), std::string::npos) << r.out;
  const RunResult unlimited =
      run({kRelief, "-q", "--index", "suffix-array", kMg1655, kMg1655, "asked"}, dir.path());
  ASSERT_EQ(unlimited.status, 0) << unlimited.err;
  EXPECT_TRUE(slurp(dir / "out") == slurp(dir / "asked"));
}

TEST(IndexChoice, GraphAskedForIsRefusedBeforeItIsBuilt) {
  if (kSanitized) GTEST_SKIP() << "no address-space limit under a sanitizer";
  ScratchDir dir;
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"--index", "graph"}, {"--records", "rec"}}) {
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {kMg1655, kMg1655, "out"});
    const RunResult r = limited(dir.path(), arguments);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("relief: the word graph of " + kMg1655 + " would take about 0.6 GB", 0),
              0u)
        << r.err;
    EXPECT_NE(r.err.find(options[0] == "--index" ? "--index suffix-array needs a seventh of that\n"
                                                 : "--records needs it (--index graph)\n"),
              std::string::npos)
        << r.err;
    // Nothing written, nothing half-written.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 0);
  }
}

}  // namespace
