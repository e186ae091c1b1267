// The full and the trimmed DAWG of a short text, checked word by word
// against a brute-force count. The first byte chooses the alphabet size and
// the trim; every further byte is a character, and 0xFF starts a new
// sequence.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fuzz-input.h"
#include "graph-probes.h"
#include "relief/graph/dawg.h"

namespace {

const std::size_t kMaxText = 48;

// Every path from the root of at most `depth` characters, with the vertex it
// ends on, in breadth-first order.
template <class V>
std::vector<std::pair<std::string, V*>> paths(V* root, std::size_t depth) {
  std::vector<std::pair<std::string, V*>> found{{"", root}};
  for (std::size_t next = 0; next < found.size(); ++next) {
    const auto [word, v] = found[next];
    if (word.size() == depth) continue;
    for (auto [label, target] : relief::outEdges(v)) found.push_back({word + label, target});
  }
  return found;
}

std::set<std::string> wordsOfText(const std::string& raw, std::size_t longest) {
  std::set<std::string> words;
  for (std::size_t start = 0; start < raw.size(); ++start)
    for (std::size_t length = 1; length <= longest && start + length <= raw.size(); ++length)
      words.insert(raw.substr(start, length));
  return words;
}

std::string rawText(const CTextContainer& text) {
  std::string raw;
  for (std::size_t i = 0; i < text.length_raw(); ++i)
    raw += text.get_character(static_cast<int>(i));
  return raw;
}

// The full DAWG has one path per word of the text, and the vertex of each
// word holds exactly its end positions.
void checkFull(const std::shared_ptr<const CTextContainer>& text, const std::string& raw) {
  const CDAWG g(text);
  FUZZ_CHECK(g.getRoot()->getFrequency() == static_cast<int>(raw.size()));
  const auto all = paths(g.getRoot(), raw.size() + 1);
  std::set<std::string> spelled;
  for (const auto& [word, v] : all) {
    if (word.empty()) continue;
    spelled.insert(word);
    const std::vector<int> found = occurrences(raw, word);
    FUZZ_CHECK(!found.empty());
    FUZZ_CHECK(sortedPositions(v) == found);
    FUZZ_CHECK(v->getFrequency() == static_cast<int>(found.size()));
    FUZZ_CHECK(v->llp() >= static_cast<int>(word.size()));
  }
  FUZZ_CHECK(spelled == wordsOfText(raw, raw.size()));
}

// The trimmed DAWG has a path for every word of at most k characters, with
// its end positions; a longer path spells a word of the text and ends where
// its last k characters do.
void checkTrimmed(const std::shared_ptr<const CTextContainer>& text, const std::string& raw,
                  int k) {
  const CTrimmedDAWG g(text, k);
  auto* root = g.getRoot();
  FUZZ_CHECK(root->getFrequency() == static_cast<int>(raw.size()));
  std::set<std::string> spelled;
  for (const auto& [word, v] : paths(root, static_cast<std::size_t>(k) + 2)) {
    FUZZ_CHECK(v->llp() <= k);
    if (word.empty()) continue;
    const std::vector<int> found = occurrences(raw, word);
    FUZZ_CHECK(!found.empty());
    if (static_cast<int>(word.size()) > k) {
      FUZZ_CHECK(v == walk(g, word.substr(word.size() - static_cast<std::size_t>(k))));
      continue;
    }
    spelled.insert(word);
    FUZZ_CHECK(sortedPositions(v) == found);
    FUZZ_CHECK(v->getFrequency() == static_cast<int>(found.size()));
  }
  FUZZ_CHECK(spelled == wordsOfText(raw, static_cast<std::size_t>(k)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The trimmed build announces itself.
  relief::setMessageStream(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int alphabet = 1 + data[0] % 4;
  const int k = 1 + (data[0] >> 2) % 10;
  std::vector<std::string> sequences(1);
  for (std::size_t i = 1; i < size && i <= kMaxText; ++i) {
    if (data[i] == 0xFF)
      sequences.emplace_back();
    else
      sequences.back() += static_cast<char>("acgt"[data[i] % alphabet]);
  }
  auto text = std::make_shared<CTextContainer>();
  for (const std::string& s : sequences) text->addSequence(s, "");
  const std::string raw = rawText(*text);
  checkFull(text, raw);
  checkTrimmed(text, raw, k);
  return 0;
}
