/*
 * Tells compressed formats by their first bytes and puts zlib, liblzma and libbz2 behind one
 * decoding interface. makeStreamDecoder picks the class, and started builds it and runs its start,
 * so that a caller gets a decoder ready for input or null. A decode lends the caller's pointers
 * and sizes to the library's stream struct, calls the library once and writes back how far both
 * sides moved, on an error too. After a stream's end, restart readies the same object for the next
 * one.
 */
#include "relief/text/stream-decoder.h"

#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>

#include <cstdint>
#include <limits>

namespace {

using Result = StreamDecoder::Result;

// The libraries count in unsigned int; the buffers here are far smaller.
unsigned int room(std::size_t size) {
  // Clamped, because a plain cast would wrap: 2^32 would become 0 with a 32-bit unsigned int. What
  // is cut off stays for a later call, as decode subtracts only what was used.
  return static_cast<unsigned int>(
      std::min<std::size_t>(size, std::numeric_limits<unsigned>::max()));
}

class GzipDecoder : public StreamDecoder {
 public:
  bool start(std::string& why) {
    // 16 + the largest window: gzip members only.
    if (inflateInit2(&z, 16 + MAX_WBITS) == Z_OK) return started = true;
    why = "out of memory";
    return false;
  }
  ~GzipDecoder() override {
    if (started) inflateEnd(&z);
  }

  Result decode(const char*& in, std::size_t& in_size, char*& out, std::size_t& out_size,
                std::string& why) override {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
    z.avail_in = room(in_size);
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = room(out_size);
    const int result = inflate(&z, Z_NO_FLUSH);
    // Must come before `in` moves, since the distance is taken from its old value: 40 of 100 bytes
    // used leave 60.
    in_size -= static_cast<std::size_t>(reinterpret_cast<const char*>(z.next_in) - in);
    in = reinterpret_cast<const char*>(z.next_in);
    out_size -= static_cast<std::size_t>(reinterpret_cast<char*>(z.next_out) - out);
    out = reinterpret_cast<char*>(z.next_out);
    if (result == Z_STREAM_END) return Result::kStreamEnd;
    // Z_BUF_ERROR is not fatal: nothing could move with this input and room, and a later call with
    // more can go on.
    if (result == Z_OK || result == Z_BUF_ERROR) return Result::kProgress;
    why = result == Z_MEM_ERROR ? "out of memory" : z.msg ? z.msg : "invalid compressed data";
    return Result::kError;
  }

  // Keeps the allocated state and the gzip-only setting, so nothing has to be set up again.
  bool restart(std::string&) override { return inflateReset(&z) == Z_OK; }

 private:
  z_stream z{};
  bool started = false;
};

class XzDecoder : public StreamDecoder {
 public:
  bool start(std::string& why) {
    // UINT64_MAX means no memory limit. Without the flag for concatenated streams, the decoder
    // reports the end of each one, and the caller deals with padding and what follows.
    const lzma_ret result = lzma_stream_decoder(&z, UINT64_MAX, 0);
    if (result == LZMA_OK) return true;
    why = result == LZMA_MEM_ERROR ? "out of memory" : "cannot start the xz decoder";
    return false;
  }
  // Needs no started flag: lzma_end accepts a struct that holds nothing but LZMA_STREAM_INIT.
  ~XzDecoder() override { lzma_end(&z); }

  Result decode(const char*& in, std::size_t& in_size, char*& out, std::size_t& out_size,
                std::string& why) override {
    z.next_in = reinterpret_cast<const std::uint8_t*>(in);
    z.avail_in = in_size;
    z.next_out = reinterpret_cast<std::uint8_t*>(out);
    z.avail_out = out_size;
    const lzma_ret result = lzma_code(&z, LZMA_RUN);
    in = reinterpret_cast<const char*>(z.next_in);
    in_size = z.avail_in;
    out = reinterpret_cast<char*>(z.next_out);
    out_size = z.avail_out;
    switch (result) {
      case LZMA_STREAM_END:
        return Result::kStreamEnd;
      case LZMA_OK:
      case LZMA_BUF_ERROR:  // no progress
        return Result::kProgress;
      case LZMA_MEM_ERROR:
        why = "out of memory";
        break;
      case LZMA_OPTIONS_ERROR:
        why = "xz options that are not supported";
        break;
      default:
        why = "damaged xz data";
        break;
    }
    return Result::kError;
  }

