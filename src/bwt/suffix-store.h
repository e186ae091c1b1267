// Dumping and restoring the two files of a Burrows-Wheeler index: the BWT file
// (primary index, counts and the transform) and the sampled suffix-array file.
// Both are flat little-endian layouts:
//
//   BWT file: primary (8) | L2[1..4] (4 x 8) | bwt words (4 each)
//   SA file:  primary (8) | L2[1..4] (4 x 8) | sa_intv (4) + 4 zero bytes |
//             seq_len (8) | sa[1..n_sa-1] (8 each)
//
// A program that links this library supplies err_xopen_core,
// err_fatal_simple_core and bwt_gen_cnt_table (see the end of this header).
#ifndef RELIEF_SUFFIX_STORE_H
#define RELIEF_SUFFIX_STORE_H

#include <cstdint>
#include <cstdio>

typedef uint64_t bwtint_t;

struct bwt_t {
  bwtint_t primary;         // primary index of the transform
  bwtint_t L2[5];           // counts; L2[1..4] are stored, L2[4] is the sequence length
  bwtint_t seq_len;         // length of the indexed sequence
  bwtint_t bwt_size;        // number of 32-bit words in bwt
  uint32_t* bwt;            // the transform, bwt_size words
  uint32_t cnt_table[256];  // filled by bwt_gen_cnt_table
  int32_t sa_intv;          // sampling interval of the suffix array
  bwtint_t n_sa;            // number of entries in sa
  bwtint_t* sa;             // sampled suffix array; sa[0] is all ones and never stored
};

// Writes the BWT file of `bwt` (which must hold bwt_size words).
void bwt_dump_bwt(const char* fn, const bwt_t* bwt);

// Writes the SA file of `bwt` (which must hold n_sa >= 1 entries).
void bwt_dump_sa(const char* fn, const bwt_t* bwt);

// Loads a BWT file into a new record (calloc'ed, as is its bwt array) and fills
// its count table. L2[0], sa_intv, n_sa and sa stay zero or null. Fatal: a
// path that is no regular file, a file shorter than its header, a primary
// beyond the sequence length, counts L2[1..4] that decrease, fewer words than
// the sequence takes at 16 bases a word; all of them found before the words
// are read.
bwt_t* bwt_restore_bwt(const char* fn);

// Loads the SA file belonging to a record returned by bwt_restore_bwt: its
// primary index and sequence length must agree with the record's. Fatal as
// well: a path that is no regular file, an interval of 0 or below, fewer
// entries than the interval requires, an entry beyond the sequence length.
void bwt_restore_sa(const char* fn, bwt_t* bwt);

// Frees sa, bwt and the record itself; does nothing for a null record.
void bwt_destroy(bwt_t* bwt);

// --- Supplied by the host program -------------------------------------------

// Opens `file_name` with `mode` ("rb" or "wb"); does not return on failure.
// `func` names the calling function, for the report.
FILE* err_xopen_core(const char* func, const char* file_name, const char* mode);

// Reports a fatal error raised in `func` and ends the process. Should it
// return all the same, the caller gives up the operation without loading or
// writing anything further.
void err_fatal_simple_core(const char* func, const char* message);

// Fills bwt->cnt_table once the header and the transform are loaded.
void bwt_gen_cnt_table(bwt_t* bwt);

#endif
