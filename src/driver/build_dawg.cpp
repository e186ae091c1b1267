// relief: the repeat silhouette of a target sequence against a reference.
#include <iostream>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/fasta-reader.h"
#include "driver/file-clash.h"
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

// The record relief uses, with a warning for what would silently give an
// unexpected silhouette.
FastaRecord readRecord(const std::string& path) {
  FastaRecord record = readReferenceRecord(path);
  if (record.sequence.empty())
    std::cerr << "relief: warning: " << path << " holds no sequence" << std::endl;
  else if (record.sequence.find('\r') != std::string::npos)
    std::cerr << "relief: warning: the lines of " << path
              << " end in carriage returns, which are counted as sequence characters" << std::endl;
  return record;
}

int run(const Options& options) {
  const std::string& reference_path = options.positional[0];
  const std::string& target_path = options.positional[1];
  const std::string& output_path = options.positional[2];

  std::vector<NamedFile> outputs{{"the output", output_path}};
  if (!options.records_path.empty()) outputs.push_back({"the records file", options.records_path});
  const std::string clash =
      findFileClash({{"the reference", reference_path}, {"the target", target_path}}, outputs);
  if (!clash.empty()) {
    std::cerr << "relief: " << clash << std::endl;
    return 2;
  }

  // Opened before the long work, so that an output that cannot be written
  // fails at once; until committed they exist only under temporary names.
  ReplacingFile output(output_path);
  std::unique_ptr<RecordsFile> records;
  if (!options.records_path.empty())
    records = std::make_unique<RecordsFile>(options.records_path);

  FastaRecord reference = readRecord(reference_path);
  FastaRecord target = target_path == reference_path ? reference : readRecord(target_path);
  requireIndexable(reference_path, reference);
  requireIndexable(target_path, target);
  std::cout << "Target and source of size " << reference.sequence.size() << ","
            << target.sequence.size() << " respectively" << std::endl;
  target.sequence += '$';

  auto graph = std::make_unique<CDAWG>(reference.sequence);
  std::string().swap(reference.sequence);  // the graph keeps its own copy
  std::cout << "Dawg built.. " << std::endl;

  std::vector<int> silhouette(target.sequence.size());
  if (records) records->setSequenceName(sequenceName(target.header));
  scanTarget(*graph, target.sequence, silhouette.data(), records.get());
  if (records) records->commit();
  std::cout << "Saving ..." << std::endl;
  saveRelief(nullptr, target.sequence, output, silhouette.data());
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
  for (std::size_t k = 3; k < options.positional.size(); ++k)
    std::cerr << "relief: ignoring extra argument " << options.positional[k] << std::endl;
  try {
    return run(options);
  } catch (const std::bad_alloc&) {
    std::cerr << "relief: out of memory" << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "relief: " << e.what() << std::endl;
  }
  return 1;
}
