// Dumps a small transform with the ready host and reads it back.
#include <cstdio>
#include <cstring>

#include <relief/bwt/suffix-store.h>

int main() {
  uint32_t words[2] = {0x1b1b1b1bu, 0xe4e4e4e4u};
  bwt_t bwt;
  std::memset(&bwt, 0, sizeof bwt);
  bwt.primary = 3;
  bwt.seq_len = 16;
  bwt.L2[4] = 16;
  bwt.bwt_size = 2;
  bwt.bwt = words;
  bwt_dump_bwt("example.bwt", &bwt);
  bwt_t* restored = bwt_restore_bwt("example.bwt");
  std::printf("restored %llu words, primary %llu\n",
              static_cast<unsigned long long>(restored->bwt_size),
              static_cast<unsigned long long>(restored->primary));
  bwt_destroy(restored);
}
