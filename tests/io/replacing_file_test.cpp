// Whatever path leads to it, the file a user names ends up holding exactly
// what was written.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "relief/io/replacing-file.h"

namespace {

namespace fs = std::filesystem;

// Puts small files through relief::ReplacingFile and reads the folder back to see what changed.
// Each test has a fresh folder with a "sub" inside; the link tests point into "sub", so a file put
// in the wrong place shows up. The order is construct, write, commit: until the commit the data
// sits under a temporary name, and an object destroyed before it must leave the old file as it was
// and nothing beside it.
std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream closes at the end of the statement, so the text is on disk when this
// returns.
void put(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

class ReplacingFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() fills in the six X's in place, so it needs a writable buffer, and `pattern` holds
    // the real path afterwards.
    std::string pattern = (fs::path(testing::TempDir()) / "replacing-file-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::create_directory(dir / "sub");
  }
  // remove_all() deletes links without following them, so link loops do no harm here.
  void TearDown() override { fs::remove_all(dir); }

  void writeNew(const fs::path& path) {
    relief::ReplacingFile file(path.string());
    file.write("new\n", 4);
    file.commit();
  }

  fs::path dir;
};

TEST_F(ReplacingFileTest, LinkedFileIsReplacedAndTheLinksStay) {
  put(dir / "sub" / "real", "old content\n");
  fs::create_symlink("sub/real", dir / "link");     // relative to the link's folder
  fs::create_symlink(dir / "link", dir / "link2");  // a chain, absolute
  for (const char* name : {"link", "link2"}) {
    writeNew(dir / name);
    EXPECT_EQ(contents(dir / "sub" / "real"), "new\n") << name;
    EXPECT_TRUE(fs::is_symlink(dir / name)) << name;
    // The old text is put back so that the second name has to do its own replacing. It is longer
    // than "new\n", so a leftover tail would show.
    put(dir / "sub" / "real", "old content\n");
  }
  // Only "real" may remain, with no temporary file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sub"), fs::directory_iterator()), 1);
}

TEST_F(ReplacingFileTest, DanglingLinkCreatesItsTarget) {
  fs::create_symlink("sub/later", dir / "link");
  writeNew(dir / "link");
  EXPECT_EQ(contents(dir / "sub" / "later"), "new\n");
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
}

TEST_F(ReplacingFileTest, LinkLoopIsRefusedAndStays) {
  fs::create_symlink("loop2", dir / "loop1");
  fs::create_symlink("loop1", dir / "loop2");
  fs::create_symlink("loop1", dir / "into-loop");
  for (const char* name : {"loop1", "into-loop"}) {
    const std::string path = (dir / name).string();
    try {
      // The constructor itself must throw, before anything is written.
      relief::ReplacingFile file(path);
      ADD_FAILURE() << "no error for " << name;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "cannot write " + path + ": Too many levels of symbolic links");
    }
    EXPECT_TRUE(fs::is_symlink(dir / name)) << name;
  }
  // The three links and "sub".
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
}

TEST_F(ReplacingFileTest, DeviceIsWrittenInPlace) {
  // Renaming a finished file over the device would leave a regular file in its place.
  writeNew("/dev/null");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(ReplacingFileTest, UncommittedFileLeavesTheLinkedFileAlone) {
  put(dir / "sub" / "real", "old\n");
  fs::create_symlink("sub/real", dir / "link");
  {
    relief::ReplacingFile file((dir / "link").string());
    file.write("partial", 7);
  }
  EXPECT_EQ(contents(dir / "sub" / "real"), "old\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sub"), fs::directory_iterator()), 1);
}

// A name as long as a folder entry may be still takes a temporary name beside
// it, cut short to fit and never in the middle of a character.
TEST_F(ReplacingFileTest, NameOfTheLongestLengthIsWritten) {
  std::string accented;  // 'é' is two bytes in UTF-8
  while (accented.size() + 2 <= 254) accented += "\xc3\xa9";
  for (const std::string& name : {std::string(240, 'o'), std::string(255, 'o'), accented + "x"}) {
    SCOPED_TRACE(name.size());
    {
      relief::ReplacingFile file((dir / name).string());
      file.write("new\n", 4);
      std::vector<std::string> entries;
      for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename() != "sub") entries.push_back(entry.path().filename());
      // Before the commit only the temporary file is there, not yet the final name.
      ASSERT_EQ(entries.size(), 1u);
      const std::string& partial = entries.front();
      EXPECT_LE(partial.size(), 255u);
      const std::size_t cut = partial.find(".partial-");
      ASSERT_NE(cut, std::string::npos) << partial;
      EXPECT_EQ(name.compare(0, cut, partial, 0, cut), 0) << partial;
      // UTF-8 continuation bytes have the form 10xxxxxx. A cut at an even offset of the accented
      // name meets 0xC3, which masks to 0xC0 and passes; an odd one meets 0xA9, which masks to
      // 0x80 and fails.
      EXPECT_NE(static_cast<unsigned char>(name[cut]) & 0xC0, 0x80) << "cut inside a character";
      file.commit();
    }
    EXPECT_EQ(contents(dir / name), "new\n");
    // The next name expects to find its temporary file alone.
    fs::remove(dir / name);
  }
}

}  // namespace
