#ifndef RELIEF_TEXT_COMPRESSED_FILE_BUFFER_H
#define RELIEF_TEXT_COMPRESSED_FILE_BUFFER_H

#include <memory>
#include <streambuf>
#include <string>

struct z_stream_s;

// The bytes of a file for an input stream, gzip-compressed or plain, told
// apart by content: a file that starts with the gzip magic bytes is read as
// gzip members one after another (as gzip and bgzip write them), anything
// else as it stands. A read that fails part-way (a folder, an I/O error, a
// damaged or cut-off gzip stream, anything but another member after a
// member) ends the stream like its end would, and failed() tells the two
// apart.
class CompressedFileBuffer : public std::streambuf {
 public:
  CompressedFileBuffer();
  CompressedFileBuffer(const CompressedFileBuffer&) = delete;
  CompressedFileBuffer& operator=(const CompressedFileBuffer&) = delete;
  ~CompressedFileBuffer() override;

  // Whether the file could be opened for reading; errno tells why not.
  bool open(const char* path);
  bool failed() const { return !why.empty(); }
  // Why the read failed, such as "unexpected end of file"; empty if it did not.
  const std::string& error() const { return why; }

 protected:
  int_type underflow() override;

 private:
  static constexpr std::size_t kBufferBytes = std::size_t{1} << 18;

  std::size_t start();
  std::size_t readPlain();
  std::size_t inflateSome();
  // Appends what the file holds next to the unread input; false at its end
  // or on an error.
  bool refill();

  int fd = -1;
  std::string input;   // file bytes, of which the stream's next_in..avail_in are unread
  std::string output;  // the get area
  std::unique_ptr<z_stream_s> stream;  // for a gzip file
  bool started = false;
  bool input_ended = false;
  bool member_ended = false;
  bool finished = false;
  std::string why;
};

#endif
