// array_automaton: a deliberately plain implementation of the repeat
// silhouette, used as the reference that `relief` is checked and timed
// against.
//
//   array_automaton REFERENCE.fa TARGET.fa OUTPUT [RECORDS]
//
// With RECORDS, every qualifying word of every position is written there:
// target name, start, end (half-open), height, frequency; a target whose
// name no such line can carry (empty, or with a control character) is
// refused.
//
// The suffix automaton of the reference lives in flat arrays: len, link and
// frequency per state, plus one row of `sigma` transitions per state, where
// sigma is the number of distinct bytes of the reference.  Nothing here is
// clever on purpose; the scan follows the definition step by step.

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Whole file contents; gzip is recognised by its first two bytes.
std::string read_file(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw Failure("cannot open " + path + ": " + std::strerror(errno));
  char buf[1 << 16];
  size_t got = std::fread(buf, 1, 2, f);
  const bool gzip = got == 2 && static_cast<unsigned char>(buf[0]) == 0x1f &&
                    static_cast<unsigned char>(buf[1]) == 0x8b;
  std::string data;
  if (!gzip) {
    data.assign(buf, got);
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, got);
    const bool bad = std::ferror(f);
    std::fclose(f);
    if (bad) throw Failure("cannot read " + path);
    return data;
  }
  std::fclose(f);

  gzFile gz = gzopen(path.c_str(), "rb");
  if (!gz) throw Failure("cannot open " + path);
  gzbuffer(gz, 1 << 17);
  int n;
  while ((n = gzread(gz, buf, sizeof buf)) > 0) data.append(buf, n);
  int err = Z_OK;
  const char* msg = gzerror(gz, &err);
  if (n < 0 || err != Z_OK) {
    const std::string what = msg ? msg : "gzip error";
    gzclose(gz);
    throw Failure("cannot decompress " + path + ": " + what);
  }
  gzclose(gz);
  return data;
}

// Records keyed by their whole header line; sequence lines are lowercased
// (A-Z only) and concatenated, nothing else is stripped but the line ends,
// '\r\n' as '\n'.  Lines that start with ';' are comments.  Lines before the
// first header start the first record.  Returns the record with the smallest
// header, with that header line.
std::pair<std::string, std::string> first_record(const std::string& data) {
  std::map<std::string, std::string> records;
  std::string header, seq;
  size_t pos = 0;
  const size_t size = data.size();
  while (pos < size) {
    size_t end = data.find('\n', pos);
    if (end == std::string::npos) end = size;
    const size_t next = end + 1;
    if (end > pos && data[end - 1] == '\r') --end;
    if (data[pos] == ';') {
      pos = next;
      continue;
    }
    if (data[pos] == '>') {
      if (!header.empty()) {
        records[header] = std::move(seq);
        seq.clear();
      }
      header.assign(data, pos, end - pos);
    } else {
      size_t old = seq.size();
      seq.append(data, pos, end - pos);
      for (size_t k = old; k < seq.size(); ++k)
        if (seq[k] >= 'A' && seq[k] <= 'Z') seq[k] = char(seq[k] - 'A' + 'a');
    }
    pos = next;
  }
  records[header] = std::move(seq);
  return std::move(*records.begin());
}

