#include "relief/bwt/suffix-store.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>

namespace {

const bwtint_t kHeaderBytes = 40;    // primary and L2[1..4]
const bwtint_t kSaHeaderBytes = 56;  // the same, then the interval field and seq_len
const bwtint_t kBasesPerWord = 16;   // of the transform, at 2 bits a base
const std::size_t kChunkBytes = 1 << 14;

const char kShortWrite[] = "short write while dumping.";
const char kNoMemory[] = "cannot allocate memory.";

// Writes `count` values as little-endian integers of sizeof(T) bytes each.
template <typename T>
bool WriteLittleEndian(FILE* fp, const T* values, std::size_t count) {
  unsigned char buffer[kChunkBytes];
  const std::size_t perChunk = kChunkBytes / sizeof(T);
  while (count > 0) {
    const std::size_t n = std::min(count, perChunk);
    for (std::size_t i = 0; i < n; ++i) {
      const uint64_t value = values[i];
      for (std::size_t b = 0; b < sizeof(T); ++b)
        buffer[i * sizeof(T) + b] = static_cast<unsigned char>(value >> (8 * b));
    }
    if (std::fwrite(buffer, sizeof(T), n, fp) != n) return false;
    values += n;
    count -= n;
  }
  return true;
}

// Reads up to `count` little-endian integers of sizeof(T) bytes each; returns
// how many were read whole.
template <typename T>
std::size_t ReadLittleEndian(FILE* fp, T* values, std::size_t count) {
  unsigned char buffer[kChunkBytes];
  const std::size_t perChunk = kChunkBytes / sizeof(T);
  std::size_t done = 0;
  while (done < count) {
    const std::size_t want = std::min(count - done, perChunk);
    const std::size_t got = std::fread(buffer, sizeof(T), want, fp);
    for (std::size_t i = 0; i < got; ++i) {
      uint64_t value = 0;
      for (std::size_t b = 0; b < sizeof(T); ++b)
        value |= static_cast<uint64_t>(buffer[i * sizeof(T) + b]) << (8 * b);
      values[done + i] = static_cast<T>(value);
    }
    done += got;
    if (got < want) break;
  }
  return done;
}

// Length of an open file in bytes, or -1 if it cannot be taken. Leaves the
// file positioned at its start.
off_t FileLength(FILE* fp) {
  if (fseeko(fp, 0, SEEK_END) != 0) return -1;
  const off_t length = ftello(fp);
  if (fseeko(fp, 0, SEEK_SET) != 0) return -1;
  return length;
}

// A folder or device opens like a file, but its length is no file length (a
// folder's reads as 2^63 - 1 bytes).
bool IsRegularFile(FILE* fp) {
  struct stat status;
  return fstat(fileno(fp), &status) == 0 && S_ISREG(status.st_mode);
}

std::string NotRegularFile(const char* kind, const char* fn) {
  return std::string(kind) + " file '" + fn + "' is not a regular file.";
}

// The header of a BWT file holds a primary index within the sequence and
// cumulative counts that never decrease, and the file holds at least the
// words that the sequence takes at 2 bits a base (an index may store more,
// such as occurrence counts between them); what the words hold is not checked.
std::string HeaderFault(const bwt_t* bwt) {
  if (bwt->primary > bwt->seq_len)
    return "BWT file has primary " + std::to_string(bwt->primary) + " beyond its sequence length " +
           std::to_string(bwt->seq_len) + ".";
  for (int i = 1; i < 4; ++i)
    if (bwt->L2[i] > bwt->L2[i + 1])
      return "BWT file has cumulative counts that decrease: L2[" + std::to_string(i) + "] is " +
             std::to_string(bwt->L2[i]) + ", L2[" + std::to_string(i + 1) + "] is " +
             std::to_string(bwt->L2[i + 1]) + ".";
  const bwtint_t needed = bwt->seq_len / kBasesPerWord + (bwt->seq_len % kBasesPerWord != 0);
  if (bwt->bwt_size < needed)
    return "BWT file holds " + std::to_string(bwt->bwt_size) + " words, fewer than the " +
           std::to_string(needed) + " that its " + std::to_string(bwt->seq_len) + " bases take.";
  return std::string();
}

// Flushes and closes a dumped file, reporting any write that did not reach it.
void FinishDump(const char* func, FILE* fp, bool written) {
  if (std::fflush(fp) != 0) written = false;
  const bool closed = std::fclose(fp) == 0;
  if (!written)
    err_fatal_simple_core(func, kShortWrite);
  else if (!closed)
    err_fatal_simple_core(func, "failed to close the file after dumping.");
}

void Header(const bwt_t* bwt, bwtint_t header[5]) {
  header[0] = bwt->primary;
  for (int i = 1; i <= 4; ++i) header[i] = bwt->L2[i];
}

}  // namespace

void bwt_dump_bwt(const char* fn, const bwt_t* bwt) {
  FILE* fp = err_xopen_core("bwt_dump_bwt", fn, "wb");
  bwtint_t header[5];
  Header(bwt, header);
  const bool written = WriteLittleEndian(fp, header, 5) &&
                       WriteLittleEndian(fp, bwt->bwt, static_cast<std::size_t>(bwt->bwt_size));
  FinishDump("bwt_dump_bwt", fp, written);
}

