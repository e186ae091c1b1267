/*
 * Feeds an input stream from a file descriptor, decoding on the way when the first bytes show a
 * compressed format. underflow drives the work: its first call runs start, which either hands over
 * the bytes already read as plain content or makes a decoder, and later calls go to readPlain or
 * decodeSome. Compressed bytes pass from refill through input to the decoder and on into output,
 * the get area. A non-empty why marks a failure and ends all further reading.
 */
#include "relief/text/compressed-file-buffer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

CompressedFileBuffer::CompressedFileBuffer() = default;

CompressedFileBuffer::~CompressedFileBuffer() {
  if (owns_fd) close(fd);
}

bool CompressedFileBuffer::open(const char* path) {
  fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  owns_fd = true;
  input.resize(kBufferBytes);
  output.resize(kBufferBytes);
  return true;
}

void CompressedFileBuffer::openStandardInput() {
  fd = STDIN_FILENO;
  input.resize(kBufferBytes);
  output.resize(kBufferBytes);
}

CompressedFileBuffer::int_type CompressedFileBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (fd < 0 || finished || failed()) return traits_type::eof();
  std::size_t got = 0;
  if (!started) {
    got = start();
    if (decoder) got = decodeFirst();
  } else {
    got = decoder ? decodeSome(output.data(), kBufferBytes) : readPlain();
  }
  if (got == 0) return traits_type::eof();
  setg(output.data(), output.data(), output.data() + got);
  return traits_type::to_int_type(*gptr());
}

std::size_t CompressedFileBuffer::start() {
  started = true;
  unread = input.data();
  // A read may bring fewer bytes than asked for, as from a pipe, so it is repeated until six are
  // there or the input ends; a shorter file is judged by what it has.
  while (unread_size < kCompressionMagicBytes && refill()) {
  }
  if (failed()) return 0;
  compression = compressionOf({unread, unread_size});
  if (compression == Compression::kNone) {
    const std::size_t have = unread_size;
    // The bytes read to tell the format are already content, and underflow serves from output, so
    // the buffers change places.
    input.swap(output);
    return have;
  }
  decoder = makeStreamDecoder(compression, why);
  return 0;
}

std::size_t CompressedFileBuffer::decodeFirst() {
  std::size_t got = 0;
  // One decodeSome may yield a single byte, so it is repeated, writing behind what is there, until
  // six bytes can be judged or the content ends.
  for (std::size_t more = 1; got < kCompressionMagicBytes && more > 0; got += more)
    more = decodeSome(output.data() + got, kBufferBytes - got);
  if (failed()) return 0;
  const Compression inner = compressionOf({output.data(), got});
  if (inner != Compression::kNone) {
    why = std::string("its ") + compressionName(compression) + " content is itself " +
          compressionName(inner) + "-compressed";
    return 0;
  }
  return got;
}

std::size_t CompressedFileBuffer::readPlain() {
  for (;;) {
    const ssize_t got = read(fd, output.data(), kBufferBytes);
    if (got >= 0) {
      finished = got == 0;
      return static_cast<std::size_t>(got);
    }
    if (errno != EINTR) {
      why = std::strerror(errno);
      return 0;
    }
  }
}

// The callers have fewer than six bytes unread. With a full buffer, read would be asked for 0
// bytes and its 0 taken for the end of the file.
bool CompressedFileBuffer::refill() {
  if (input_ended || failed()) return false;
  std::memmove(input.data(), unread, unread_size);
  unread = input.data();
  for (;;) {
    const ssize_t got = read(fd, input.data() + unread_size, kBufferBytes - unread_size);
    if (got > 0) {
      unread_size += static_cast<std::size_t>(got);
      return true;
    }
    if (got == 0) {
      input_ended = true;
      return false;
    }
    if (errno != EINTR) {
      why = std::strerror(errno);
      return false;
    }
  }
}

std::size_t CompressedFileBuffer::decodeSome(char* out, std::size_t size) {
  char* const begin = out;
  while (out == begin && !finished && !failed()) {
    if (stream_ended) {
      // What follows a stream must be another stream of its format, or
      // nothing; xz streams may be padded to 4 bytes by zero bytes.
      while (unread_size < kCompressionMagicBytes && refill()) {
      }
      if (compression == Compression::kXz) skipStreamPadding();
      if (failed()) break;
      if (unread_size == 0) {
        finished = true;
        break;
      }
      if (compressionOf({unread, unread_size}) != compression) {
        why = std::string("trailing data after the ") + compressionName(compression) + " stream";
        break;
      }
      if (!decoder->restart(why)) break;
      stream_ended = false;
      continue;
    }
    // The end of the input alone does not stop the loop: the decoder may still hold output, so it
    // is called once more without input.
    if (unread_size == 0 && !refill() && failed()) break;
    const std::size_t unread_before = unread_size;
    switch (decoder->decode(unread, unread_size, out, size, why)) {
      case StreamDecoder::Result::kStreamEnd:
        stream_ended = true;
        break;
      case StreamDecoder::Result::kError:
        break;
      case StreamDecoder::Result::kProgress:
        if (out != begin || unread_size != unread_before) break;
        // Nothing moved: the decoder waits for input that is not coming.
        if (unread_size == 0 && input_ended)
          why = "unexpected end of file";
        else if (unread_size > 0)
          why = "invalid compressed data";
        break;
    }
  }
  return static_cast<std::size_t>(out - begin);
}

void CompressedFileBuffer::skipStreamPadding() {
  constexpr char kZeros[4] = {};
  // Eight zero bytes go in two rounds. Two left over stay unread, and decodeSome then reports them
  // as trailing data.
  while (unread_size >= sizeof kZeros && std::memcmp(unread, kZeros, sizeof kZeros) == 0) {
    unread += sizeof kZeros;
    unread_size -= sizeof kZeros;
    while (unread_size < kCompressionMagicBytes && refill()) {
    }
  }
}
