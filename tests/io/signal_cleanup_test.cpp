// A signal removes the temporary files of the outputs still being written,
// and only those, however many there are.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "relief/io/replacing-file.h"
#include "relief/io/signal-cleanup.h"

namespace {

namespace fs = std::filesystem;

class SignalCleanup : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(testing::TempDir()) / "signal-cleanup-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
  }

  fs::path dir;
};

// More unfinished files than a block of slots holds, and slots freed by
// finished files taken again.
TEST_F(SignalCleanup, RemovesEveryUnfinishedFileAndKeepsTheFinished) {
  constexpr int kFiles = 150;
  EXPECT_EXIT(
      {
        signal(SIGTERM, SIG_DFL);
        relief::removeTemporaryFilesOnSignals();
        std::vector<std::unique_ptr<relief::ReplacingFile>> open;
        for (int k = 0; k < kFiles; ++k) {
          open.push_back(
              std::make_unique<relief::ReplacingFile>((dir / std::to_string(k)).string()));
          open.back()->write("x", 1);
          if (k % 3 == 0) open.back()->commit();
        }
        raise(SIGTERM);
      },
      testing::KilledBySignal(SIGTERM), "");
  std::set<std::string> finished;
  for (int k = 0; k < kFiles; k += 3) finished.insert(std::to_string(k));
  EXPECT_EQ(files(), finished);
}

TEST_F(SignalCleanup, IgnoredSignalStaysIgnored) {
  EXPECT_EXIT(
      {
        signal(SIGHUP, SIG_IGN);
        relief::removeTemporaryFilesOnSignals();
        relief::ReplacingFile file((dir / "out").string());
        raise(SIGHUP);
        file.commit();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(files(), std::set<std::string>{"out"});
}

// A signal that the program handles itself keeps its handler, and one at its
// default action gets the cleanup.
TEST_F(SignalCleanup, OwnHandlerStays) {
  EXPECT_EXIT(
      {
        signal(SIGUSR1, [](int) { _exit(42); });
        signal(SIGUSR2, SIG_DFL);
        relief::removeTemporaryFilesOnSignals();
        relief::ReplacingFile kept((dir / "kept").string());
        raise(SIGUSR1);
      },
      testing::ExitedWithCode(42), "");
  EXPECT_EQ(files().size(), 1u);
  for (const std::string& name : files()) fs::remove(dir / name);
  EXPECT_EXIT(
      {
        signal(SIGUSR2, SIG_DFL);
        relief::removeTemporaryFilesOnSignals();
        relief::ReplacingFile removed((dir / "removed").string());
        raise(SIGUSR2);
      },
      testing::KilledBySignal(SIGUSR2), "");
  EXPECT_EQ(files(), std::set<std::string>{});
}

}  // namespace
