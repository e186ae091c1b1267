#ifndef RELIEF_TEXT_STREAM_DECODER_H
#define RELIEF_TEXT_STREAM_DECODER_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// The compressed formats a file is told by, from its first bytes: gzip
// (1f 8b), xz (fd '7zXZ' 00), bzip2 ('BZh' and a block size digit) and
// zstd (28 b5 2f fd), which is recognised and not read.
enum class Compression { kNone, kGzip, kXz, kBzip2, kZstd };

// Enough first bytes to tell every format.
constexpr std::size_t kCompressionMagicBytes = 6;

Compression compressionOf(std::string_view first_bytes);

// "gzip", "xz", "bzip2", "zstd"; empty for none.
const char* compressionName(Compression compression);

// Decodes the streams of one compressed format (gzip members, xz or bzip2
// streams), one stream at a time.
class StreamDecoder {
 public:
  enum class Result { kProgress, kStreamEnd, kError };

  virtual ~StreamDecoder() = default;

  // Decodes from `in` (`in_size` bytes) into `out` (room for `out_size`),
  // advancing both as far as either goes. kProgress may have moved neither
  // when more input is needed. kError leaves the reason in `why`.
  virtual Result decode(const char*& in, std::size_t& in_size, char*& out, std::size_t& out_size,
                        std::string& why) = 0;
  // Makes ready for the next stream, after kStreamEnd.
  virtual bool restart(std::string& why) = 0;
};

// A decoder for gzip, xz or bzip2, or null with the reason in `why`.
std::unique_ptr<StreamDecoder> makeStreamDecoder(Compression compression, std::string& why);

#endif
