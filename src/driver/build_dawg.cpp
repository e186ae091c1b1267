// relief: the repeat silhouette of a target sequence against a reference.
#include <iostream>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/fasta-reader.h"
#include "driver/relief-records.h"
#include "driver/relief-scan.h"
#include "driver/silhouette-file.h"
#include "graph/cdawg.h"

namespace {

constexpr const char* kVersion = "relief " RELIEF_VERSION;
constexpr const char* kUsage =
    "usage: relief [--records FILE] REFERENCE TARGET OUTPUT\n"
    "\n"
    "Builds the word graph of the reference, walks the target through it and\n"
    "writes the target's repeat silhouette to OUTPUT: one integer per target\n"
    "position, the length of the longest repeated reference word that covers it\n"
    "(at least 1). FASTA files may be gzip-compressed; of a file with several\n"
    "records, the one with the smallest header line is used.\n"
    "\n"
    "  --records FILE  also write every repeat found, one per line:\n"
    "                  name, start, end (half-open), height, frequency\n"
    "  -h, --help      show this help\n"
    "      --version   show the version\n";

struct Options {
  std::vector<std::string> positional;
  std::string records_path;
};

// The first word of a header line, without its '>'.
std::string sequenceName(const std::string& header) {
  const std::size_t begin = header.find_first_not_of("> \t\r");
  if (begin == std::string::npos) return "";
  return header.substr(begin, header.find_first_of(" \t\r", begin) - begin);
}

// Text positions are 32-bit signed, and the target gets its delimiter.
void requireIndexable(const std::string& path, const FastaRecord& record) {
  constexpr std::size_t kLongest = std::numeric_limits<int>::max() - 1;
  if (record.sequence.size() > kLongest)
    throw std::runtime_error("sequence of " + path + " is longer than " + std::to_string(kLongest) +
                             " bases");
}

int run(const Options& options) {
  const std::string& reference_path = options.positional[0];
  const std::string& target_path = options.positional[1];
  const std::string& output_path = options.positional[2];

  FastaRecord reference = readReferenceRecord(reference_path);
  FastaRecord target = target_path == reference_path ? reference : readReferenceRecord(target_path);
  requireIndexable(reference_path, reference);
  requireIndexable(target_path, target);
  std::cout << "Target and source of size " << reference.sequence.size() << ","
            << target.sequence.size() << " respectively" << std::endl;
  target.sequence += '$';

  auto graph = std::make_unique<CDAWG>(reference.sequence);
  std::string().swap(reference.sequence);  // the graph keeps its own copy
  std::cout << "Dawg built.. " << std::endl;

  std::vector<int> silhouette(target.sequence.size());
  std::unique_ptr<RecordsFile> records;
  if (!options.records_path.empty())
    records = std::make_unique<RecordsFile>(options.records_path, sequenceName(target.header));
  scanTarget(*graph, target.sequence, silhouette.data(), records.get());
  if (records) records->commit();
  saveRelief(nullptr, std::move(target.sequence), output_path, silhouette.data());
  graph.reset();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (options_done || arg.empty() || arg[0] != '-' || arg == "-") {
      options.positional.push_back(arg);
    } else if (arg == "--") {
      options_done = true;
    } else if (arg == "-h" || arg == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--version") {
      std::cout << kVersion << '\n';
      return 0;
    } else if (arg == "--records" && i + 1 < argc) {
      options.records_path = argv[++i];
    } else {
      std::cerr << "relief: "
                << (arg == "--records" ? "--records needs a file name" : "unknown option " + arg)
                << "\n"
                << kUsage;
      return 2;
    }
  }
  if (options.positional.size() < 3) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    return run(options);
  } catch (const std::bad_alloc&) {
    std::cerr << "relief: out of memory" << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "relief: " << e.what() << std::endl;
  }
  return 1;
}