bool word_break(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The name a record goes by in the records file: the first word of its
// header line, without its '>', or for the sequence before any header the
// file's name, its white space and control characters as '_'. A name that
// is empty or holds a control character is refused.
std::string name_of(const std::string& header, const std::string& path) {
  if (header.empty()) {
    std::string name = path.substr(path.rfind('/') + 1);
    for (char& c : name)
      if (word_break(c) || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '_';
    return name;
  }
  size_t begin = 0;
  while (begin < header.size() && (header[begin] == '>' || word_break(header[begin]))) ++begin;
  size_t end = begin;
  while (end < header.size() && !word_break(header[end])) ++end;
  const std::string name = header.substr(begin, end - begin);
  if (name.empty()) throw Failure("a record without a name: " + header);
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      throw Failure("a record name with a control character: " + header);
  return name;
}

struct Automaton {
  int sigma = 0;
  int16_t code[256];  // byte -> column, -1 when absent from R
  std::vector<int32_t> len, link, freq;
  std::vector<int32_t> next;  // states x sigma, -1 = no transition

  int32_t go(int32_t state, unsigned char ch) const {
    int c = code[ch];
    return c < 0 ? -1 : next[size_t(state) * sigma + c];
  }

  int32_t add_state(int32_t l, int32_t lk) {
    len.push_back(l);
    link.push_back(lk);
    freq.push_back(0);
    for (int c = 0; c < sigma; ++c) next.push_back(-1);
    return int32_t(len.size() - 1);
  }

  explicit Automaton(const std::string& r) {
    std::fill(code, code + 256, int16_t(-1));
    for (unsigned char ch : r)
      if (code[ch] < 0) code[ch] = int16_t(sigma++);

    if (r.size() > 1000000000u) throw Failure("reference too long");
    const size_t max_states = 2 * r.size() + 1;
    len.reserve(max_states);
    link.reserve(max_states);
    freq.reserve(max_states);
    next.reserve(max_states * size_t(sigma));

    add_state(0, -1);
    int32_t last = 0;
    for (unsigned char ch : r) {
      const int c = code[ch];
      int32_t cur = add_state(len[last] + 1, 0);
      freq[cur] = 1;
      int32_t p = last;
      while (p >= 0 && next[size_t(p) * sigma + c] < 0) {
        next[size_t(p) * sigma + c] = cur;
        p = link[p];
      }
      if (p >= 0) {
        int32_t q = next[size_t(p) * sigma + c];
        if (len[p] + 1 == len[q]) {
          link[cur] = q;
        } else {
          int32_t clone = add_state(len[p] + 1, link[q]);
          std::copy_n(next.begin() + size_t(q) * sigma, sigma,
                      next.begin() + size_t(clone) * sigma);
          while (p >= 0 && next[size_t(p) * sigma + c] == q) {
            next[size_t(p) * sigma + c] = clone;
            p = link[p];
          }
          link[q] = clone;
          link[cur] = clone;
        }
      }
      last = cur;
    }

    // Sum end-position counts up the suffix-link tree, longest states first.
    const size_t states = len.size();
    std::vector<int32_t> bucket(r.size() + 2, 0);
    for (size_t v = 0; v < states; ++v) ++bucket[len[v] + 1];
    for (size_t k = 1; k < bucket.size(); ++k) bucket[k] += bucket[k - 1];
    std::vector<int32_t> order(states);
    for (size_t v = 0; v < states; ++v) order[bucket[len[v]]++] = int32_t(v);
    for (size_t k = states; k-- > 1;) {
      int32_t v = order[k];
      freq[link[v]] += freq[v];
    }
  }
};

std::vector<int32_t> silhouette(const Automaton& a, std::string t, std::FILE* records,
                                const std::string& name) {
  t.push_back('$');
  const size_t n = t.size();
  std::vector<int32_t> s(n - 1, 1);
  int32_t cur = 0, prev = 0;
  for (size_t i = 0; i + 1 < n; ++i) {
    const unsigned char ch = t[i], nx = t[i + 1];
    // 'n' is an unknown base: the match ends there, and nothing continues the
    // word before it.
    if (ch == 'n') {
      cur = 0;
      prev = 0;
      continue;
    }

    int32_t nxt = a.go(cur, ch), l;
    if (nxt >= 0) {
      l = prev + 1;
    } else {
      while (cur != 0 && a.go(cur, ch) < 0) cur = a.link[cur];
      nxt = a.go(cur, ch);
      if (nxt < 0) {
        cur = 0;
        prev = 0;
        continue;
      }
      l = a.len[cur] + 1;
    }

    bool raised = false;
    for (int32_t v = nxt; v != 0; v = a.link[v]) {
      const int32_t height = v == nxt ? l : a.len[v];
      const int32_t f = a.freq[v];
      const int32_t w = nx == 'n' ? -1 : a.go(v, nx);
      if (f >= 2 && (w < 0 || a.freq[w] != f)) {
        if (records)
          std::fprintf(records, "%s\t%d\t%d\t%d\t%d\n", name.c_str(), int(i) - height + 1,
                       int(i) + 1, height, f);
        if (!raised)
          for (int32_t j = 0; j < height; ++j) s[i - j] = std::max(s[i - j], height);
        raised = true;
        if (!records) break;
      }
    }
    cur = nxt;
    prev = l;
  }
  return s;
}

void write_output(const std::string& path, const std::vector<int32_t>& s) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw Failure("cannot write " + path + ": " + std::strerror(errno));
  std::string out;
  out.reserve(s.size() * 3);
  char digits[16];
  for (int32_t v : s) {
    int k = 0;
    do digits[k++] = char('0' + v % 10);
    while ((v /= 10) > 0);
    while (k > 0) out.push_back(digits[--k]);
    out.push_back('\n');
  }
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) throw Failure("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s REFERENCE.fa TARGET.fa OUTPUT [RECORDS]\n", argv[0]);
    return 1;
  }
  try {
    const std::string ref_path = argv[1], tgt_path = argv[2];
    auto reference = first_record(read_file(ref_path));
    auto target = tgt_path == ref_path ? reference : first_record(read_file(tgt_path));
    Automaton automaton(reference.second);
    std::string().swap(reference.second);
    const std::string name = argc == 5 ? name_of(target.first, tgt_path) : "";
    std::FILE* records = nullptr;
    if (argc == 5 && !(records = std::fopen(argv[4], "wb")))
      throw Failure(std::string("cannot write ") + argv[4] + ": " + std::strerror(errno));
    const auto s = silhouette(automaton, std::move(target.second), records, name);
    if (records && std::fclose(records) != 0) throw Failure(std::string("cannot write ") + argv[4]);
    write_output(argv[3], s);
  } catch (const Failure& e) {
    std::fprintf(stderr, "array_automaton: %s\n", e.what());
    return 1;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "array_automaton: out of memory\n");
    return 1;
  }
  return 0;
}
