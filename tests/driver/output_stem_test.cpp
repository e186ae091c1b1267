#include <gtest/gtest.h>

#include "relief/driver/output-stem.h"

namespace {

TEST(OutputStem, DropsTheFolderThenOneCompressionOrIndexThenOneFastaExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"MG1655-K12.fasta.gz", "MG1655-K12"},
      {"/data/genomes/H1.fa", "H1"},
      {"a/b.fna", "b"},
      {"x.fas.gz", "x"},
      {"x.fa.fa", "x.fa"},  // one extension only
      {"x.gz.fa", "x.gz"},  // .gz only at the end
      {"x.fna.xz", "x"},
      {"x.fa.bz2", "x"},
      {"x.fa.xz.gz", "x.fa.xz"},  // one compression only
      {"-", "stdin"},             // standard input
      {"x.fa.zst", "x.fa.zst"},   // not read
      {"x.FA", "x.FA"},           // extensions as written
      {"reads.fastq.gz", "reads.fastq"},
      {"contigs", "contigs"},
      {".fa", ""},
      {"dir/", ""},
      {"index/G.rix", "G"},     // a saved index, named after its genome
      {"G.fa.rix", "G"},        // or after its genome's file
      {"G.rix.gz", "G.rix"},    // compressed, no index
  };
  for (const auto& [path, stem] : cases) EXPECT_EQ(outputStem(path), stem) << path;
}

}  // namespace
