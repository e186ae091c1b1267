// Splits a BED12 record of two blocks.
#include <cstdio>
#include <vector>

#include <relief/blocks/interval-blocks.h>

// Block starts count from the record's own start, so the blocks are 100-110 and 180-200, 30 bases
// together.
int main() {
  BED bed;
  bed.chromosome = "chr1";
  bed.start = 100;
  bed.end = 200;
  bed.fields = {"chr1", "100", "200", "x", "0", "+", "100", "200", "0", "2", "10,20,", "0,80,"};
  std::vector<BED> blocks;
  GetBedBlocks(bed, blocks);
  std::printf("%zu blocks, %d bases\n", blocks.size(), GetTotalBlockLength(blocks));
}
