#include "relief/text/compressed-file-buffer.h"

#include <zlib.h>

CompressedFileBuffer::~CompressedFileBuffer() {
  if (file) gzclose(file);
}

bool CompressedFileBuffer::open(const char* path) {
  file = gzopen(path, "rb");
  if (!file) return false;
  gzbuffer(file, kBufferBytes);
  buffer.resize(kBufferBytes);
  return true;
}

CompressedFileBuffer::int_type CompressedFileBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (!file || read_failed) return traits_type::eof();
  const int got = gzread(file, buffer.data(), kBufferBytes);
  if (got <= 0) {
    // A gzip stream cut short ends like a whole one, with the error kept.
    int code = Z_OK;
    gzerror(file, &code);
    read_failed = got < 0 || code != Z_OK;
    return traits_type::eof();
  }
  setg(buffer.data(), buffer.data(), buffer.data() + got);
  return traits_type::to_int_type(*gptr());
}
