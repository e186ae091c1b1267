/*
 * Runs the functions that restore and dump a BWT and its suffix array against real files in a
 * temporary folder. Expected file bytes are put together by hand, integer by integer, so a restore
 * is checked without relying on a dump, and a dump without relying on a restore; one round trip
 * then joins the two. A BWT must be restored before its suffix array, because the second call
 * checks its file against the record made by the first. Calls that are expected to fail run in a
 * child process, which must exit with status 1 and print the right message. The remaining tests
 * cover the release of records and the table of symbol counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "line-regex.h"
#include "relief/bwt/suffix-store.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The value expected in sa[0]. No SA file holds that entry: a dump leaves it out and a restore has
// to set it again.
const bwtint_t kAllOnes = ~static_cast<bwtint_t>(0);

// Builds file contents as little-endian integers.
class FileImage {
 public:
  FileImage& u64(uint64_t value) { return put(value, 8); }
  FileImage& u32(uint32_t value) { return put(value, 4); }
  FileImage& raw(const Bytes& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  // primary, then L2[1] to L2[4].
  FileImage& header(uint64_t primary, uint64_t l1, uint64_t l2, uint64_t l3, uint64_t l4) {
    // L2[0] has no place in the file, so these five values make up the whole 40-byte header.
    return u64(primary).u64(l1).u64(l2).u64(l3).u64(l4);
  }
  // Follows header() in an SA file and brings it to 56 bytes: 4 for the interval, 4 reserved as
  // zero, 8 for the length. The cast keeps the bit pattern of a negative interval, so -4 is stored
  // as FC FF FF FF.
  FileImage& saFields(int32_t interval, uint64_t seqLen) {
    return u32(static_cast<uint32_t>(interval)).u32(0).u64(seqLen);
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  // Takes the lowest byte first by shifting, so the result does not depend on the byte order of
  // the machine: 0x11223344 with width 4 gives 44 33 22 11. The width must not exceed 8, or the
  // shift would pass the 64 bits of the value.
  FileImage& put(uint64_t value, int width) {
    for (int b = 0; b < width; ++b) bytes_.push_back(static_cast<uint8_t>(value >> (8 * b)));
    return *this;
  }
  Bytes bytes_;
};

// A record built by hand the way a host program would, from the heap that
// bwt_destroy releases to.
bwt_t* NewRecord(bwtint_t primary, const bwtint_t (&l2)[5], const std::vector<uint32_t>& words,
                 int32_t interval, const std::vector<bwtint_t>& sa) {
  // The zeroed memory leaves the count table and any field not set below at zero. The caller owns
  // the record and gives it back with bwt_destroy.
  bwt_t* bwt = static_cast<bwt_t*>(std::calloc(1, sizeof(bwt_t)));
  bwt->primary = primary;
  for (int i = 0; i < 5; ++i) bwt->L2[i] = l2[i];
  // Kept equal to L2[4], as it is in a restored record.
  bwt->seq_len = l2[4];
  bwt->bwt_size = words.size();
  // The extra element keeps the request above zero bytes, for which calloc may return null;
  // several callers pass no words or no entries.
  bwt->bwt = static_cast<uint32_t*>(std::calloc(words.size() + 1, sizeof(uint32_t)));
  std::copy(words.begin(), words.end(), bwt->bwt);
  bwt->sa_intv = interval;
  // Counts sa[0] too, so a caller that wants a complete array passes kAllOnes as its first entry.
  bwt->n_sa = sa.size();
  bwt->sa = static_cast<bwtint_t*>(std::calloc(sa.size() + 1, sizeof(bwtint_t)));
  std::copy(sa.begin(), sa.end(), bwt->sa);
  return bwt;
}

// The report of our host for a fatal error raised in `func`.
std::string FatalRegex(const std::string& func, const std::string& message) {
  return LineRegex(func + ": " + message);
}

// Gives each test a folder of its own. The helpers are public and const because the fault cases
// call them from outside the class through a const reference.
class SuffixStore : public ::testing::Test {
 public:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "suffix_store_XXXXXX";
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and dir_
    // takes the name only once the folder exists.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  std::string Write(const std::string& name, const Bytes& bytes) const {
    const std::string path = Path(name);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns one. The stream closes on return, so the bytes are written out before
    // a caller opens the path.
    EXPECT_TRUE(out.good()) << path;
    return path;
  }

  Bytes Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    // Stream buffer iterators hand over every byte as it is, whereas formatted reading would skip
    // those that look like white space.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // A BWT file with primary 5, L2 {1, 2, 3, seqLen} (each capped at seqLen)
  // and the words that seqLen bases take, loaded.
  bwt_t* LoadBwt(uint64_t seqLen) const {
    // The cap keeps short sequences loadable, since a restore refuses a primary beyond the length
    // or counts that decrease. For length 4 the header becomes 4, 1, 2, 3, 4, and for length 0 it
    // is all zeros.
    auto upTo = [seqLen](uint64_t value) { return std::min(value, seqLen); };
    FileImage image;
    image.header(upTo(5), upTo(1), upTo(2), upTo(3), seqLen);
    // Rounds up to whole words of 16 bases: 10 bases give one word, 17 would give two, and 0 gives
    // none.
    for (uint64_t word = 0; word < (seqLen + 15) / 16; ++word) image.u32(0xE4E4E4E4);
    return bwt_restore_bwt(Write("index.bwt", image.bytes()).c_str());
  }

 private:
  std::string dir_;
};

// --------------------------------------------------------------- BWT restore

struct BwtFileCase {
  const char* label;
  uint64_t seqLen;  // at most 16 bases a word
  Bytes tail;       // the bytes after the 40-byte header
  // What the tail must load as: little-endian words, without any bytes left over at the end.
  std::vector<uint32_t> words;
};

// GoogleTest finds this overload by argument type and prints the label in its messages; otherwise
// it would print the raw bytes of the struct. The other case types below do the same.
void PrintTo(const BwtFileCase& c, std::ostream* os) { *os << c.label; }

// SuffixStore is already a Test, so only the parameter interface is added. TestWithParam would
// bring in a second Test base.
class RestoreBwt : public SuffixStore, public ::testing::WithParamInterface<BwtFileCase> {};

TEST_P(RestoreBwt, LoadsHeaderAndWholeWords) {
  const uint64_t seqLen = GetParam().seqLen;
  // The fractions rise from an eighth to a third and then the whole, so the counts never decrease
  // for any length. Length 17 gives primary 8 and counts 2, 4, 5 and 17.
  const Bytes file = FileImage()
                         .header(seqLen / 2, seqLen / 8, seqLen / 4, seqLen / 3, seqLen)
                         .raw(GetParam().tail)
                         .bytes();
  bwt_t* bwt = bwt_restore_bwt(Write("index.bwt", file).c_str());
  ASSERT_NE(bwt, nullptr);

  EXPECT_EQ(bwt->primary, seqLen / 2);
  EXPECT_EQ(bwt->L2[0], 0u);
  EXPECT_EQ(bwt->L2[1], seqLen / 8);
  EXPECT_EQ(bwt->L2[2], seqLen / 4);
  EXPECT_EQ(bwt->L2[3], seqLen / 3);
  EXPECT_EQ(bwt->L2[4], seqLen);
  EXPECT_EQ(bwt->seq_len, bwt->L2[4]);
  // Building the vector from bwt_size checks the number of words as well as their contents.
  EXPECT_EQ(std::vector<uint32_t>(bwt->bwt, bwt->bwt + bwt->bwt_size), GetParam().words);
  // Restoring the BWT leaves the suffix array part empty; bwt_restore_sa fills it later.
  EXPECT_EQ(bwt->sa, nullptr);
  EXPECT_EQ(bwt->n_sa, 0u);
  EXPECT_EQ(bwt->sa_intv, 0);
  // Byte 0xFF holds symbol 3 four times, and the count of symbol 3 sits in the top byte of the
  // entry.
  EXPECT_EQ(bwt->cnt_table[0xFF], 4u << 24) << "count table not filled";
  bwt_destroy(bwt);
}

// In ThreeStrayBytes the 11 bytes after the header make two words, just what 17 bases need, and
// the last three bytes are dropped without an error.
INSTANTIATE_TEST_SUITE_P(
    Files, RestoreBwt,
    ::testing::Values(BwtFileCase{"HeaderOnly", 0, {}, {}},
                      BwtFileCase{"OneWord", 16, {0x44, 0x33, 0x22, 0x11}, {0x11223344}},
                      BwtFileCase{
                          "ThreeStrayBytes",
                          17,
                          {0x44, 0x33, 0x22, 0x11, 0xD4, 0xC3, 0xB2, 0xA1, 0xEE, 0xEE, 0xEE},
                          {0x11223344, 0xA1B2C3D4}},
                      // An index may keep more in its words than the
                      // bases: occurrence counts between them.
                      BwtFileCase{"MoreWordsThanTheBasesTake",
                                  3,
                                  {0x44, 0x33, 0x22, 0x11, 0xD4, 0xC3, 0xB2, 0xA1},
                                  {0x11223344, 0xA1B2C3D4}}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- SA restore

struct SaFileCase {
  const char* label;
  uint64_t seqLen;
  int32_t interval;
  // The number of entries must be seqLen / interval rounded down, as sa[0] is not in the file.
  std::vector<bwtint_t> entries;  // sa[1] onwards
};

void PrintTo(const SaFileCase& c, std::ostream* os) { *os << c.label; }

class RestoreSa : public SuffixStore, public ::testing::WithParamInterface<SaFileCase> {};

TEST_P(RestoreSa, TakesOneEntryPerSampledPosition) {
  const SaFileCase& c = GetParam();
  bwt_t* bwt = LoadBwt(c.seqLen);
  FileImage image;
  // The primary is copied from the record because LoadBwt may have capped it, and a different one
  // would be fatal. The counts 1, 2, 3 can stay fixed even for the shortest sequences, since a
  // restore does not compare them.
  image.header(bwt->primary, 1, 2, 3, c.seqLen).saFields(c.interval, c.seqLen);
  for (bwtint_t entry : c.entries) image.u64(entry);
  const std::string path = Write("index.sa", image.bytes());
  // Checks the image itself: 40 bytes of header and 16 of SA fields, then 8 for each entry.
  // TenByFour comes to 72 bytes.
  ASSERT_EQ(std::filesystem::file_size(path), 56 + 8 * c.entries.size());

  bwt_restore_sa(path.c_str(), bwt);

  EXPECT_EQ(bwt->sa_intv, c.interval);
  // Asserted because n_sa bounds the range that is read two lines below.
  ASSERT_EQ(bwt->n_sa, c.entries.size() + 1);
  EXPECT_EQ(bwt->sa[0], kAllOnes);
  EXPECT_EQ(std::vector<bwtint_t>(bwt->sa + 1, bwt->sa + bwt->n_sa), c.entries);
  bwt_destroy(bwt);
}

// In TenByFour the length is no multiple of the interval, and 10 / 4 still gives two entries. An
// entry equal to the length is accepted, as 10 and 8 show. EmptySequence leaves sa[0] alone, with
// n_sa at 1.
INSTANTIATE_TEST_SUITE_P(Files, RestoreSa,
                         ::testing::Values(SaFileCase{"TenByFour", 10, 4, {10, 2}},
                                           SaFileCase{"EightByFour", 8, 4, {4, 8}},
                                           SaFileCase{"EveryPosition", 4, 1, {3, 1, 4, 0}},
                                           SaFileCase{"EmptySequence", 0, 7, {}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SuffixStore, SaFileWithOtherCountsLoads) {
  bwt_t* bwt = LoadBwt(8);
  // Only the primary 5 and the length 8 agree with the record. The counts 70 to 100 must be
  // neither compared nor copied, so L2 keeps the values from the BWT file.
  const Bytes sa = FileImage().header(5, 70, 80, 90, 100).saFields(4, 8).u64(4).u64(8).bytes();

  bwt_restore_sa(Write("index.sa", sa).c_str(), bwt);

  EXPECT_EQ(bwt->n_sa, 3u);
  EXPECT_EQ(bwt->L2[1], 1u);
  EXPECT_EQ(bwt->L2[4], 8u);
  bwt_destroy(bwt);
}

// The primary and length to write in the SA file, set against a record that has primary 5 and
// length 10.
struct MismatchCase {
  const char* label;
  uint64_t primary;
  uint64_t seqLen;
  const char* message;
};

void PrintTo(const MismatchCase& c, std::ostream* os) { *os << c.label; }

class SaMismatch : public SuffixStore, public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(SaMismatch, IsFatal) {
  bwt_t* bwt = LoadBwt(10);
  const MismatchCase& c = GetParam();
  const std::string sa =
      Write("index.sa",
            FileImage().header(c.primary, 1, 2, 3, 10).saFields(4, c.seqLen).u64(1).u64(2).bytes());

  // The call runs in a child process, so the record of this process is untouched and still has to
  // be released afterwards.
  EXPECT_EXIT(bwt_restore_sa(sa.c_str(), bwt), ::testing::ExitedWithCode(1),
              FatalRegex("bwt_restore_sa", c.message));
  bwt_destroy(bwt);
}

// The last case has both values wrong and expects the message about the primary, which fixes the
// order of the two checks.
INSTANTIATE_TEST_SUITE_P(
    Files, SaMismatch,
    ::testing::Values(
        MismatchCase{"Primary", 6, 10, "SA-BWT inconsistency: primary is not the same."},
        MismatchCase{"SeqLen", 5, 11, "SA-BWT inconsistency: seq_len is not the same."},
        MismatchCase{"BothPrimaryFirst", 6, 11, "SA-BWT inconsistency: primary is not the same."}),
    [](const auto& info) { return std::string(info.param.label); });

// --------------------------------------------------------------------- dumps

TEST_F(SuffixStore, DumpBwtWritesLittleEndianLayout) {
  // The bytes of the primary all differ, so any change of order would show. L2[0] is 99 and must
  // not appear in the file. The primary lies beyond the length and the counts decrease, yet the
  // dump has to write them as they stand.
  bwt_t* bwt = NewRecord(0x0102030405060708, {99, 3, 0x1000, 0xA0B0C0D0E0F01020, 10},
                         {0x11223344, 0xA1B2C3D4}, 4, {kAllOnes});
  const std::string path = Path("out.bwt");

  bwt_dump_bwt(path.c_str(), bwt);

  const Bytes expected = {
      0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,  // primary
      0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // L2[1]
      0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // L2[2]
      0x20, 0x10, 0xF0, 0xE0, 0xD0, 0xC0, 0xB0, 0xA0,  // L2[3]
      0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // L2[4]
      0x44, 0x33, 0x22, 0x11, 0xD4, 0xC3, 0xB2, 0xA1,  // the words
  };
  EXPECT_EQ(Read(path), expected);
  bwt_destroy(bwt);
}

struct SaDumpCase {
  const char* label;
  int32_t interval;
  // All 8 bytes from the interval to the end of the reserved field, so a sign that spreads into
  // the upper half is noticed.
  Bytes intervalField;
};

void PrintTo(const SaDumpCase& c, std::ostream* os) { *os << c.label; }

class DumpSa : public SuffixStore, public ::testing::WithParamInterface<SaDumpCase> {};

TEST_P(DumpSa, WritesLittleEndianLayoutWithoutFirstEntry) {
  // The record has no words, and the expected bytes have no place for any: an SA file holds only
  // the header, the SA fields and the entries.
  bwt_t* bwt = NewRecord(0x0102030405060708, {99, 3, 5, 6, 10}, {}, GetParam().interval,
                         {kAllOnes, 0x1122334455667788, 8});
  const std::string path = Path("out.sa");

  bwt_dump_sa(path.c_str(), bwt);

  Bytes expected = {
      0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,  // primary
      0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // L2[1]
      0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // L2[2]
      0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // L2[3]
      0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // L2[4]
  };
  expected.insert(expected.end(), GetParam().intervalField.begin(), GetParam().intervalField.end());
  // The entries start with sa[1]; the kAllOnes in sa[0] must not be written.
  const Bytes rest = {
      0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // seq_len
      0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11,  // sa[1]
      0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // sa[2]
  };
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(Read(path), expected);
  bwt_destroy(bwt);
}

// The interval -2 becomes FE FF FF FF followed by four zeros. A restore would refuse it, so only a
// comparison of the bytes can show how it is dumped.
INSTANTIATE_TEST_SUITE_P(
    Records, DumpSa,
    ::testing::Values(
        SaDumpCase{"PositiveInterval", 4, {0x04, 0, 0, 0, 0, 0, 0, 0}},
        SaDumpCase{"NegativeIntervalKeepsReservedZero", -2, {0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

// A sequence of 240,000 bases in the words it takes, sampled every 300:
// three bytes of each header value and two of the interval are used, in
// 800 entries.
TEST_F(SuffixStore, DumpAndRestoreRoundTrip) {
  const bwtint_t seqLen = 240000;
  const int32_t interval = 300;
  std::vector<bwtint_t> sa = {kAllOnes};
  // The product wraps modulo 2^64 and the remainder brings it below seqLen, which gives scattered
  // entries that a restore accepts. The loop adds 799 of them.
  for (bwtint_t i = 1; i < seqLen / interval; ++i) sa.push_back(i * 0x9E3779B97F4A7C15 % seqLen);
  // The 800th entry is the largest value allowed. With sa[0] the array has 801 elements, which is
  // 240000 / 300 + 1.
  sa.push_back(seqLen);
  std::vector<uint32_t> words(seqLen / 16);
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = static_cast<uint32_t>(i * 0x9E3779B9);
  // The counts rise up to seqLen and the primary is just below it, because the restore further
  // down refuses anything else.
  bwt_t* original = NewRecord(239999, {0, 61234, 120456, 181234, seqLen}, words, interval, sa);
  const std::string bwtPath = Path("first.bwt");
  const std::string saPath = Path("first.sa");
  bwt_dump_bwt(bwtPath.c_str(), original);
  bwt_dump_sa(saPath.c_str(), original);

  bwt_t* restored = bwt_restore_bwt(bwtPath.c_str());
  ASSERT_NE(restored, nullptr);
  // Needs the record restored above, whose primary and length are compared with those in the SA
  // file.
  bwt_restore_sa(saPath.c_str(), restored);

  EXPECT_EQ(restored->primary, original->primary);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(restored->L2[i], original->L2[i]) << "L2[" << i << "]";
  EXPECT_EQ(restored->seq_len, original->seq_len);
  EXPECT_EQ(std::vector<uint32_t>(restored->bwt, restored->bwt + restored->bwt_size),
            std::vector<uint32_t>(original->bwt, original->bwt + original->bwt_size));
  EXPECT_EQ(restored->sa_intv, original->sa_intv);
  // Covers sa[0] as well, which the restore had to set by itself because the file lacks it.
  EXPECT_EQ(std::vector<bwtint_t>(restored->sa, restored->sa + restored->n_sa),
            std::vector<bwtint_t>(original->sa, original->sa + original->n_sa));

  // Dumping the restored record again must give the same bytes, which also covers whatever the
  // comparisons of single fields leave out.
  bwt_dump_bwt(Path("second.bwt").c_str(), restored);
  bwt_dump_sa(Path("second.sa").c_str(), restored);
  EXPECT_EQ(Read(Path("second.bwt")), Read(bwtPath));
  EXPECT_EQ(Read(Path("second.sa")), Read(saPath));

  bwt_destroy(restored);
  bwt_destroy(original);
}

// Passes when neither call crashes. The zeroed record has null pointers for both its words and its
// entries, and bwt_destroy releases the record too.
TEST(SuffixStoreDestroy, AcceptsNullRecordAndNullArrays) {
  bwt_destroy(nullptr);
  bwt_destroy(static_cast<bwt_t*>(std::calloc(1, sizeof(bwt_t))));
}

// ------------------------------------------------- faults in files and writes

struct FaultCase {
  const char* label;
  // Runs in the death test's child: sets up files in the folder and makes
  // the failing call.
  std::function<void(const SuffixStore&)> run;
  const char* func;
  const char* message;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.label; }

class Fault : public SuffixStore, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(Fault, IsReportedAndEndsTheProcess) {
  EXPECT_EXIT(GetParam().run(*this), ::testing::ExitedWithCode(1),
              FatalRegex(GetParam().func, GetParam().message));
}

// The record that a fatal call works on. The call ends the process inside
// the library, where the last pointer to a record may be a register value that
// is gone by the time exit runs; the leak check of the address sanitizer would
// then report the record and add its report to the message under test. Held
// here, it stays reachable to the end.
bwt_t* volatile recordInUse = nullptr;

// The volatile pointer forces the store to take place although nothing reads it. The record is
// returned so that the call can wrap an argument in place.
bwt_t* InUse(bwt_t* record) {
  recordInUse = record;
  return record;
}

void RestoreBwtOfSize(const SuffixStore& store, std::size_t size) {
  bwt_restore_bwt(store.Write("short.bwt", Bytes(size, 0x01)).c_str());
}

void RestoreBwtFile(const SuffixStore& store, const Bytes& file) {
  bwt_restore_bwt(store.Write("index.bwt", file).c_str());
}

// The seqLen given here should match the one in the SA header, with primary 5, or the call would
// stop at the mismatch before it reaches the fault under test.
void RestoreSaFile(const SuffixStore& store, uint64_t seqLen, const Bytes& sa) {
  bwt_t* bwt = InUse(store.LoadBwt(seqLen));
  bwt_restore_sa(store.Write("index.sa", sa).c_str(), bwt);
}

const char kShortBwt[] = "BWT file is shorter than its 40-byte header.";
const char kBadInterval[] = "SA file has a sampling interval of 0 or below.";
const char kShortSa[] = "SA file is shorter than its header and entries require.";
const char kShortWrite[] = "short write while dumping.";

INSTANTIATE_TEST_SUITE_P(
    Files, Fault,
    ::testing::Values(
        FaultCase{"EmptyBwtFile", [](const SuffixStore& s) { RestoreBwtOfSize(s, 0); },
                  "bwt_restore_bwt", kShortBwt},
        FaultCase{"BwtFileOneByteShort", [](const SuffixStore& s) { RestoreBwtOfSize(s, 39); },
                  "bwt_restore_bwt", kShortBwt},
        FaultCase{"PrimaryBeyondSequence",
                  [](const SuffixStore& s) {
                    // The file also lacks the one word that 10 bases take, so the expected message
                    // shows that the primary is checked before the words are counted.
                    RestoreBwtFile(s, FileImage().header(11, 1, 2, 3, 10).bytes());
                  },
                  "bwt_restore_bwt", "BWT file has primary 11 beyond its sequence length 10."},
        // Every byte of the header's values is read, in little-endian order.
        FaultCase{
            "WholePrimaryIsRead",
            [](const SuffixStore& s) {
              // Both numbers are made of differing bytes, so a byte that is dropped or misplaced
              // changes the decimal value in the message.
              RestoreBwtFile(
                  s, FileImage().header(0x0102030405060708, 1, 2, 3, 0x0001020304050607).bytes());
            },
            "bwt_restore_bwt",
            "BWT file has primary 72623859790382856 beyond its sequence length "
            "283686952306183."},
        FaultCase{
            "WholeCountIsRead",
            [](const SuffixStore& s) {
              // The huge length keeps the primary valid and calls for words that the file does not
              // have. The message about the counts must still come first.
              RestoreBwtFile(
                  s, FileImage().header(5, 1, 0x0A0B0C0D0E0F1011, 3, 0xF1F2F3F4F5F6F7F8).bytes());
            },
            "bwt_restore_bwt",
            "BWT file has cumulative counts that decrease: L2[2] is 723685415333072913, "
            "L2[3] is 3."},
        // 10^6 bases take 62,500 words at 2 bits a base.
        FaultCase{"FewerWordsThanTheSequenceTakes",
                  [](const SuffixStore& s) {
                    RestoreBwtFile(s,
                                   FileImage().header(5, 1, 2, 3, 1000000).u32(7).u32(9).bytes());
                  },
                  "bwt_restore_bwt",
                  "BWT file holds 2 words, fewer than the 62500 that its 1000000 bases take."},
        // Every byte of the length counts, and no product of it overflows.
        FaultCase{"SequenceBeyondAnyFile",
                  [](const SuffixStore& s) {
                    // This length is 2^64 - 15, the smallest for which adding 15 before dividing
                    // by 16 wraps to zero. The count would then be 0 words, and a file with none
                    // would seem complete. The right result, rounded up, is 2^60.
                    RestoreBwtFile(s, FileImage().header(5, 1, 2, 3, 0xFFFFFFFFFFFFFFF1).bytes());
                  },
                  "bwt_restore_bwt",
                  "BWT file holds 0 words, fewer than the 1152921504606846976 that its "
                  "18446744073709551601 bases take."},
        FaultCase{"CountsDecrease",
                  [](const SuffixStore& s) {
                    // One word is enough for 10 bases, so the step from 5 down to 3 is the only
                    // fault.
                    RestoreBwtFile(s, FileImage().header(5, 1, 5, 3, 10).u32(7).bytes());
                  },
                  "bwt_restore_bwt",
                  "BWT file has cumulative counts that decrease: L2[2] is 5, L2[3] is 3."},
        FaultCase{"LastCountBelowThird",
                  [](const SuffixStore& s) {
                    RestoreBwtFile(s, FileImage().header(2, 1, 2, 9, 8).bytes());
                  },
                  "bwt_restore_bwt",
                  "BWT file has cumulative counts that decrease: L2[3] is 9, L2[4] is 8."},
        FaultCase{"SaEntryBeyondSequence",
                  [](const SuffixStore& s) {
                    // The entry 9 is the second in the file but is reported as sa[2], since the
                    // index counts the unstored sa[0]. The value 8 would still be accepted.
                    RestoreSaFile(
                        s, 8,
                        FileImage().header(5, 1, 2, 3, 8).saFields(4, 8).u64(4).u64(9).bytes());
                  },
                  "bwt_restore_sa", "SA file has entry sa[2] = 9 beyond the sequence length 8."},
        FaultCase{"ZeroInterval",
                  [](const SuffixStore& s) {
                    // The number of entries is the length divided by the interval, so zero has to
                    // be refused before that division.
                    RestoreSaFile(
                        s, 8,
                        FileImage().header(5, 1, 2, 3, 8).saFields(0, 8).u64(4).u64(8).bytes());
                  },
                  "bwt_restore_sa", kBadInterval},
        FaultCase{"NegativeInterval",
                  [](const SuffixStore& s) {
                    // The field has to be read as signed. Taken as unsigned, -4 would be a large
                    // positive interval and pass the check.
                    RestoreSaFile(
                        s, 8,
                        FileImage().header(5, 1, 2, 3, 8).saFields(-4, 8).u64(4).u64(8).bytes());
                  },
                  "bwt_restore_sa", kBadInterval},
        FaultCase{"SaHeaderCut",
                  [](const SuffixStore& s) {
                    Bytes sa = FileImage().header(5, 1, 2, 3, 8).saFields(4, 8).bytes();
                    // Cuts the 56-byte header inside its last field: the length starts at byte 48,
                    // so only two of its bytes are left.
                    sa.resize(50);
                    RestoreSaFile(s, 8, sa);
                  },
                  "bwt_restore_sa", kShortSa},
        FaultCase{"SaEntryMissing",
                  [](const SuffixStore& s) {
                    // A length of 8 with interval 4 takes two entries, but the file ends after the
                    // first.
                    RestoreSaFile(s, 8,
                                  FileImage().header(5, 1, 2, 3, 8).saFields(4, 8).u64(4).bytes());
                  },
                  "bwt_restore_sa", kShortSa},
        FaultCase{"SaEntryCut",
                  [](const SuffixStore& s) {
                    Bytes sa =
                        FileImage().header(5, 1, 2, 3, 8).saFields(4, 8).u64(4).u64(8).bytes();
                    // Leaves 71 of the 72 bytes, so the last entry lacks its top byte.
                    sa.pop_back();
                    RestoreSaFile(s, 8, sa);
                  },
                  "bwt_restore_sa", kShortSa},
        // A record of a host's own making: no file could hold its transform.
        FaultCase{
            "SaEntriesBeyondAnyFile",
            [](const SuffixStore& s) {
              // Interval 1 calls for 2^60 entries of 8 bytes, which is 2^63 bytes and more than a
              // signed 64-bit size can hold. The file has only its header, and the call must
              // report it as too short instead of failing on the arithmetic or on memory.
              bwt_t* bwt = InUse(NewRecord(5, {0, 1, 2, 3, 1ull << 60}, {}, 1, {}));
              bwt_restore_sa(
                  s.Write(
                       "index.sa",
                       FileImage().header(5, 1, 2, 3, 1ull << 60).saFields(1, 1ull << 60).bytes())
                      .c_str(),
                  bwt);
            },
            "bwt_restore_sa", kShortSa},
        FaultCase{"BwtHeaderToFullDevice",
                  [](const SuffixStore&) {
                    // On Linux, writes to /dev/full fail for lack of space. A header of 40 bytes
                    // fits in a usual stream buffer, so the error may show only when the stream is
                    // flushed or closed, and it must be noticed there too.
                    bwt_dump_bwt("/dev/full", InUse(NewRecord(1, {0, 1, 2, 3, 4}, {}, 1, {})));
                  },
                  "bwt_dump_bwt", kShortWrite},
        FaultCase{"BwtWordsToFullDevice",
                  [](const SuffixStore&) {
                    // The 2^20 words take 4 MiB, far more than a usual stream buffer, so here the
                    // failure comes up while the words are being written.
                    bwt_dump_bwt("/dev/full",
                                 InUse(NewRecord(1, {0, 1, 2, 3, 4},
                                                 std::vector<uint32_t>(1 << 20, 7), 1, {})));
                  },
                  "bwt_dump_bwt", kShortWrite},
        FaultCase{
            "SaToFullDevice",
            [](const SuffixStore&) {
              bwt_dump_sa("/dev/full", InUse(NewRecord(1, {0, 1, 2, 3, 4}, {}, 4, {kAllOnes, 4})));
            },
            "bwt_dump_sa", kShortWrite}),
    [](const auto& info) { return std::string(info.param.label); });

// A folder opens like a file, and its length reads as 2^63 - 1 bytes.
struct FolderCase {
  const char* label;
  // Takes the fixture besides the folder, because the SA case has to load a record first.
  std::function<void(const SuffixStore&, const std::string&)> restore;
  const char* func;
  // The word that opens the message and tells which of the two files was at fault.
  const char* file;
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.label; }

class FolderForFile : public SuffixStore, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FolderForFile, IsReportedAsNotARegularFile) {
  const std::string folder = Path("index");
  // Created before the child process starts, so that the path exists and the refusal is about its
  // kind, not its absence.
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  EXPECT_EXIT(GetParam().restore(*this, folder), ::testing::ExitedWithCode(1),
              FatalRegex(GetParam().func, std::string(GetParam().file) + " file '" + folder +
                                              "' is not a regular file."));
}

INSTANTIATE_TEST_SUITE_P(
    Files, FolderForFile,
    ::testing::Values(FolderCase{"Bwt",
                                 [](const SuffixStore&, const std::string& folder) {
                                   bwt_restore_bwt(folder.c_str());
                                 },
                                 "bwt_restore_bwt", "BWT"},
                      FolderCase{"Sa",
                                 [](const SuffixStore& s, const std::string& folder) {
                                   bwt_restore_sa(folder.c_str(), InUse(s.LoadBwt(8)));
                                 },
                                 "bwt_restore_sa", "SA"}),
    [](const auto& info) { return std::string(info.param.label); });

// ------------------------------------------------------------------- the host

struct OpenCase {
  const char* label;
  std::function<void(const char*)> open;
  const char* func;
  const char* mode;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.label; }

class FailedOpen : public SuffixStore, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(FailedOpen, NamesTheFileAndExits) {
  // The parent folder is missing, not just the file, because mode "wb" would simply create a
  // missing file. This way reading and writing both fail with the same system error.
  const std::string path = Path("no-such-folder/index");
  const OpenCase& c = GetParam();
  EXPECT_EXIT(c.open(path.c_str()), ::testing::ExitedWithCode(1),
              LineRegex(std::string(c.func) + ": cannot open file '" + path + "' with mode '" +
                        c.mode + "': No such file or directory"));
}

INSTANTIATE_TEST_SUITE_P(
    Host, FailedOpen,
    ::testing::Values(
        OpenCase{"DumpBwt",
                 [](const char* p) {
                   bwt_dump_bwt(p, InUse(NewRecord(1, {0, 1, 2, 3, 4}, {}, 1, {})));
                 },
                 "bwt_dump_bwt", "wb"},
        OpenCase{"DumpSa",
                 [](const char* p) {
                   bwt_dump_sa(p, InUse(NewRecord(1, {0, 1, 2, 3, 4}, {}, 1, {kAllOnes})));
                 },
                 "bwt_dump_sa", "wb"},
        OpenCase{"RestoreBwt", [](const char* p) { bwt_restore_bwt(p); }, "bwt_restore_bwt", "rb"},
        OpenCase{"RestoreSa",
                 [](const char* p) {
                   // A zeroed record is enough, as the file fails to open before anything could be
                   // compared with it.
                   bwt_restore_sa(p, InUse(static_cast<bwt_t*>(std::calloc(1, sizeof(bwt_t)))));
                 },
                 "bwt_restore_sa", "rb"}),
    [](const auto& info) { return std::string(info.param.label); });

struct CountCase {
  const char* label;
  uint8_t byte;
  uint32_t counts;  // byte j: occurrences of symbol j
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.label; }

class CountTable : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountTable, CountsTheFourSymbolsOfAByte) {
  // Starts from zeros, so an entry that is never filled reads as 0 and fails the comparison.
  bwt_t bwt = {};
  bwt_gen_cnt_table(&bwt);
  EXPECT_EQ(bwt.cnt_table[GetParam().byte], GetParam().counts);
}

// A byte holds four symbols of 2 bits. 0xD5 is 11 01 01 01 in binary, with symbol 1 three times
// and symbol 3 once, which gives 0x01000300. 0x1B and 0xE4 hold the same symbols in opposite order
// and must have equal counts.
INSTANTIATE_TEST_SUITE_P(Host, CountTable,
                         ::testing::Values(CountCase{"AllSymbolZero", 0x00, 0x00000004},
                                           CountCase{"AllSymbolThree", 0xFF, 0x04000000},
                                           CountCase{"AllSymbolTwo", 0xAA, 0x00040000},
                                           CountCase{"OneOfEach", 0x1B, 0x01010101},
                                           CountCase{"OneOfEachReversed", 0xE4, 0x01010101},
                                           CountCase{"TwoZerosTwoOnes", 0x05, 0x00000202},
                                           CountCase{"ThreeOnesOneThree", 0xD5, 0x01000300}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(CountTableEntries, EachHoldsFourSymbols) {
  bwt_t bwt = {};
  bwt_gen_cnt_table(&bwt);
  for (int i = 0; i < 256; ++i) {
    const uint32_t c = bwt.cnt_table[i];
    // The shift binds tighter than the mask, so each term is one byte of the entry. The four
    // counts must add up to 4 for every byte value, including those without a case above.
    EXPECT_EQ((c & 0xFF) + (c >> 8 & 0xFF) + (c >> 16 & 0xFF) + (c >> 24), 4u) << "byte " << i;
  }
}

}  // namespace
