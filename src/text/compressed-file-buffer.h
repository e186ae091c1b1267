#ifndef RELIEF_TEXT_COMPRESSED_FILE_BUFFER_H
#define RELIEF_TEXT_COMPRESSED_FILE_BUFFER_H

#include <streambuf>
#include <string>

struct gzFile_s;

// The bytes of a file for an input stream, gzip-compressed or plain, told
// apart by content: a gzip stream is decompressed, anything else is read as
// it stands. A read that fails part-way (a folder, an I/O error, a damaged or
// cut-off gzip stream) ends the stream like its end would, and failed()
// tells the two apart.
class CompressedFileBuffer : public std::streambuf {
 public:
  CompressedFileBuffer() = default;
  CompressedFileBuffer(const CompressedFileBuffer&) = delete;
  CompressedFileBuffer& operator=(const CompressedFileBuffer&) = delete;
  ~CompressedFileBuffer() override;

  // Whether the file could be opened for reading.
  bool open(const char* path);
  bool failed() const { return read_failed; }

 protected:
  int_type underflow() override;

 private:
  static constexpr int kBufferBytes = 1 << 18;

  gzFile_s* file = nullptr;
  std::string buffer;
  bool read_failed = false;
};

#endif
