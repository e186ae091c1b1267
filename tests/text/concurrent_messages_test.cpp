// The message stream set while graphs are built, and files loaded, on other
// threads: every message goes whole to one of the streams set, and under
// ThreadSanitizer (make tsan-test) nothing races.
#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <mutex>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "relief/graph/dawg.h"
#include "relief/text/text-container.h"

namespace {

// A stream buffer that takes writes from several threads at once, as
// std::cout's does.
class SharedBuffer : public std::streambuf {
 public:
  std::string taken() {
    const std::lock_guard<std::mutex> lock(guard);
    return text;
  }

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const std::lock_guard<std::mutex> lock(guard);
    text.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }

 private:
  std::mutex guard;
  std::string text;
};

TEST(ConcurrentMessages, StreamSetWhileGraphsAreBuiltGetsWholeLines) {
  SharedBuffer first, second;
  std::ostream one(&first), other(&second);
  std::ostream* const streams[] = {&one, nullptr, &other};
  relief::setMessageStream(&one);
  std::atomic<bool> done{false};
  std::atomic<int> messages{0};
  // Forty rounds, and more until a message has reached a stream: on a busy
  // machine the setter may leave none set for all of the first forty.
  const auto reached = [&] { return !first.taken().empty() || !second.taken().empty(); };
  std::vector<std::thread> builders;
  for (int t = 0; t < 3; ++t)
    builders.emplace_back([t, &messages, &reached] {
      for (int round = 0; round < 40 || (round < 4000 && !reached()); ++round) {
        const CTrimmedDAWG g("acgtacgttgca", 2 + t);
        EXPECT_GT(g.getNumNodes(), 1);
        CTextContainer text;
        EXPECT_FALSE(text.load("/nonexistent/genome.fa", -1));
        messages += 2;
      }
    });
  std::thread setter([&] {
    for (int i = 0; !done; ++i) {
      relief::setMessageStream(streams[i % 3]);
      std::this_thread::yield();
    }
  });
  for (std::thread& b : builders) b.join();
  done = true;
  setter.join();
  relief::setMessageStream(&std::cout);

  int lines = 0;
  for (SharedBuffer* buffer : {&first, &second}) {
    std::istringstream in(buffer->taken());
    for (std::string line; std::getline(in, line); ++lines)
      EXPECT_TRUE(line.rfind("Building a shaved DAWG with the trim of length ", 0) == 0 ||
                  line ==
                      "Failed to open /nonexistent/genome.fa. Please verify that the filename is "
                      "correct")
          << line;
  }
  EXPECT_LE(lines, messages.load());
  EXPECT_GT(lines, 0);
}

}  // namespace
