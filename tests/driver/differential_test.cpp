// Differential tests: `relief` against the plain array automaton.
//
// The array automaton is first pinned to hand-checked silhouettes, and both
// programs to the silhouette and records counted from their definition on
// small cases; then both programs are run on the same files (random small
// cases, then two E. coli genomes, also with gaps of 'n') and must write
// byte-identical output.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "brute-force-silhouette.h"
#include "fasta-sequence.h"
#include "test-files.h"

namespace {

using namespace test_files;

// The paths of both programs and of the genomes are macros set by the build. RELIEF_BIN alone may
// be undefined; kRelief is then empty, which REQUIRE_RELIEF takes as the sign to skip.
const std::string kArrayAutomaton = ARRAY_AUTOMATON_BIN;
#ifdef RELIEF_BIN
const std::string kRelief = RELIEF_BIN;
#else
const std::string kRelief;
#endif
const fs::path kEcoli = ECOLI_REFERENCES;

// A macro and not a function because GTEST_SKIP returns from the function it stands in: it must
// leave the test body itself, before anything runs kRelief. The do/while makes it one statement.
#define REQUIRE_RELIEF()                                  \
  do {                                                    \
    if (kRelief.empty()) {                                \
      GTEST_SKIP() << "relief is not part of this build"; \
    }                                                     \
  } while (false)

// ---------------------------------------------------------------- helpers

// Printable rendering of file contents for failure messages.
std::string show(const std::string& s) {
  std::string out = "\"";
  // Read as unsigned so that a byte from 0x80 up lands in the hex branch and prints as two digits;
  // a negative char would be sign-extended by the conversion to int.
  for (unsigned char c : s) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '"' || c == '\\')
      out += std::string("\\") + char(c);
    else if (c >= 0x20 && c < 0x7f)
      out += char(c);
    else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out + "\"";
}

// A silhouette file on one line: "4 4 1 " (each newline shown as a space).
std::string flat(const std::string& silhouette) {
  std::string shown = show(silhouette), out;
  for (size_t k = 0; k < shown.size(); ++k) {
    // show() has already turned each newline into a backslash and an n, so the search is for those
    // two characters, and the extra ++k steps over the n. The file "4\n1\n" becomes "4 1 ", still
    // in show()'s quotes.
    if (shown.compare(k, 2, "\\n") == 0) {
      out += ' ';
      ++k;
    } else {
      out += shown[k];
    }
  }
  return out;
}

struct Result {
  int status;          // exit code, or 128 + signal
  std::string output;  // contents of OUTPUT
  std::string errors;  // stderr
};

// Runs PROGRAM REFERENCE TARGET OUTPUT; stdout is dropped, stderr goes to
// ERRORS (by default next to OUTPUT).
Result run(const std::string& program, const fs::path& reference, const fs::path& target,
           const fs::path& output, fs::path err = {}) {
  if (err.empty()) err = output.string() + ".err";
  // Callers reuse the same output path from case to case. Without this removal a run that writes
  // nothing would be judged by the output of the run before it.
  fs::remove(output);
  const std::string command = shellQuote(program) + " " + shellQuote(reference) + " " +
                              shellQuote(target) + " " + shellQuote(output) + " >/dev/null 2>" +
                              shellQuote(err);
  const int raw = std::system(command.c_str());
  Result r;
  // The shell reports a program killed by a signal as exit code 128 + signal, while a shell that
  // replaced itself with the program dies of the signal itself; both ways give the same number
  // here. -1 stands for a failed std::system or a status that is neither.
  r.status = raw == -1          ? -1
             : WIFEXITED(raw)   ? WEXITSTATUS(raw)
             : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw)
                                : -1;
  r.output = slurp(output);
  r.errors = slurp(err);
  return r;
}

// The records both programs write of the same inputs: relief with
// --records, the array automaton with its fourth argument.
std::pair<std::string, std::string> records(const fs::path& reference, const fs::path& target,
                                            const fs::path& dir) {
  const std::string ref = shellQuote(reference), tgt = shellQuote(target);
  // The option and its file come before the three paths. This run also leaves its silhouette in
  // relief.out, which the brute force test reads back afterwards, so that name is shared between
  // the two.
  const std::string relief = shellQuote(kRelief) + " --records " + shellQuote(dir / "relief.rec") +
                             " " + ref + " " + tgt + " " + shellQuote(dir / "relief.out");
  const std::string oracle = shellQuote(kArrayAutomaton) + " " + ref + " " + tgt + " " +
                             shellQuote(dir / "oracle.out") + " " + shellQuote(dir / "oracle.rec");
  const std::string quiet = " >/dev/null 2>&1";
  // Both refuse a target whose name no records line can carry.
  const auto outcome = [&](const std::string& command, const fs::path& file) {
    // A failed run yields a marker instead of the file, so two refusals compare equal, while a
    // refusal on one side only shows up as a difference.
    return std::system((command + quiet).c_str()) == 0 ? slurp(file) : std::string("<failed>");
  };
  return {outcome(relief, dir / "relief.rec"), outcome(oracle, dir / "oracle.rec")};
}