void bwt_dump_sa(const char* fn, const bwt_t* bwt) {
  FILE* fp = err_xopen_core("bwt_dump_sa", fn, "wb");
  bwtint_t header[7];
  Header(bwt, header);
  header[5] = static_cast<uint32_t>(bwt->sa_intv);  // bytes 4-7 of the field stay zero
  header[6] = bwt->seq_len;
  const std::size_t entries = bwt->n_sa > 0 ? static_cast<std::size_t>(bwt->n_sa - 1) : 0;
  const bool written =
      WriteLittleEndian(fp, header, 7) && WriteLittleEndian(fp, bwt->sa + 1, entries);
  FinishDump("bwt_dump_sa", fp, written);
}

bwt_t* bwt_restore_bwt(const char* fn) {
  const char* func = "bwt_restore_bwt";
  bwt_t* bwt = static_cast<bwt_t*>(std::calloc(1, sizeof(bwt_t)));
  if (bwt == nullptr) {
    err_fatal_simple_core(func, kNoMemory);
    return nullptr;
  }
  FILE* fp = err_xopen_core(func, fn, "rb");
  auto fail = [&](const std::string& message) -> bwt_t* {
    std::fclose(fp);
    bwt_destroy(bwt);
    err_fatal_simple_core(func, message.c_str());
    return nullptr;
  };

  if (!IsRegularFile(fp)) return fail(NotRegularFile("BWT", fn));
  const off_t length = FileLength(fp);
  if (length < 0) return fail("cannot take the length of the BWT file.");
  if (static_cast<bwtint_t>(length) < kHeaderBytes)
    return fail("BWT file is shorter than its 40-byte header.");

  bwtint_t header[5] = {0, 0, 0, 0, 0};
  if (ReadLittleEndian(fp, header, 5) != 5) return fail("cannot read the BWT file's header.");
  bwt->primary = header[0];
  for (int i = 1; i <= 4; ++i) bwt->L2[i] = header[i];
  bwt->seq_len = bwt->L2[4];
  // Up to three trailing bytes that make no whole word are ignored.
  bwt->bwt_size = (static_cast<bwtint_t>(length) - kHeaderBytes) / 4;
  const std::string fault = HeaderFault(bwt);
  if (!fault.empty()) return fail(fault);

  bwt->bwt = static_cast<uint32_t*>(std::calloc(static_cast<std::size_t>(bwt->bwt_size), 4));
  if (bwt->bwt == nullptr && bwt->bwt_size > 0) return fail(kNoMemory);
  if (ReadLittleEndian(fp, bwt->bwt, static_cast<std::size_t>(bwt->bwt_size)) != bwt->bwt_size)
    return fail("cannot read the BWT file's words.");

  std::fclose(fp);
  bwt_gen_cnt_table(bwt);
  return bwt;
}

void bwt_restore_sa(const char* fn, bwt_t* bwt) {
  const char* func = "bwt_restore_sa";
  const char* shortFile = "SA file is shorter than its header and entries require.";
  FILE* fp = err_xopen_core(func, fn, "rb");
  auto fail = [&](const std::string& message) {
    std::fclose(fp);
    err_fatal_simple_core(func, message.c_str());
  };

  if (!IsRegularFile(fp)) return fail(NotRegularFile("SA", fn));
  const off_t length = FileLength(fp);
  bwtint_t header[7];
  if (length < static_cast<off_t>(kSaHeaderBytes) || ReadLittleEndian(fp, header, 7) != 7)
    return fail(shortFile);

  // header[1..4] are the file's L2 entries: neither compared nor kept.
  if (header[0] != bwt->primary) return fail("SA-BWT inconsistency: primary is not the same.");
  bwt->sa_intv = static_cast<int32_t>(static_cast<uint32_t>(header[5]));
  if (header[6] != bwt->seq_len) return fail("SA-BWT inconsistency: seq_len is not the same.");
  if (bwt->sa_intv <= 0) return fail("SA file has a sampling interval of 0 or below.");

  // One entry for each of the positions 0, sa_intv, 2 * sa_intv, ... up to seq_len.
  const bwtint_t interval = static_cast<bwtint_t>(bwt->sa_intv);
  const bwtint_t n_sa = (bwt->seq_len + interval) / interval;
  if ((static_cast<bwtint_t>(length) - kSaHeaderBytes) / 8 < n_sa - 1) return fail(shortFile);

  bwtint_t* sa = static_cast<bwtint_t*>(std::calloc(static_cast<std::size_t>(n_sa), 8));
  if (sa == nullptr) return fail(kNoMemory);
  sa[0] = ~static_cast<bwtint_t>(0);
  const std::size_t entries = static_cast<std::size_t>(n_sa - 1);
  if (ReadLittleEndian(fp, sa + 1, entries) != entries) {
    std::free(sa);
    return fail(shortFile);
  }
  for (bwtint_t i = 1; i < n_sa; ++i) {
    if (sa[i] > bwt->seq_len) {
      const std::string message = "SA file has entry sa[" + std::to_string(i) +
                                  "] = " + std::to_string(sa[i]) + " beyond the sequence length " +
                                  std::to_string(bwt->seq_len) + ".";
      std::free(sa);
      return fail(message);
    }
  }

  std::free(bwt->sa);
  bwt->sa = sa;
  bwt->n_sa = n_sa;
  std::fclose(fp);
}

void bwt_destroy(bwt_t* bwt) {
  if (bwt == nullptr) return;
  std::free(bwt->sa);
  std::free(bwt->bwt);
  std::free(bwt);
}