  // liblzma allows a used struct to be initialised again without lzma_end and can reuse its
  // memory.
  bool restart(std::string& why) override { return start(why); }

 private:
  lzma_stream z = LZMA_STREAM_INIT;
};

class Bzip2Decoder : public StreamDecoder {
 public:
  bool start(std::string& why) {
    if (BZ2_bzDecompressInit(&z, 0, 0) == BZ_OK) return started = true;
    why = "out of memory";
    return false;
  }
  ~Bzip2Decoder() override {
    if (started) BZ2_bzDecompressEnd(&z);
  }

  Result decode(const char*& in, std::size_t& in_size, char*& out, std::size_t& out_size,
                std::string& why) override {
    z.next_in = const_cast<char*>(in);
    z.avail_in = room(in_size);
    z.next_out = out;
    z.avail_out = room(out_size);
    const int result = BZ2_bzDecompress(&z);
    in_size -= static_cast<std::size_t>(z.next_in - in);
    in = z.next_in;
    out_size -= static_cast<std::size_t>(z.next_out - out);
    out = z.next_out;
    if (result == BZ_STREAM_END) return Result::kStreamEnd;
    if (result == BZ_OK) return Result::kProgress;
    why = result == BZ_MEM_ERROR ? "out of memory" : "damaged bzip2 data";
    return Result::kError;
  }

  bool restart(std::string& why) override {
    // libbz2 has no reset, so the state is freed and made anew. Clearing started first keeps the
    // destructor from ending the stream a second time when start fails.
    BZ2_bzDecompressEnd(&z);
    started = false;
    z = bz_stream{};
    return start(why);
  }

 private:
  bz_stream z{};
  bool started = false;
};

template <class Decoder>
std::unique_ptr<StreamDecoder> started(std::string& why) {
  auto decoder = std::make_unique<Decoder>();
  if (!decoder->start(why)) return nullptr;
  return decoder;
}

}  // namespace

Compression compressionOf(std::string_view first_bytes) {
  const auto starts = [&](std::string_view magic) {
    // substr stops at the end of the input, so one shorter than the magic compares unequal and
    // nothing is read past it.
    return first_bytes.substr(0, magic.size()) == magic;
  };
  if (starts("\x1f\x8b")) return Compression::kGzip;
  // The length is given because the magic ends in a zero byte, which would otherwise end the
  // string early. The literal is split because the 7 would be read as another hex digit of \xfd.
  if (starts(std::string_view("\xfd"
                              "7zXZ\0",
                              6)))
    return Compression::kXz;
  // The size is checked before the fourth byte is read. "BZh9" passes, while "BZh" alone and
  // "BZh0" count as plain.
  if (starts("BZh") && first_bytes.size() > 3 && first_bytes[3] >= '1' && first_bytes[3] <= '9')
    return Compression::kBzip2;
  if (starts("\x28\xb5\x2f\xfd")) return Compression::kZstd;
  return Compression::kNone;
}

const char* compressionName(Compression compression) {
  switch (compression) {
    case Compression::kGzip:
      return "gzip";
    case Compression::kXz:
      return "xz";
    case Compression::kBzip2:
      return "bzip2";
    case Compression::kZstd:
      return "zstd";
    case Compression::kNone:
      break;
  }
  return "";
}

std::unique_ptr<StreamDecoder> makeStreamDecoder(Compression compression, std::string& why) {
  switch (compression) {
    case Compression::kGzip:
      return started<GzipDecoder>(why);
    case Compression::kXz:
      return started<XzDecoder>(why);
    case Compression::kBzip2:
      return started<Bzip2Decoder>(why);
    case Compression::kZstd:
      why = "it is zstd-compressed, which is not read here (decompress it with zstd -d first)";
      break;
    case Compression::kNone:
      why = "no compressed stream";
      break;
  }
  return nullptr;
}
