#ifndef RELIEF_TESTS_SUPPORT_TEST_FILES_H
#define RELIEF_TESTS_SUPPORT_TEST_FILES_H

// Files and processes for the tests: a scratch folder per test, whole-file
// reads and writes (plain or compressed, see compressed.h), and running a
// command with its output captured.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "compressed.h"

namespace test_files {

namespace fs = std::filesystem;

// A fresh folder, removed with everything in it when the test ends.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "relief-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    dir = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  fs::path operator/(const std::string& name) const { return dir / name; }
  const fs::path& path() const { return dir; }

 private:
  fs::path dir;
};

inline std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  if (in) content << in.rdbuf();
  return content.str();
}

// Every file under a folder, by its path there, with its content.
inline std::map<std::string, std::string> filesUnder(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), dir).string()] = slurp(entry.path());
  return files;
}

inline void writeFile(const fs::path& path, const std::string& content, bool gzip = false) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << (gzip ? gzipped(content) : content);
  ASSERT_TRUE(out.good()) << path;
}

inline std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct RunResult {
  int status;
  std::string out;
  std::string err;
};

// Runs argv in folder `dir`, standard input read from `input` (a path from
// `dir`; empty by default); its standard output is appended to, as a
// terminal or pipe would be, whoever writes to it.
inline RunResult run(const std::vector<std::string>& argv, const fs::path& dir,
                     const std::string& input = "/dev/null") {
  std::string command = "cd " + shellQuote(dir.string()) + " &&";
  for (const std::string& a : argv) command += " " + shellQuote(a);
  const fs::path out = dir / ".stdout", err = dir / ".stderr";
  command += " <" + shellQuote(input) + " >>" + shellQuote(out.string()) + " 2>" +
             shellQuote(err.string());
  const int raw = std::system(command.c_str());
  RunResult result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
  fs::remove(out);
  fs::remove(err);
  return result;
}

}  // namespace test_files

#endif