// Where two silhouette files first part, as "line K: A vs B".
std::string first_difference(const std::string& a, const std::string& b) {
  std::istringstream sa(a), sb(b);
  std::string la, lb;
  for (size_t line = 1;; ++line) {
    // Both streams are read in every round, before either result is tested, so they stay on the
    // same line number. If one text is a prefix of the other, the shorter side is shown as <end>.
    const bool ha = bool(std::getline(sa, la)), hb = bool(std::getline(sb, lb));
    // Reached when the texts agree line by line, as "4\n4\n" and "4\n4" do: getline hides a
    // missing last newline, although the bytes differ.
    if (!ha && !hb) return "no line differs (line endings?)";
    if (!ha || !hb || la != lb)
      return "line " + std::to_string(line) + ": " + (ha ? la : std::string("<end>")) + " vs " +
             (hb ? lb : std::string("<end>"));
  }
}

// Gives the text of a silhouette file, one value per line with a newline after the last too:
// lines({4, 1}) is "4\n1\n".
std::string lines(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += std::to_string(v) + "\n";
  return s;
}

// The same format for a constant silhouette; note the order of the arguments, as repeat_line(3, 4)
// is four lines of 3.
std::string repeat_line(int value, int count) {
  std::string s;
  for (int k = 0; k < count; ++k) s += std::to_string(value) + "\n";
  return s;
}

// Fixture of the suites below, which are aliases of it or derive from it. GoogleTest builds a
// fresh fixture for each test, and so for each family of the parameterized suite, but all cases
// inside one test share its directory.
class Scratch : public ::testing::Test {
 protected:
  // Must stay declared before dir_, which is initialized from it: members are initialized in the
  // order of their declaration.
  ScratchDir scratch;
  const fs::path& dir_ = scratch.path();
};

// ------------------------------------------- the array automaton by hand

struct Example {
  const char* name;
  std::string reference;
  std::string target;
  std::string expected;
  bool gzip_reference = false;
  bool gzip_target = false;
  bool same_path = false;  // the target argument is the reference file
};

using ArrayAutomaton = Scratch;

TEST_F(ArrayAutomaton, WorkedExamples) {
  // The longest word that occurs twice here is acgt, so the text against itself is 4 at all eight
  // positions. In the target acgtt the last t extends no repeated word, hence 4 4 4 4 1. In the
  // homopolymer aaaa, aaa occurs twice, overlapping, hence 3.
  const std::string acgt2 = ">r\nacgtacgt\n";
  // The trailing flags are gzip_reference, gzip_target and same_path, in that order, and are false
  // where a row stops early. A row with same_path leaves its target text empty, as it is never
  // written. Headers compare as text: >chr10 comes before >chr2, so aaaa is the reference of
  // smallest_header_wins.
  const std::vector<Example> examples = {
      {"self", acgt2, ">t\nacgtacgt\n", repeat_line(4, 8)},
      {"self_same_path", acgt2, "", repeat_line(4, 8), false, false, true},
      {"mismatch_at_end", acgt2, ">t\nacgtt\n", lines({4, 4, 4, 4, 1})},
      {"homopolymer", "aaaa", "aaaa", repeat_line(3, 4)},
      // acg counts before the gap: nothing continues it; tac starts afresh.
      {"n_run_ends_match", acgt2, ">t\nacgnntac\n", lines({3, 3, 3, 1, 1, 1, 2, 2})},
      {"n_in_reference_continues_nothing", ">r\nacgnacgn\n", ">t\nacgnacgn\n",
       lines({3, 3, 3, 1, 3, 3, 3, 1})},
      {"upper_case_target", acgt2, ">t\nACGTT\n", lines({4, 4, 4, 4, 1})},
      {"upper_case_n_run", acgt2, ">t\nACGNNTAC\n", lines({3, 3, 3, 1, 1, 1, 2, 2})},
      {"upper_case_reference", ">r\nACGTacgt\n", ">t\nacgtt\n", lines({4, 4, 4, 4, 1})},
      {"character_absent_from_reference", acgt2, ">t\nacxgt\n", lines({2, 2, 1, 2, 2})},
      {"smallest_header_wins", ">chr2\nacgt\n>chr10\naaaa\n", "aaaa", repeat_line(3, 4)},
      {"repeated_header_replaces", ">a\naaaa\n>b\nc\n>a\nacgtacgt\n", "acgtt",
       lines({4, 4, 4, 4, 1})},
      {"lines_before_first_header", "acgt\n>x\nacgt\n", ">t\nacgtt\n", lines({4, 4, 4, 4, 1})},
      {"carriage_returns_of_line_ends_are_dropped", "acgt\r\nacgt\r\n", "", repeat_line(4, 8),
       false, false, true},
      {"carriage_return_inside_a_line_stays", acgt2, ">t\r\nac\rgt\r", lines({2, 2, 1, 2, 2})},
      {"comment_lines_are_dropped", ";c\n>r\nacgt\n;x\nacgt\n", "", repeat_line(4, 8), false, false,
       true},
      {"dollar_in_reference_is_ordinary", "ca$ca$", "ca", lines({1, 1})},
      {"empty_target", acgt2, ">t\n", ""},
      {"empty_target_file", acgt2, "", ""},
      {"empty_reference", "", ">t\nacg\n", lines({1, 1, 1})},
      {"gzip_both", acgt2, ">t\nacgnntac\n", lines({3, 3, 3, 1, 1, 1, 2, 2}), true, true},
      {"gzip_same_path", "aaaa\n", "", repeat_line(3, 4), true, false, true},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.name);
    const fs::path ref = dir_ / "ref.fa", tgt = dir_ / "tgt.fa";
    writeFile(ref, e.reference, e.gzip_reference);
    // With same_path, tgt.fa may still hold the text of an earlier row; that does no harm because
    // the run below is then given the reference path twice.
    if (!e.same_path) writeFile(tgt, e.target, e.gzip_target);
    const Result r = run(kArrayAutomaton, ref, e.same_path ? ref : tgt, dir_ / "out");
    // EXPECT and not ASSERT, so that one wrong row does not hide the rows after it.
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.output, e.expected);
  }
}

