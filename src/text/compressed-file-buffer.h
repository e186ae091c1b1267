#ifndef RELIEF_TEXT_COMPRESSED_FILE_BUFFER_H
#define RELIEF_TEXT_COMPRESSED_FILE_BUFFER_H

#include <memory>
#include <streambuf>
#include <string>

#include "relief/text/stream-decoder.h"

// The bytes of a file for an input stream, plain or compressed (gzip, xz or
// bzip2), told apart by content. A compressed file is read as its streams
// one after another (as gzip, bgzip, xz, bzip2 and pbzip2 write them), and
// its content may not be compressed again (gzip in gzip, xz in gzip ...). A
// read that fails part-way (a folder, an I/O error, a damaged or cut-off
// stream, anything but another stream of the format after a stream, content
// compressed again, a zstd file) ends the stream like its end would, and
// failed() tells the two apart.
class CompressedFileBuffer : public std::streambuf {
 public:
  CompressedFileBuffer();
  CompressedFileBuffer(const CompressedFileBuffer&) = delete;
  CompressedFileBuffer& operator=(const CompressedFileBuffer&) = delete;
  ~CompressedFileBuffer() override;

  // Whether the file could be opened for reading; errno tells why not.
  bool open(const char* path);
  // Reads standard input, which stays open afterwards.
  void openStandardInput();
  bool failed() const { return !why.empty(); }
  // Why the read failed, such as "unexpected end of file"; empty if it did not.
  const std::string& error() const { return why; }

  std::size_t size_in_bytes() const { return sizeof *this + input.capacity() + output.capacity(); }

 protected:
  int_type underflow() override;

 private:
  static constexpr std::size_t kBufferBytes = std::size_t{1} << 18;

  // Tells the format from the first bytes; for a plain file they are the
  // first of its content, and their number is returned.
  std::size_t start();
  std::size_t readPlain();
  // Decodes into `out` until some bytes are there, at most `size`; 0 at the
  // end of the content or on an error.
  std::size_t decodeSome(char* out, std::size_t size);
  // Decodes the first bytes, enough to see whether they are compressed again.
  std::size_t decodeFirst();
  // Appends what the file holds next to the unread input; false at its end
  // or on an error.
  bool refill();
  // Takes the zero bytes between two xz streams, four at a time.
  void skipStreamPadding();

  int fd = -1;
  bool owns_fd = false;
  std::string input;   // file bytes, of which unread..unread + unread_size are not yet decoded
  std::string output;  // the get area
  const char* unread = nullptr;
  std::size_t unread_size = 0;
  Compression compression = Compression::kNone;
  std::unique_ptr<StreamDecoder> decoder;  // for a compressed file
  bool started = false;
  bool input_ended = false;
  bool stream_ended = false;
  bool finished = false;
  std::string why;
};

#endif
