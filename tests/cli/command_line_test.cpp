// The command-line reader that relief and relief-find share, through both
// programs: every whole-number option takes the same numbers, and an option
// written --opt= gets no value rather than the next argument.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cli-case.h"
#include "test-files.h"

namespace {

using namespace test_files;

struct Program {
  std::string label;  // in the cases' names
  std::string name;
  std::string binary;
  // Added after the options of each case. relief gets three and relief-find two.
  std::vector<std::string> inputs;  // the positional arguments of a run
};

// The cases keep pointers to these two objects, so they must live as long as the program does.
const Program kRelief{"Relief", "relief", RELIEF_BIN, {"r.fa", "r.fa", "out"}};
const Program kFind{"Find", "relief-find", RELIEF_FIND_BIN, {"r.fa", "q.txt"}};

// The single query has 4 letters, a number that the message expected for the largest -k repeats.
const Files kInputs{{"r.fa", ">r\nACGTACGT\n"}, {"q.txt", "ACGT\n"}};

struct OptionCase {
  std::string label;
  const Program* program;
  std::vector<std::string> options;  // before the inputs
  int status;
  std::string err;  // exact, or the beginning when it ends in "..."
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.label; }

// The whole error text for a bad command line; the cases that expect it also expect exit status 2.
std::string usage(const Program& program, const std::string& message) {
  return program.name + ": " + message + "\nTry '" + program.name + " --help'\n";
}

// Each whole-number option of both programs with the least value it takes.
struct WholeNumberOption {
  const char* label;
  const Program* program;
  const char* name;
  // Sets both the value just below the range and the bound in the message: least 1 tries 0, and
  // least 0 tries -1.
  int least;
};
const WholeNumberOption kWholeNumbers[] = {{"MinHeight", &kRelief, "--min-height", 1},
                                           {"MergeGap", &kRelief, "--merge-gap", 0},
                                           {"Threads", &kRelief, "--threads", 1},
                                           {"Mismatches", &kFind, "-k", 0},
                                           {"MaxHits", &kFind, "--max-hits", 1}};

std::vector<OptionCase> cases() {
  std::vector<OptionCase> rows;
  for (const WholeNumberOption& o : kWholeNumbers) {
    const std::string name = o.name, label = o.label;
    // Captures by reference, which is sound because it is called only within the same pass of the
    // loop.
    const auto refused = [&](const std::string& value, const std::string& bound) {
      return usage(*o.program,
                   name + " needs a whole number of " + bound + ", not '" + value + "'");
    };
    const std::string at_least = "at least " + std::to_string(o.least);
    const std::string at_most = "at most 2147483647";
    using Row = std::tuple<std::string, std::string, std::string>;
    // The bound named depends on how the value fails: too large gets the upper one, while too
    // small or malformed gets the lower one. 4294967296 is 2^32, which would turn into 0 if cut to
    // 32 bits, and the rows of nines do not fit in 64 bits. Row is spelled out once so that the
    // type of the list can be deduced.
    for (const auto& [what, value, bound] : {Row{"BeyondInt", "2147483648", at_most},
                                             {"Beyond32Bits", "4294967296", at_most},
                                             {"BeyondAnyLong", "99999999999999999999", at_most},
                                             {"BelowLeast", std::to_string(o.least - 1), at_least},
                                             {"FarBelow", "-99999999999999999999", at_least},
                                             {"TrailingLetters", "12x", at_least},
                                             {"Sign", "+3", at_least},
                                             {"Blank", " 3", at_least}})
      rows.push_back({label + what, o.program, {name, value}, 2, refused(value, bound)});
    // Holds for names that begin with two dashes, which leaves out -k.
    if (name.rfind("--", 0) == 0) {
      // The next argument is not the value of --opt=, even when it could be.
      rows.push_back({label + "EmptyAfterEquals",
                      o.program,
                      {name + "=", "5"},
                      2,
                      usage(*o.program, name + " needs a value")});
      // Here the first input follows directly, and it must not be taken as the value either.
      rows.push_back({label + "EmptyAfterEqualsAtTheEnd",
                      o.program,
                      {name + "="},
                      2,
                      usage(*o.program, name + " needs a value")});
    }
  }
  // The largest whole number is taken: these runs get past the command line.
  rows.push_back({"MinHeightLargest", &kRelief, {"-q", "--min-height", "2147483647"}, 0, ""});
  // Uses the form with an equals sign, while the neighbouring rows pass the number as a separate
  // argument.
  rows.push_back({"MergeGapLargest", &kRelief, {"-q", "--merge-gap=2147483647"}, 0, ""});
  rows.push_back({"MaxHitsLargest", &kFind, {"-q", "--max-hits", "2147483647"}, 0, ""});
  // The number is accepted, so the run fails later on the query, with status 1 instead of 2. The
  // length needed is one more than -k, 2147483648, which no longer fits in a 32-bit int.
  rows.push_back({"MismatchesLargest",
                  &kFind,
                  {"-q", "-k", "2147483647"},
                  1,
                  "relief-find: q.txt line 1: query 1 has 4 letters; -k 2147483647 needs at "
                  "least 2147483648\n"});

  // Options of other values, and flags, follow the same rule for --opt=.
  for (const char* name : {"--records", "--ref-record", "--out-dir", "--tracks"})
    rows.push_back({std::string("Empty") + (name + 2) + "AfterEquals",
                    &kRelief,
                    {std::string(name) + "=", "x"},
                    2,
                    usage(kRelief, std::string(name) + " needs a value")});
  // A flag refuses an empty value as well as a real one. The program's label goes into the case
  // name because both programs have --quiet and --both-strands, and names must be unique.
  for (const auto& [program, flag] : {std::pair{&kRelief, "--quiet"},
                                      {&kRelief, "--both-strands"},
                                      {&kRelief, "--all-records"},
                                      {&kFind, "--both-strands"},
                                      {&kFind, "--quiet"}})
    for (const char* value : {"", "no"})
      rows.push_back({program->label + "Flag" + (flag + 2) + (*value ? "WithValue" : "Empty"),
                      program,
                      {std::string(flag) + "=" + value},
                      2,
                      usage(*program, std::string(flag) + " takes no value")});
  // After "--" every argument is an input, however it is written.
  rows.push_back({"EqualsAfterDoubleDash",
                  &kFind,
                  {"--", "--max-hits="},
                  2,
                  usage(kFind, "unexpected argument q.txt")});
  return rows;
}

class WholeNumbersAndValues : public testing::TestWithParam<OptionCase> {};

TEST_P(WholeNumbersAndValues, Run) {
  const OptionCase& c = GetParam();
  std::vector<std::string> args = c.options;
  // The inputs come last, so in EqualsAfterDoubleDash the text --max-hits= counts as the first
  // input and r.fa as the second. That makes q.txt one too many, and it is the argument named in
  // the error.
  args.insert(args.end(), c.program->inputs.begin(), c.program->inputs.end());
  runCliCase(c.program->binary, {c.label.c_str(), kInputs, args, c.status, "...", c.err, {}});
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, WholeNumbersAndValues, testing::ValuesIn(cases()),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, but some labels contain option names with dashes:
                           // Emptyref-recordAfterEquals becomes Emptyref_recordAfterEquals. The
                           // cast is needed because isalnum is undefined for negative char values.
                           std::string name = info.param.label;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
