// A saved index's file: what is saved is loaded as it was, and a file cut
// anywhere, or with any byte of its header or arrays changed, is refused
// with ArchiveFault before any of it is used.

#include "relief/suffix-array/index-archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "relief/suffix-array/suffix-index.h"
#include "test-files.h"

namespace {

using namespace test_files;

// The length is given, so the view holds exactly eight bytes and not the literal's closing zero.
// Saving and loading are passed this same value.
constexpr std::string_view kMagic{"TESTIDX\n", 8};

struct StringSink {
  std::string bytes;
  void write(const char* data, std::size_t size) { bytes.append(data, size); }
};

std::string randomText(std::mt19937& random, std::size_t length) {
  std::string text;
  // The letters 'n' and '$' can come up only where k is a multiple of 97 (0, 97, 194 and so on),
  // with two chances in six; elsewhere the draw is among "acgt".
  for (std::size_t k = 0; k < length; ++k) text += "acgtn$"[random() % (k % 97 ? 4 : 6)];
  return text;
}

std::string saved(const SuffixIndex<std::int32_t>& index, const std::string& name) {
  ArchiveWriter archive;
  // The index goes in before the name, and the loads below read them back in that order.
  archive(index, name);
  StringSink sink;
  archive.write(sink, kMagic, 3);
  return sink.bytes;
}

void expectSame(const SuffixIndex<std::int32_t>& a, const SuffixIndex<std::int32_t>& b) {
  // The sizes are asserted first because the three-iterator std::equal reads as many entries of b
  // as a has.
  ASSERT_EQ(a.size(), b.size());
  EXPECT_TRUE(std::equal(a.suffixes().begin(), a.suffixes().end(), b.suffixes().begin()));
  ASSERT_EQ(a.lcp().size(), b.lcp().size());
  ASSERT_EQ(a.lcp().width(), b.lcp().width());
  for (std::size_t k = 0; k < a.lcp().size(); ++k) ASSERT_EQ(a.lcp()[k], b.lcp()[k]) << k;
  for (std::int32_t row = 0; row < a.size(); ++row)
    ASSERT_EQ(a.letters().before(row), b.letters().before(row)) << row;
  // A step from all rows gives the block of rows whose suffixes start with the letter, so its lo
  // tells where that block begins.
  for (int letter = 0; letter < a.letters().letters(); ++letter)
    EXPECT_EQ(a.letters().step(letter, a.letters().all()).lo,
              b.letters().step(letter, b.letters().all()).lo);
}

TEST(IndexArchive, LoadsWhatWasSavedInPlace) {
  std::mt19937 random(11);
  for (const std::size_t length : {0, 1, 63, 64, 65, 5000, 70000}) {
    const std::string text = randomText(random, length);
    const SuffixIndex<std::int32_t> index(text);
    ScratchDir dir;
    writeFile(dir / "index", saved(index, "a name"));
    ArchiveReader reader((dir / "index").string(), kMagic, 3);
    SuffixIndex<std::int32_t> loaded;
    std::string name;
    reader(loaded, name);
    reader.finish();
    EXPECT_EQ(name, "a name");
    expectSame(index, loaded);
    // The mapped arrays count as the made ones do (the small lists of the
    // header differ by their vectors' spare room).
    EXPECT_NEAR(static_cast<double>(loaded.size_in_bytes()),
                static_cast<double>(index.size_in_bytes()), 64)
        << length;
  }
}

// Loads the file as an index, which must either be refused or be whole.
void expectRefused(const fs::path& path, const std::string& content, const std::string& what) {
  writeFile(path, content);
  // The fault may come from opening, reading or finishing; the load counts as accepted only when
  // all three return. An exception of another type leaves this function and fails the test.
  try {
    ArchiveReader reader(path.string(), kMagic, 3);
    SuffixIndex<std::int32_t> loaded;
    std::string name;
    reader(loaded, name);
    reader.finish();
    ADD_FAILURE() << what << " was loaded";
  } catch (const ArchiveFault& fault) {
    EXPECT_NE(std::string(fault.what()).find(path.string()), std::string::npos) << fault.what();
  }
}

TEST(IndexArchive, RefusesEveryCutAndEveryChangedByte) {
  std::mt19937 random(12);
  const std::string text = randomText(random, 3000);
  const SuffixIndex<std::int32_t> index(text);
  const std::string bytes = saved(index, "a name");
  ScratchDir dir;
  // Every length from 0 to 400 is tried, then 497, 594 and so on. The full length is left out,
  // since that file is whole.
  for (std::size_t cut = 0; cut < bytes.size(); cut += cut < 400 ? 1 : 97)
    expectRefused(dir / "index", bytes.substr(0, cut), "cut at " + std::to_string(cut));
  for (std::size_t at = 0; at < bytes.size(); at += at < 400 ? 1 : 89) {
    std::string changed = bytes;
    // Flipping one bit changes the byte whatever its value was.
    changed[at] = static_cast<char>(changed[at] ^ 0x10);
    expectRefused(dir / "index", changed, "byte " + std::to_string(at) + " changed");
  }
}

TEST(IndexArchive, RefusesAnotherMagicOrVersion) {
  const SuffixIndex<std::int32_t> index(std::string("acgtacgtt"));
  const std::string bytes = saved(index, "");
  ScratchDir dir;
  writeFile(dir / "index", bytes);
  // The constructor alone has to throw here, before anything is read into an object. The other
  // magic also has eight bytes, so it differs in content and not in length.
  EXPECT_THROW(ArchiveReader((dir / "index").string(), "OTHERIDX", 3), ArchiveFault);
  try {
    ArchiveReader((dir / "index").string(), kMagic, 4);
    ADD_FAILURE() << "another version was read";
  } catch (const ArchiveFault& fault) {
    EXPECT_NE(std::string(fault.what()).find("format version 3, and this relief reads version 4"),
              std::string::npos)
        << fault.what();
  }
}

}  // namespace
