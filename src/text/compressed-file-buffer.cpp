#include "relief/text/compressed-file-buffer.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>

namespace {

bool startsWithGzipMagic(const char* bytes, std::size_t size) {
  return size >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b;
}

}  // namespace

CompressedFileBuffer::CompressedFileBuffer() = default;

CompressedFileBuffer::~CompressedFileBuffer() {
  if (stream) inflateEnd(stream.get());
  if (fd >= 0) close(fd);
}

bool CompressedFileBuffer::open(const char* path) {
  fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  input.resize(kBufferBytes);
  output.resize(kBufferBytes);
  return true;
}

CompressedFileBuffer::int_type CompressedFileBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (fd < 0 || finished || failed()) return traits_type::eof();
  std::size_t got = started ? 0 : start();
  if (got == 0 && !failed()) got = stream ? inflateSome() : readPlain();
  if (got == 0) return traits_type::eof();
  setg(output.data(), output.data(), output.data() + got);
  return traits_type::to_int_type(*gptr());
}

// The first bytes tell gzip from plain; for a plain file they are the first
// of its content, and their number is returned.
std::size_t CompressedFileBuffer::start() {
  started = true;
  auto fresh = std::make_unique<z_stream_s>();
  fresh->next_in = reinterpret_cast<Bytef*>(input.data());
  fresh->avail_in = 0;
  stream = std::move(fresh);
  while (stream->avail_in < 2 && refill()) {
  }
  if (!startsWithGzipMagic(input.data(), stream->avail_in)) {
    const std::size_t have = stream->avail_in;
    stream.reset();
    input.swap(output);
    return have;
  }
  // 16 + the largest window: gzip members only.
  if (inflateInit2(stream.get(), 16 + MAX_WBITS) != Z_OK) {
    stream.reset();
    why = "out of memory";
  }
  return 0;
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

bool CompressedFileBuffer::refill() {
  if (input_ended || failed()) return false;
  z_stream_s& z = *stream;
  std::memmove(input.data(), z.next_in, z.avail_in);
  z.next_in = reinterpret_cast<Bytef*>(input.data());
  for (;;) {
    const ssize_t got = read(fd, input.data() + z.avail_in, kBufferBytes - z.avail_in);
    if (got > 0) {
      z.avail_in += static_cast<uInt>(got);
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

std::size_t CompressedFileBuffer::inflateSome() {
  z_stream_s& z = *stream;
  z.next_out = reinterpret_cast<Bytef*>(output.data());
  z.avail_out = kBufferBytes;
  while (z.avail_out == kBufferBytes && !failed()) {
    if (member_ended) {
      // What follows a member must be another member, or nothing.
      while (z.avail_in < 2 && refill()) {
      }
      if (failed()) break;
      if (z.avail_in == 0) {
        finished = true;
        break;
      }
      if (!startsWithGzipMagic(reinterpret_cast<const char*>(z.next_in), z.avail_in)) {
        why = "trailing data after the gzip stream";
        break;
      }
      member_ended = false;
      continue;
    }
    if (z.avail_in == 0 && !refill() && failed()) break;
    const int result = inflate(&z, Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
      member_ended = true;
      inflateReset(&z);
    } else if (result == Z_BUF_ERROR) {
      if (z.avail_in == 0 && input_ended) why = "unexpected end of file";
    } else if (result == Z_MEM_ERROR) {
      why = "out of memory";
    } else if (result != Z_OK) {
      why = z.msg ? z.msg : "invalid compressed data";
    }
  }
  return kBufferBytes - z.avail_out;
}
