#ifndef RELIEF_IO_GZIP_OUTPUT_BUFFER_H
#define RELIEF_IO_GZIP_OUTPUT_BUFFER_H

#include <memory>
#include <streambuf>
#include <string>

struct z_stream_s;

namespace relief {

// A stream buffer that writes what it is given, gzip-compressed, to another
// stream buffer (a file's) as one gzip member, which finish() ends. A write
// that the other buffer does not take whole fails the stream, with errno as
// that buffer left it.
class GzipOutputBuffer : public std::streambuf {
 public:
  explicit GzipOutputBuffer(std::streambuf& destination);
  GzipOutputBuffer(const GzipOutputBuffer&) = delete;
  GzipOutputBuffer& operator=(const GzipOutputBuffer&) = delete;
  ~GzipOutputBuffer() override;

  // Compresses what is left and writes the member's end; false when that
  // cannot be written.
  bool finish();

 protected:
  int_type overflow(int_type c) override;

 private:
  static constexpr std::size_t kBufferBytes = std::size_t{1} << 18;

  // Compresses the put area; with `finishing` the member's end too.
  bool compress(bool finishing);

  std::streambuf& destination;
  std::unique_ptr<z_stream_s> stream;
  std::string input;   // the put area
  std::string output;  // compressed bytes on their way to the destination
  bool failed = false;
};

}  // namespace relief

#endif
