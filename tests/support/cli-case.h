#ifndef RELIEF_TESTS_SUPPORT_CLI_CASE_H
#define RELIEF_TESTS_SUPPORT_CLI_CASE_H

// One row of a command-line table: the files a run starts with, its
// arguments, and what must come out of it (exit status, both output streams,
// the files left behind).

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "test-files.h"

namespace test_files {

using Files = std::vector<std::pair<std::string, std::string>>;

// An output's content that means the file must not be there.
inline const char* const kAbsent = "<absent>";

struct CliCase {
  const char* name;
  Files inputs;  // a name may lie in a folder, made for it
  std::vector<std::string> args;
  int status;
  std::string out;  // exact, or the beginning when it ends in "..."
  std::string err;  // exact, or the beginning when it ends in "..."
  Files outputs;    // content afterwards, or kAbsent
};

inline void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

inline void expectText(const std::string& actual, const std::string& expected, const char* what) {
  const std::string dots = "...";
  if (expected.size() >= dots.size() &&
      expected.compare(expected.size() - dots.size(), dots.size(), dots) == 0)
    EXPECT_EQ(actual.substr(0, expected.size() - dots.size()),
              expected.substr(0, expected.size() - dots.size()))
        << what;
  else
    EXPECT_EQ(actual, expected) << what;
}

// Runs `program` with the row's arguments in a fresh folder holding its
// inputs, and checks all it names; and that nothing half-written is left
// anywhere in the folder.
inline void runCliCase(const std::string& program, const CliCase& c) {
  ScratchDir dir;
  for (const auto& [name, content] : c.inputs) {
    fs::create_directories((dir / name).parent_path());
    writeFile(dir / name, content);
  }
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  const RunResult r = run(argv, dir.path());
  EXPECT_EQ(r.status, c.status);
  expectText(r.out, c.out, "standard output");
  expectText(r.err, c.err, "standard error");
  for (const auto& [name, content] : c.outputs) {
    if (content == kAbsent)
      EXPECT_FALSE(fs::exists(dir / name)) << name;
    else
      EXPECT_EQ(slurp(dir / name), content) << name;
  }
  for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos) << entry.path();
}

}  // namespace test_files

#endif