TEST_F(ArrayAutomaton, FailsWithOneLineOnBadPaths) {
  const fs::path ref = dir_ / "ref.fa";
  writeFile(ref, ">r\nacgt\n", false);
  struct Bad {
    const char* name;
    fs::path reference, target, output;
  };
  // Each row spoils one path and keeps the others usable, so that the failure can be put down to
  // that path.
  const std::vector<Bad> cases = {
      {"missing_reference", dir_ / "absent.fa", ref, dir_ / "out"},
      {"missing_target", ref, dir_ / "absent.fa", dir_ / "out"},
      {"directory_as_input", dir_, ref, dir_ / "out"},
      {"unwritable_output", ref, ref, dir_ / "no" / "such" / "dir" / "out"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    // The error file is named explicitly because the default lies next to the output. In the last
    // row that directory does not exist, so the shell could not open the redirection and the
    // program would not even start.
    const Result r = run(kArrayAutomaton, c.reference, c.target, c.output, dir_ / "err");
    EXPECT_EQ(r.status, 1);
    // Needed for the next check: on empty text find gives npos and size() - 1 wraps around to the
    // same value, so silence would pass as one line.
    ASSERT_FALSE(r.errors.empty());
    // The first newline is also the last character, which means exactly one line, and a terminated
    // one.
    EXPECT_EQ(r.errors.find('\n'), r.errors.size() - 1) << r.errors;
  }
}

// ------------------------------------------------ random small cases

struct Case {
  // These are the texts of the files before any compression. With same_path set, target is ignored
  // and the reference file is passed twice.
  std::string reference, target;
  bool gzip_reference = false, gzip_target = false, same_path = false;
};

using Rng = std::mt19937;

// Both bounds are included, so callers that pick an index pass size - 1 and must rule out an empty
// string first. The engine's sequence is fixed by the standard but the distribution's is not:
// another standard library may draw other cases from the same seed.
int uniform(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
bool coin(Rng& rng, int percent) { return uniform(rng, 1, 100) <= percent; }

// The length may be 0 when lo is 0. The alphabet must not be empty, or the range of the index
// would be 0 to -1.
std::string word(Rng& rng, const std::string& alphabet, int lo, int hi) {
  std::string w(size_t(uniform(rng, lo, hi)), ' ');
  for (char& c : w) c = alphabet[size_t(uniform(rng, 0, int(alphabet.size()) - 1))];
  return w;
}

// A target sharing long stretches with `ref`: pieces of it, some mutated,
// glued with random filler, up to 60 characters.
std::string related(Rng& rng, const std::string& ref, const std::string& alphabet) {
  std::string t;
  // Drawn before the loop, so that the length of the target does not depend on its pieces; 0 gives
  // an empty target.
  const size_t limit = size_t(uniform(rng, 0, 60));
  while (t.size() < limit) {
    if (!ref.empty() && coin(rng, 70)) {
      // substr stops at the end of ref, so a piece that starts near the end is shorter than the
      // length drawn for it.
      const size_t from = size_t(uniform(rng, 0, int(ref.size()) - 1));
      t += ref.substr(from, size_t(uniform(rng, 1, 25)));
    } else {
      t += word(rng, alphabet, 1, 4);
    }
    // At most one character is replaced per round, anywhere in the text so far, so a long copied
    // stretch can be broken well after it was added.
    if (!t.empty() && coin(rng, 20))
      t[size_t(uniform(rng, 0, int(t.size()) - 1))] =
          alphabet[size_t(uniform(rng, 0, int(alphabet.size()) - 1))];
  }
  // The last piece may overshoot: 55 characters and a piece of 25 make 80, which a limit of 60
  // cuts back to 60.
  t.resize(limit);
  return t;
}

// The 30% of unrelated targets cover short chance matches, which copied pieces would rarely leave
// on their own.
std::string target_for(Rng& rng, const std::string& ref, const std::string& alphabet) {
  return coin(rng, 70) ? related(rng, ref, alphabet) : word(rng, alphabet, 0, 60);
}

std::string with_n_runs(Rng& rng, std::string s) {
  const int runs = uniform(rng, 1, 4);
  for (int k = 0; k < runs; ++k) {
    // The upper bound is the size itself, not size - 1: a run may also go at the very end, and an
    // empty string can take one. Later runs may fall inside earlier ones and lengthen them.
    const size_t at = size_t(uniform(rng, 0, int(s.size())));
    s.insert(at, word(rng, coin(rng, 50) ? "n" : "nN", 1, 6));
  }
  return s;
}

// Changes lower case to upper only. Capitals that are already there stay, and no coin is drawn for
// them.
std::string flip_case(Rng& rng, std::string s, int percent) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z' && coin(rng, percent)) c = char(c - 'a' + 'A');
  return s;
}

// One record, wrapped at a random width.
std::string fasta(Rng& rng, const std::string& seq, const char* header = ">s") {
  std::string out = std::string(header) + "\n";
  // At least 1, since the loop below advances by this width and would never end with 0.
  const size_t width = size_t(uniform(rng, 1, 25));
  for (size_t k = 0; k < seq.size(); k += width) out += seq.substr(k, width) + "\n";
  // Files without a final newline must read the same. For an empty sequence it is the header's
  // newline that goes.
  if (!out.empty() && coin(rng, 20)) out.pop_back();
  return out;
}

// Several records with repeated and differently ordered headers, lines
// before the first header, empty lines and optionally CRLF endings.
std::string messy_fasta(Rng& rng, const std::string& alphabet) {
  // The list is chosen for the rules on headers: >chr2 stands in it twice and so repeats more
  // often, >chr10 sorts before >chr2, >chr1 x begins like >chr1, and one header is bare.
  static const std::vector<std::string> headers = {">chr1", ">chr2",   ">chr10", ">a",
                                                   ">",     ">chr1 x", ">B",     ">chr2"};
  const std::string eol = coin(rng, 25) ? "\r\n" : "\n";
  std::string out;
  // Appends between lo and hi lines, about 15% of them empty.
  auto sequence_lines = [&](int lo, int hi) {
    const int count = uniform(rng, lo, hi);
    for (int k = 0; k < count; ++k)
      out += (coin(rng, 15) ? std::string() : word(rng, alphabet, 1, 15)) + eol;
  };
  if (coin(rng, 40)) sequence_lines(1, 2);
  // With no records and no lines before the first header the file is empty, which is a case of its
  // own.
  const int records = uniform(rng, 0, 4);
  for (int k = 0; k < records; ++k) {
    out += headers[size_t(uniform(rng, 0, int(headers.size()) - 1))] + eol;
    sequence_lines(0, 3);
  }
  // With CRLF endings this removes the newline alone, so the file ends in a lone carriage return.
  if (!out.empty() && coin(rng, 20)) out.pop_back();
  return out;
}

// One kind of random input. make is a plain function pointer, so the lambdas in the table cannot
// capture anything and draw all their chance from the rng passed in.
struct Family {
  const char* name;
  // Each family seeds its own generator, so changing the count or the recipe of one leaves the
  // cases of the others as they were.
  unsigned seed;
  int count;
  Case (*make)(Rng&);
};

Case plain_case(Rng& rng, const std::string& alphabet) {
  const std::string ref = word(rng, alphabet, 0, 60);
  // Initializers in braces are evaluated from left to right, so the draws for the reference come
  // before those for the target. As arguments of an ordinary call their order would be
  // unspecified.
  return {fasta(rng, ref), fasta(rng, target_for(rng, ref, alphabet), ">t")};
}

const std::vector<Family> kFamilies = {
    {"acgt", 11, 40, [](Rng& rng) { return plain_case(rng, "acgt"); }},
    {"binary", 12, 40, [](Rng& rng) { return plain_case(rng, "ab"); }},
    {"periodic", 13, 40,
     [](Rng& rng) {
       const std::string unit = word(rng, "acgt", 1, 6);
       std::string ref;
       const size_t length = size_t(uniform(rng, 0, 60));
       while (ref.size() < length) ref += unit;
       // Cuts the last unit short where needed, so the length need not be a multiple of the
       // period.
       ref.resize(length);
       // One g may break the period, so that repeats end in the middle of the text; where a g
       // stood already nothing changes.
       if (!ref.empty() && coin(rng, 50)) ref[size_t(uniform(rng, 0, int(ref.size()) - 1))] = 'g';
       return Case{fasta(rng, ref), fasta(rng, related(rng, ref, "acgt"))};
     }},
    {"n_runs", 14, 40,
     [](Rng& rng) {
       // In about a third of the cases the reference can hold n as well, so that gaps in the
       // target meet n on the other side.
       const std::string ref = word(rng, coin(rng, 30) ? "acgtn" : "acgt", 0, 60);
       std::string tgt = with_n_runs(rng, target_for(rng, ref, "acgt"));
       return Case{fasta(rng, flip_case(rng, ref, 20)), fasta(rng, flip_case(rng, tgt, 30))};
     }},
    {"mixed_case", 15, 40,
     [](Rng& rng) {
       const std::string ref = word(rng, "acgtACGT", 0, 60);
       return Case{fasta(rng, ref),
                   fasta(rng, flip_case(rng, target_for(rng, ref, "acgtACGT"), 50))};
     }},
    {"absent_characters", 16, 40,
     [](Rng& rng) {
       // x is sometimes present in the reference, while z, # and the like never are. The target's
       // alphabet has no '>' or ';', which at the start of a line would turn sequence into a
       // header or a comment. A '$' that gets into the target makes refusal() expect a refusal.
       const std::string ref = word(rng, coin(rng, 30) ? "acgx" : "acg", 0, 60);
       return Case{fasta(rng, ref), fasta(rng, target_for(rng, ref, "acgtxz$#-. 0"))};
     }},
    {"dollar_in_reference", 17, 30,
     [](Rng& rng) {
       // Words over "ac" each closed by '$', so that the end of a target
       // piece is often followed by '$' in the reference.
       const std::vector<std::string> pool = {word(rng, "ac", 1, 4), word(rng, "ac", 1, 4),
                                              word(rng, "ac$", 1, 4)};
       std::string ref;
       const size_t length = size_t(uniform(rng, 0, 60));
       while (ref.size() < length) ref += pool[size_t(uniform(rng, 0, 2))] + "$";
       std::string tgt = related(rng, ref, "ac$");
       // Cuts the target just before its last '$': ac$ca$c becomes ac$ca, which ends where the
       // reference may go on with '$'.
       const size_t cut = tgt.rfind('$');
       if (cut != std::string::npos && coin(rng, 60)) tgt.resize(cut);
       if (coin(rng, 40)) tgt = with_n_runs(rng, tgt);
       // By refusal(), relief must turn down every case of this family: a reference with any piece
       // holds '$', and one without pieces has no base.
       return Case{fasta(rng, ref), fasta(rng, tgt)};
     }},
    {"multi_record", 18, 50,
     [](Rng& rng) {
       return Case{messy_fasta(rng, coin(rng, 50) ? "acgt" : "acgtnACGTN"),
                   messy_fasta(rng, "acgtnN")};
     }},
    {"gzip", 19, 30,
     [](Rng& rng) {
       Case c = plain_case(rng, "acgtn");
       if (coin(rng, 40)) c.reference = messy_fasta(rng, "acgt");
       c.gzip_reference = coin(rng, 70);
       // At least one of the two files is compressed; both are in about half of the cases with a
       // compressed reference.
       c.gzip_target = !c.gzip_reference || coin(rng, 50);
       return c;
     }},
    {"same_path", 20, 30,
     [](Rng& rng) {
       Case c;
       c.reference =
           coin(rng, 50) ? messy_fasta(rng, "acgtnN") : fasta(rng, word(rng, "acgtn", 0, 60));
       c.gzip_reference = coin(rng, 30);
       c.same_path = true;
       return c;
     }},
};

// GoogleTest finds this by the namespace of its argument, so it has to stay beside Family. Without
// it the parameter would be printed as raw bytes.
void PrintTo(const Family& family, std::ostream* os) { *os << family.name; }

class RandomDifferential : public Scratch, public ::testing::WithParamInterface<Family> {};

// Whether a sequence line of a FASTA text (neither a header nor a ';'
// comment) holds '$', which relief refuses.
bool holds_delimiter(const std::string& fasta) {
  // Works on the uncompressed text and looks at the lines of every record, not just the one that
  // gets used. A '$' in a header does not count.
  std::istringstream in(fasta);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '>' && line[0] != ';' && line.find('$') != std::string::npos)
      return true;
  return false;
}

