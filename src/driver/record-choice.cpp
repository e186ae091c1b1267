/*
 * Finds a record by the first word of its header and hands it over by copy or by move.
 */
#include "relief/driver/record-choice.h"

#include <stdexcept>

std::string sequenceName(const std::string& header) {
  const std::size_t begin = header.find_first_not_of("> \t\r");
  if (begin == std::string::npos) return "";
  // When no blank follows, npos - begin still exceeds what is left, so substr runs to the end.
  return header.substr(begin, header.find_first_of(" \t\r", begin) - begin);
}

FastaRecord takeRecord(std::map<std::string, std::string>& records, const std::string& path,
                       const std::string& name, bool keep) {
  // With an empty name the map must not be empty, as begin() is dereferenced below.
  auto chosen = records.begin();
  if (!name.empty()) {
    while (chosen != records.end() && sequenceName(chosen->first) != name) ++chosen;
    if (chosen == records.end()) {
      constexpr int kListed = 10;
      std::string present;
      int listed = 0;
      for (const auto& record : records) {
        // Twelve records list ten names, then "and 2 more".
        if (listed == kListed) {
          present += " and " + std::to_string(records.size() - kListed) + " more";
          break;
        }
        present += (listed++ ? ", " : "") + sequenceName(record.first);
      }
      throw std::runtime_error("no record named " + name + " in " + path + "; it holds " + present);
    }
  }
  if (keep) return FastaRecord{chosen->first, chosen->second};
  return FastaRecord{chosen->first, std::move(chosen->second)};
}
