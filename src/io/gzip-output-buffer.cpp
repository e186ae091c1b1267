/*
 * Gathers characters in a put area and deflates them into the destination whenever it fills;
 * finish() must come last, as only it writes the member's end.
 */
#include "relief/io/gzip-output-buffer.h"

#include <zlib.h>

#include <cerrno>
#include <new>

namespace relief {

GzipOutputBuffer::GzipOutputBuffer(std::streambuf& destination_)
    : destination(destination_), stream(std::make_unique<z_stream_s>()) {
  // 16 + the largest window: a gzip member, not a bare zlib stream.
  if (deflateInit2(stream.get(), Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::bad_alloc();
  input.resize(kBufferBytes);
  output.resize(kBufferBytes);
  setp(input.data(), input.data() + input.size());
}

// Frees zlib's state only: characters still in the put area are lost unless finish() ran first.
GzipOutputBuffer::~GzipOutputBuffer() { deflateEnd(stream.get()); }

GzipOutputBuffer::int_type GzipOutputBuffer::overflow(int_type c) {
  if (!compress(false)) return traits_type::eof();
  // Nothing to store, yet success must be told by a value other than eof.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

bool GzipOutputBuffer::finish() { return compress(true); }

bool GzipOutputBuffer::compress(bool finishing) {
  if (failed) return false;
  z_stream_s& z = *stream;
  z.next_in = reinterpret_cast<Bytef*>(pbase());
  z.avail_in = static_cast<uInt>(pptr() - pbase());
  for (;;) {
    z.next_out = reinterpret_cast<Bytef*>(output.data());
    z.avail_out = static_cast<uInt>(output.size());
    const int result = deflate(&z, finishing ? Z_FINISH : Z_NO_FLUSH);
    if (result == Z_STREAM_ERROR) {
      // The error is zlib's own, so a stale errno must not pass for its cause.
      errno = 0;
      failed = true;
      return false;
    }
    const auto made = static_cast<std::streamsize>(output.size() - z.avail_out);
    if (destination.sputn(output.data(), made) != made) {
      failed = true;
      return false;
    }
    // A full output buffer may mean deflate holds more, so the loop goes on even once all input is
    // taken.
    if (finishing ? result == Z_STREAM_END : z.avail_in == 0 && z.avail_out != 0) break;
  }
  setp(input.data(), input.data() + input.size());
  return true;
}

}  // namespace relief
