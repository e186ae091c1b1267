// The two suffix_store restores on any pair of files, with a host whose fatal
// report throws, so that a refused file ends one run and not the fuzzer. The
// first two bytes (little-endian) give the length of the BWT file, the rest
// is the SA file. A restored record must hold what its file says: dumped
// again, it gives back the file's bytes.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz-input.h"
#include "relief/bwt/suffix-store.h"

namespace {

struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string slurp(const std::string& path) {
  std::string content;
  std::FILE* in = std::fopen(path.c_str(), "rb");
  FUZZ_CHECK(in != nullptr);
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
    content.append(buffer, got);
  std::fclose(in);
  return content;
}

// Destroys the record when the run ends, however it ends.
struct Record {
  bwt_t* bwt = nullptr;
  ~Record() { bwt_destroy(bwt); }
};

void checkBwt(const bwt_t* bwt, const std::string& file) {
  FUZZ_CHECK(bwt->primary <= bwt->seq_len && bwt->seq_len == bwt->L2[4] && bwt->L2[0] == 0);
  for (int i = 1; i < 4; ++i) FUZZ_CHECK(bwt->L2[i] <= bwt->L2[i + 1]);
  FUZZ_CHECK(bwt->bwt_size == (file.size() - 40) / 4);
  FUZZ_CHECK(bwt->seq_len / 16 + (bwt->seq_len % 16 != 0) <= bwt->bwt_size);
  const std::string dumped = fuzz_input::scratch() / "dumped.bwt";
  bwt_dump_bwt(dumped.c_str(), bwt);
  FUZZ_CHECK(slurp(dumped) == file.substr(0, 40 + 4 * bwt->bwt_size));
}

// The dump writes the record's counts (from the BWT file) and zero reserved
// bytes; everything else comes back as the SA file has it.
void checkSa(const bwt_t* bwt, const std::string& file, const std::string& bwtFile) {
  FUZZ_CHECK(bwt->sa_intv > 0);
  FUZZ_CHECK(bwt->n_sa == bwt->seq_len / static_cast<bwtint_t>(bwt->sa_intv) + 1);
  FUZZ_CHECK(bwt->sa[0] == ~static_cast<bwtint_t>(0));
  for (bwtint_t i = 1; i < bwt->n_sa; ++i) FUZZ_CHECK(bwt->sa[i] <= bwt->seq_len);
  std::string expected = file.substr(0, 56 + 8 * (bwt->n_sa - 1));
  expected.replace(8, 32, bwtFile.substr(8, 32));
  expected.replace(44, 4, std::string(4, '\0'));
  const std::string dumped = fuzz_input::scratch() / "dumped.sa";
  bwt_dump_sa(dumped.c_str(), bwt);
  FUZZ_CHECK(slurp(dumped) == expected);
}

}  // namespace

// --- The host --------------------------------------------------------------

FILE* err_xopen_core(const char* func, const char* file_name, const char* mode) {
  FILE* fp = std::fopen(file_name, mode);
  if (!fp) throw Refused(std::string(func) + ": cannot open " + file_name);
  return fp;
}

void err_fatal_simple_core(const char* func, const char* message) {
  throw Refused(std::string(func) + ": " + message);
}

void bwt_gen_cnt_table(bwt_t* bwt) { std::memset(bwt->cnt_table, 0, sizeof bwt->cnt_table); }

// ---------------------------------------------------------------------------

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::size_t bwtLength = std::min<std::size_t>(data[0] | data[1] << 8, size - 2);
  const std::string bwtFile(reinterpret_cast<const char*>(data) + 2, bwtLength);
  const std::string saFile(reinterpret_cast<const char*>(data) + 2 + bwtLength,
                           size - 2 - bwtLength);
  const std::string bwtPath = fuzz_input::writeFile("index.bwt", bwtFile.data(), bwtFile.size());
  const std::string saPath = fuzz_input::writeFile("index.sa", saFile.data(), saFile.size());

  Record record;
  try {
    record.bwt = bwt_restore_bwt(bwtPath.c_str());
  } catch (const Refused&) {
    return 0;
  }
  checkBwt(record.bwt, bwtFile);
  try {
    bwt_restore_sa(saPath.c_str(), record.bwt);
  } catch (const Refused&) {
    FUZZ_CHECK(record.bwt->sa == nullptr && record.bwt->n_sa == 0);
    return 0;
  }
  checkSa(record.bwt, saFile, bwtFile);
  return 0;
}
