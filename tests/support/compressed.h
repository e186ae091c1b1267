#ifndef RELIEF_TESTS_SUPPORT_COMPRESSED_H
#define RELIEF_TESTS_SUPPORT_COMPRESSED_H

// The bytes of a file that holds `content` compressed as gzip, xz or bzip2
// write it: one stream each. A test that calls xzCompressed links liblzma,
// one that calls bzip2Compressed libbz2.

#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>

#include <stdexcept>
#include <string>

namespace test_files {

inline std::string gzipped(const std::string& content) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("cannot start a gzip stream");
  std::string out(deflateBound(&z, content.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
  z.avail_in = static_cast<uInt>(content.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int finished = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (finished != Z_STREAM_END) throw std::runtime_error("cannot gzip");
  return out;
}

inline std::string xzCompressed(const std::string& content) {
  std::string out(lzma_stream_buffer_bound(content.size()), '\0');
  std::size_t written = 0;
  if (lzma_easy_buffer_encode(
          6, LZMA_CHECK_CRC64, nullptr, reinterpret_cast<const uint8_t*>(content.data()),
          content.size(), reinterpret_cast<uint8_t*>(out.data()), &written, out.size()) != LZMA_OK)
    throw std::runtime_error("cannot xz");
  out.resize(written);
  return out;
}

inline std::string bzip2Compressed(const std::string& content) {
  // The bound bzip2's documentation gives: 1% more and 600 bytes.
  unsigned int size = static_cast<unsigned int>(content.size() + content.size() / 100 + 601);
  std::string out(size, '\0');
  if (BZ2_bzBuffToBuffCompress(out.data(), &size, const_cast<char*>(content.data()),
                               static_cast<unsigned int>(content.size()), 9, 0, 0) != BZ_OK)
    throw std::runtime_error("cannot bzip2");
  out.resize(size);
  return out;
}

}  // namespace test_files

#endif