// The refusal relief owes a case, in the order it reads: the reference's
// '$', a reference record without a base (the array automaton's
// silhouette of it against itself is empty), the target's '$'; empty for
// none.
std::string refusal(const Case& c, const fs::path& ref, const fs::path& dir) {
  if (holds_delimiter(c.reference)) return "holds '$' at position ";
  // Needs the reference file on disk already. Asking the array automaton spares this test its own
  // copy of the rules that pick the record and drop comments.
  if (run(kArrayAutomaton, ref, ref, dir / "self").output.empty()) return "holds no sequence\n";
  if (!c.same_path && holds_delimiter(c.target)) return "holds '$' at position ";
  return "";
}

TEST_P(RandomDifferential, MatchesArrayAutomaton) {
  REQUIRE_RELIEF();
  const Family& family = GetParam();
  Rng rng(family.seed);
  int failures = 0;
  // Stops after three failures, as each one prints both inputs and both outputs in full.
  for (int k = 0; k < family.count && failures < 3; ++k) {
    const Case c = family.make(rng);
    const fs::path ref = dir_ / "ref.fa", tgt = dir_ / "tgt.fa";
    writeFile(ref, c.reference, c.gzip_reference);
    if (!c.same_path) writeFile(tgt, c.target, c.gzip_target);
    const fs::path target = c.same_path ? ref : tgt;
    const std::string refused = refusal(c, ref, dir_);
    const Result expected = run(kArrayAutomaton, ref, target, dir_ / "expected");
    const Result actual = run(kRelief, ref, target, dir_ / "actual");
    // Without an expected refusal both programs must exit with 0 and write the same bytes. With
    // one, only relief is judged: exit code 1 and the expected words on stderr, whatever the array
    // automaton did.
    bool same = refused.empty()
                    ? expected.status == 0 && actual.status == 0 && expected.output == actual.output
                    : actual.status == 1 && actual.errors.find(refused) != std::string::npos;
    // Records cost two more runs, so they are compared for cases 0, 4, 8 and so on, and only where
    // the silhouettes agree and no refusal is due.
    if (same && refused.empty() && k % 4 == 0) {
      const auto [relief_records, oracle_records] = records(ref, target, dir_);
      EXPECT_EQ(relief_records, oracle_records) << family.name << " case " << k << " records";
      // Lets a difference in records count towards the three failures and print the inputs below
      // as well.
      same = relief_records == oracle_records;
    }
    if (!same) {
      ++failures;
      ADD_FAILURE() << family.name << " case " << k
                    << (c.same_path ? " (target = reference path)" : "") << "\n  reference"
                    << (c.gzip_reference ? " (gzip)" : "") << ": " << show(c.reference)
                    << "\n  target" << (c.gzip_target ? " (gzip)" : "") << ": "
                    << (c.same_path ? "-" : show(c.target)) << "\n  array_automaton exit "
                    << expected.status << ": " << flat(expected.output) << " " << expected.errors
                    << "\n  relief exit " << actual.status << ": " << flat(actual.output) << " "
                    << actual.errors;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Families, RandomDifferential, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and no
                           // name twice, so the names of the families must keep to that.
                           return std::string(info.param.name);
                         });

// ------------------------------------------- the definition, by brute force

// "4 4 1" for failure messages.
std::string spaced(const std::vector<int>& values) {
  std::string out;
  for (int v : values) out += std::to_string(v) + " ";
  return out;
}

std::string lowercase(std::string s) {
  // The cast matters: tolower is undefined for negative values other than EOF, which a plain char
  // from 0x80 up can be.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string differing(const std::string& actual, const std::string& expected) {
  // Equality is tested first because first_difference, given equal texts, would blame the line
  // endings.
  return actual == expected ? "as defined" : first_difference(actual, expected);
}

// A records file as the brute force gives it: every line named `name`.
std::string records_text(const std::vector<brute_force::Record>& records, const std::string& name) {
  std::string out;
  for (const brute_force::Record& r : records)
    out += name + "\t" + std::to_string(r.start) + "\t" + std::to_string(r.end) + "\t" +
           std::to_string(r.height) + "\t" + std::to_string(r.frequency) + "\n";
  return out;
}

// Targets with unknown bases next to words that the reference repeats, and
// references that hold 'n' too, often right after such words.
Case gapped_case(Rng& rng) {
  std::string ref = word(rng, "acgt", 0, 40);
  if (!ref.empty() && coin(rng, 60)) {
    // Copies of one word, each followed by the same filler, often n.
    const size_t from = size_t(uniform(rng, 0, int(ref.size()) - 1));
    // The copy is clipped at the end of ref, so it may be shorter than the length drawn.
    const std::string copy = ref.substr(from, size_t(uniform(rng, 2, 12)));
    const std::string filler = coin(rng, 60) ? word(rng, "n", 1, 3) : word(rng, "acgt", 1, 2);
    // The original stays in place, so each copied word occurs at least twice. With copy acg and
    // filler nn, each round adds acgnn and up to four random bases.
    for (int k = uniform(rng, 1, 3); k > 0; --k) ref += copy + filler + word(rng, "acgt", 0, 4);
  }
  std::string tgt = target_for(rng, ref, coin(rng, 30) ? "acgtn" : "acgt");
  if (coin(rng, 70)) tgt = with_n_runs(rng, tgt);
  return {fasta(rng, flip_case(rng, ref, 10)), fasta(rng, flip_case(rng, tgt, 20), ">t")};
}

using BruteForce = Scratch;

// Silhouette and records of relief and of the array automaton, against the
// count from the definition; most cases hold 'n' in the target.
TEST_F(BruteForce, SilhouetteAndRecordsFollowTheDefinition) {
  REQUIRE_RELIEF();
  Rng rng(31);
  int failures = 0;
  for (int k = 0; k < 300 && failures < 3; ++k) {
    const Case c = gapped_case(rng);
    const fs::path ref = dir_ / "ref.fa", tgt = dir_ / "tgt.fa";
    writeFile(ref, c.reference);
    writeFile(tgt, c.target);
    const std::string reference = lowercase(readFastaSequence(ref.string()));
    const std::string target = lowercase(readFastaSequence(tgt.string()));
    // The definition is not consulted here: relief refuses such a reference, so there is no
    // silhouette to compare.
    if (reference.empty()) {  // no reference bases: relief refuses the run
      const Result refused = run(kRelief, ref, tgt, dir_ / "relief.out");
      EXPECT_EQ(refused.status, 1) << "case " << k;
      EXPECT_NE(refused.errors.find("holds no sequence"), std::string::npos) << refused.errors;
      continue;
    }
    const brute_force::Scan expected = brute_force::scan(reference, target);
    std::string silhouette;
    for (int v : expected.silhouette) silhouette += std::to_string(v) + "\n";
    // The name is t because gapped_case writes the target under the header >t.
    const std::string wanted_records = records_text(expected.records, "t");

    const Result oracle = run(kArrayAutomaton, ref, tgt, dir_ / "oracle.out");
    const auto [relief_records, oracle_records] = records(ref, tgt, dir_);
    // Must come after records(), whose run of relief writes this file; read earlier, it would be
    // the output of the case before.
    const std::string relief_silhouette = slurp(dir_ / "relief.out");
    // Each program is held against the definition and not against the other, so an error that both
    // share would still show.
    const bool same = oracle.output == silhouette && relief_silhouette == silhouette &&
                      oracle_records == wanted_records && relief_records == wanted_records;
    if (!same) {
      ++failures;
      ADD_FAILURE() << "case " << k << "\n  reference " << reference << "\n  target    " << target
                    << "\n  definition      " << spaced(expected.silhouette)
                    << "\n  relief          " << flat(relief_silhouette) << "\n  array_automaton "
                    << flat(oracle.output)
                    << "\n  records of relief: " << differing(relief_records, wanted_records)
                    << "\n  records of array_automaton: "
                    << differing(oracle_records, wanted_records);
    }
  }
}

// ------------------------------------------------------ both strands

// The other strand, from its own table of IUPAC complements.
std::string other_strand(const std::string& s) {
  const std::string from = "acgtrykmswbdhvnACGTRYKMSWBDHVN";
  const std::string to = "tgcayrmkswvhdbnTGCAYRMKSWVHDBN";
  // Reversed first, then complemented letter by letter: acgg turns into ggca and then ccgt.
  // Characters outside the table stay as they are, and applying the function twice gives the
  // original back.
  std::string out(s.rbegin(), s.rend());
  for (char& c : out)
    if (from.find(c) != std::string::npos) c = to[from.find(c)];
  return out;
}

// relief --both-strands REFERENCE TARGET; its silhouette, or "<failed>".
std::string both_strands(const fs::path& reference, const fs::path& target, const fs::path& dir) {
  const fs::path out = dir / "both.out";
  const std::string command = shellQuote(kRelief) + " --both-strands " + shellQuote(reference) +
                              " " + shellQuote(target) + " " + shellQuote(out) + " >/dev/null 2>&1";
  // The marker can never equal a silhouette, so a failed run shows up as a difference in the
  // caller's comparison.
  return std::system(command.c_str()) == 0 ? slurp(out) : "<failed>";
}

// Both strands of REFERENCE are the plain reference "REFERENCE$OTHER", as the
// array automaton sees it, and so are both strands of OTHER.
void check_both_strands(const fs::path& dir, const std::string& reference, const fs::path& target,
                        bool from_either_strand = true) {
  const fs::path forward = dir / "forward.fa", backward = dir / "backward.fa",
                 joined = dir / "joined.fa";
  writeFile(forward, ">r\n" + reference + "\n");
  writeFile(backward, ">r\n" + other_strand(reference) + "\n");
  // The '$' keeps a word from running across the junction of the strands, provided the target
  // holds none. Only the array automaton gets this file, as relief refuses '$' in a reference.
  writeFile(joined, ">r\n" + reference + "$" + other_strand(reference) + "\n");
  const Result expected = run(kArrayAutomaton, joined, target, dir / "expected");
  // A fatal failure leaves only this helper, not the test that called it; the loop over random
  // cases ends through its own HasFailure() check.
  ASSERT_EQ(expected.status, 0) << expected.errors;
  const std::string actual = both_strands(forward, target, dir);
  EXPECT_TRUE(actual == expected.output)
      << "both strands vs joined strands, " << first_difference(actual, expected.output);
  if (!from_either_strand) return;
  // The other strand of backward.fa is the original reference, so relief sees the same two strands
  // in the opposite order and must give the same silhouette.
  const std::string flipped = both_strands(backward, target, dir);
  EXPECT_TRUE(flipped == actual) << "reference vs its other strand, "
                                 << first_difference(flipped, actual);
}

using BothStrands = Scratch;

TEST_F(BothStrands, AreTheJoinedStrandsAndTheSameFromEitherStrand) {
  REQUIRE_RELIEF();
  Rng rng(21);
  const std::string alphabet = "acgt";
  for (int k = 0; k < 30 && !HasFailure(); ++k) {
    // Inverted copies make words that only the other strand repeats.
    std::string reference = word(rng, alphabet, 0, 40);
    if (!reference.empty() && coin(rng, 70)) reference += other_strand(reference.substr(k % 7));
    // Ambiguity codes exercise the rest of the complement table, which the four bases alone would
    // not reach.
    if (coin(rng, 20)) reference += word(rng, "rykmswbdhvn", 1, 3);
    // Half of the targets are turned over, so that their long matches lie on the strand that is
    // not in the file.
    const std::string sequence = coin(rng, 50) ? other_strand(related(rng, reference, alphabet))
                                               : target_for(rng, reference, alphabet);
    writeFile(dir_ / "target.fa", fasta(rng, sequence, ">t"));
    SCOPED_TRACE("case " + std::to_string(k) + ", reference " + reference + ", target " + sequence);
    check_both_strands(dir_, reference, dir_ / "target.fa");
  }
}

// ------------------------------------------------------ real genomes

using RealGenome = Scratch;

// The lowercased sequence of a FASTA file of one record.
std::string one_record_sequence(const fs::path& path) {
  std::string sequence = readFastaSequence(path.string());
  for (char& c : sequence) c = char(std::tolower(static_cast<unsigned char>(c)));
  return sequence;
}

void compare_on(const fs::path& dir, const fs::path& reference, const fs::path& target) {
  // Absent genomes fail the test instead of skipping it, and the message names the package that
  // holds them.
  ASSERT_TRUE(fs::exists(reference)) << reference << " (package ragout-examples)";
  ASSERT_TRUE(fs::exists(target)) << target << " (package ragout-examples)";
  const Result expected = run(kArrayAutomaton, reference, target, dir / "expected");
  ASSERT_EQ(expected.status, 0) << expected.errors;
  const Result actual = run(kRelief, reference, target, dir / "actual");
  ASSERT_EQ(actual.status, 0) << actual.errors;
  // Guards against a hollow match, in which both programs write nothing.
  ASSERT_FALSE(expected.output.empty());
  // EXPECT_EQ would print both outputs, one line per base of a genome; this reports the first
  // differing line only.
  EXPECT_TRUE(actual.output == expected.output)
      << "relief vs array_automaton, " << first_difference(actual.output, expected.output);
}

TEST_F(RealGenome, Mg1655AgainstItself) {
  REQUIRE_RELIEF();
  const fs::path mg1655 = kEcoli / "MG1655-K12.fasta.gz";
  compare_on(dir_, mg1655, mg1655);
}

TEST_F(RealGenome, Mg1655AgainstDh1) {
  REQUIRE_RELIEF();
  // Run without --both-strands, so the target is matched against the stored strand of the
  // reference alone.
  compare_on(dir_, kEcoli / "MG1655-K12.fasta.gz", kEcoli / "DH1.fasta.gz");
}

// An assembly leaves a gap where it cannot resolve a repeat: here 100 n after
// each of the three copies of a 1345-base insertion element (at 15386, 607229
// and 2512294), which stay as high as without the gaps.
TEST_F(RealGenome, Mg1655WithGapsAfterTheCopiesOfARepeat) {
  REQUIRE_RELIEF();
  std::string genome = one_record_sequence(kEcoli / "MG1655-K12.fasta.gz");
  // Half-open ranges in the coordinates of the genome before the gaps; each is 1345 long, as 16731
  // - 15386.
  const std::vector<std::pair<size_t, size_t>> copies = {
      {15386, 16731}, {607229, 608574}, {2512294, 2513639}};
  const std::string gap(100, 'n');
  // Goes from the last copy to the first, so that an insertion does not shift the positions still
  // to be used.
  for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy) genome.insert(copy->second, gap);
  const fs::path gapped = dir_ / "gapped.fa";
  writeFile(gapped, ">K-12-MG1655 gapped\n" + genome + "\n");
  const Result actual = run(kRelief, gapped, gapped, dir_ / "actual");
  ASSERT_EQ(actual.status, 0) << actual.errors;
  std::istringstream values(actual.output);
  std::vector<int> silhouette(std::istream_iterator<int>(values), {});
  // Fatal because the checks below index the vector by genome position.
  ASSERT_EQ(silhouette.size(), genome.size());
  for (size_t k = 0; k < copies.size(); ++k) {
    // Copy k has k gaps before it, so it moves by 100 * k: the third, k = 2, now begins at
    // 2512494.
    const size_t begin = copies[k].first + k * gap.size(), end = copies[k].second + k * gap.size();
    // The minimum is taken, so that every base of the copy must reach the full length of the
    // element, up to the one next to the gap.
    EXPECT_GE(*std::min_element(silhouette.begin() + long(begin), silhouette.begin() + long(end)),
              1345)
        << "copy at " << copies[k].first;
    EXPECT_EQ(silhouette[end], 1) << "the gap after the copy at " << copies[k].first;
  }
  const Result expected = run(kArrayAutomaton, gapped, gapped, dir_ / "expected");
  ASSERT_EQ(expected.status, 0) << expected.errors;
  EXPECT_TRUE(actual.output == expected.output)
      << "relief vs array_automaton, " << first_difference(actual.output, expected.output);
}

// DH1 is stored on the strand opposite to MG1655's.
TEST_F(RealGenome, Dh1AgainstBothStrandsOfMg1655) {
  REQUIRE_RELIEF();
  // Passing false leaves out the run from the other strand, which the small random cases already
  // cover.
  check_both_strands(dir_, one_record_sequence(kEcoli / "MG1655-K12.fasta.gz"),
                     kEcoli / "DH1.fasta.gz", false);
}

}  // namespace
