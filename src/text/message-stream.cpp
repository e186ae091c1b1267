/*
 * Keeps the message stream in one atomic pointer, read once per line, so that a change meanwhile
 * cannot split a line.
 */
#include <atomic>
#include <iostream>
#include <string>

#include "relief/text/message-line.h"
#include "relief/text/text-container.h"

namespace relief {

namespace {
std::atomic<std::ostream*> message_stream{&std::cout};
}  // namespace

void setMessageStream(std::ostream* stream) {
  // Pairs with the acquire in messageStream: whoever sees the pointer sees the stream's earlier
  // setup.
  message_stream.store(stream, std::memory_order_release);
}

std::ostream* messageStream() { return message_stream.load(std::memory_order_acquire); }

void writeMessageLine(const std::string& line) {
  std::ostream* out = messageStream();
  if (!out) return;
  const std::string whole = line + '\n';
  out->write(whole.data(), static_cast<std::streamsize>(whole.size()));
  out->flush();
}

}  // namespace relief
