// Where the library's messages go: standard output by default, the stream
// set with relief::setMessageStream, or nowhere.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "relief/graph/dawg.h"
#include "relief/text/text-container.h"
#include "test-files.h"

namespace {

// Every message the library writes: the trimmed graphs' build messages,
// load's choice of format and its failure, and display.
void writeEveryMessage(const test_files::ScratchDir& dir) {
  const std::string fasta = (dir / "two.fa").string();
  const std::string lines = (dir / "lines.txt").string();
  test_files::writeFile(fasta, ">s1\nACGT\n>s2\nGG\n");
  test_files::writeFile(lines, "acgt\n");
  CTextContainer text;
  text.load(fasta.c_str(), -1);
  text.load(lines.c_str(), -1);
  text.load((dir / "missing.fa").c_str(), -1);
  text.display();
  const CTrimmedDAWG trimmed("abbab", 2);
  const CLightDAWG light("abbab", 3);
  const CLightDAWG untrimmed("abbab");  // says nothing
}

std::string everyMessage(const test_files::ScratchDir& dir) {
  return "File " + (dir / "two.fa").string() + " was determined to be in FASTA format\n" + "File " +
         (dir / "lines.txt").string() + " was determined to be in one-sequence-per-line format\n" +
         "Failed to open " + (dir / "missing.fa").string() +
         ". Please verify that the filename is correct\n" + "Text: acgt\n" + "Intervals: 0@0   \n" +
         "Dictionary: (0,$) (1,a) (2,c) (3,g) (4,t) \n" +
         "Building a shaved DAWG with the trim of length 2\n" +
         "Building a shaved DAWG with the trim of length 3\n";
}

class MessageStream : public testing::Test {
 protected:
  void TearDown() override { relief::setMessageStream(&std::cout); }
  test_files::ScratchDir dir;
};

TEST_F(MessageStream, MessagesGoToStandardOutputUntilSetElsewhereAndNowhereForNull) {
  ASSERT_EQ(relief::messageStream(), &std::cout);
  testing::internal::CaptureStdout();
  writeEveryMessage(dir);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), everyMessage(dir));

  std::ostringstream mine;
  relief::setMessageStream(&mine);
  EXPECT_EQ(relief::messageStream(), &mine);
  testing::internal::CaptureStdout();
  writeEveryMessage(dir);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(mine.str(), everyMessage(dir));

  relief::setMessageStream(nullptr);
  EXPECT_EQ(relief::messageStream(), nullptr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  writeEveryMessage(dir);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(mine.str(), everyMessage(dir)) << "the stream set before hears nothing more";
}

// Each message is one write and a flush: a stream that cannot be written
// stops the message, not the library.
TEST_F(MessageStream, FailingStreamLeavesTheWorkDone) {
  std::ostringstream broken;
  broken.setstate(std::ios::badbit);
  relief::setMessageStream(&broken);
  const CTrimmedDAWG trimmed("abbab", 2);
  EXPECT_EQ(trimmed.getNumNodes(), 6);
  CTextContainer text;
  EXPECT_FALSE(text.load((dir / "missing.fa").c_str(), -1));
}

}  // namespace
