#ifndef RELIEF_SUFFIX_ARRAY_INDEX_ARCHIVE_H
#define RELIEF_SUFFIX_ARRAY_INDEX_ARCHIVE_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "relief/suffix-array/held-array.h"
#include "relief/suffix-array/mapped-file.h"
#include "relief/suffix-array/narrow-array.h"

// A saved index as a file: a header, then the index's arrays, which a run
// reads in place from the mapped file instead of making them again.
//
//   magic (8 bytes), format version (u32), byte-order mark 0x01020304 (u32),
//   the file's length (u64), header length H (u64), the header (H bytes),
//   the checksum of all before it (u64), then each array at a multiple of
//   64 bytes, the last one up to the file's end.
//
// The header holds the index's numbers and, for each array, its offset,
// length in bytes and checksum (of the padding before it too), in the
// order that the index's `fields` names them: a
// structure is saved and loaded by one list of its members,
//
//   template <class Self, class Archive>
//   static void fields(Self& self, Archive& archive) { archive(self.a, self.b); }
//
// with Self const for saving. A member is a number (any trivially copyable
// type), a std::string or std::vector of numbers (in the header), a
// HeldArray or NarrowArray (an array), a std::vector of NarrowArray, or a
// structure with `fields` of its own. Numbers are in the byte order of the
// machine that saved them, which the mark checks. Checksums are XXH3's
// 64-bit hashes (Debian's libxxhash). Every array is checked as it is
// loaded, which reads the whole file once (at over 10 GB/s) but keeps a
// damaged array from being taken for an index: a change of any byte of the
// file is found.
namespace index_archive {
constexpr std::size_t kAlignment = 64;
constexpr std::uint32_t kByteOrderMark = 0x01020304;
// What comes before the header.
constexpr std::size_t kPreambleBytes = 8 + 4 + 4 + 8 + 8;

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// The checksum of `padding` zero bytes followed by `bytes`.
std::uint64_t checksum(std::string_view bytes, std::size_t padding = 0);
}  // namespace index_archive

class ArchiveWriter {
 public:
  template <class... T>
  void operator()(const T&... members) {
    (put(members), ...);
  }

  // The file: `sink.write(const char*, std::size_t)` takes each piece.
  template <class Sink>
  void write(Sink& sink, std::string_view magic, std::uint32_t version);

 private:
  template <class T>
  void put(const T& member);
  template <class T>
  void putArray(const T* data, std::size_t count);
  void putBytes(const void* data, std::size_t size) {
    header.append(static_cast<const char*>(data), size);
  }

  struct Section {
    const char* data;
    std::size_t bytes;
    std::size_t slot;  // where in the header its offset goes
  };
  std::string header;
  std::vector<Section> sections;
};

// Refusals of a file: not a saved index of this kind, of another format
// version, damaged or cut short. The message names the file.
struct ArchiveFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ArchiveReader {
 public:
  // Maps the file at `path` and checks its magic, version, byte order,
  // checksum and length; throws ArchiveFault saying which is wrong, or
  // std::runtime_error when the file cannot be mapped.
  ArchiveReader(const std::string& path, std::string_view magic, std::uint32_t version);

  template <class... T>
  void operator()(T&... members) {
    (take(members), ...);
  }

  // Throws ArchiveFault unless the header has been read to its end.
  void finish() const;
  // Throws ArchiveFault saying that the file is damaged, and why.
  [[noreturn]] void damaged(const std::string& why) const;

 private:
  template <class T>
  void take(T& member);
  template <class T>
  HeldArray<T> takeArray();
  void takeBytes(void* data, std::size_t size);

  std::string path;
  std::shared_ptr<const MappedFile> file;
  std::size_t at = 0, header_end = 0;
  std::size_t arrays_end = 0;  // of those read, or of the header's checksum
};

template <class T>
struct IsHeldArray : std::false_type {};
template <class T>
struct IsHeldArray<HeldArray<T>> : std::true_type {};

template <class T>
void ArchiveWriter::putArray(const T* data, std::size_t count) {
  const std::uint64_t bytes = count * sizeof(T);
  const std::uint64_t offset = 0;  // set by write
  const std::uint64_t sum = 0;  // set by write
  sections.push_back({reinterpret_cast<const char*>(data), bytes, header.size()});
  putBytes(&offset, sizeof offset);
  putBytes(&bytes, sizeof bytes);
  putBytes(&sum, sizeof sum);
}

template <class T>
void ArchiveWriter::put(const T& member) {
  if constexpr (std::is_trivially_copyable_v<T>) {
    putBytes(&member, sizeof member);
  } else if constexpr (std::is_same_v<T, std::string>) {
    put(static_cast<std::uint64_t>(member.size()));
    putBytes(member.data(), member.size());
  } else if constexpr (std::is_same_v<T, NarrowArray>) {
    put(static_cast<std::uint8_t>(member.width()));
    member.visit([&](const auto* p) { putArray(p, member.size()); });
  } else if constexpr (index_archive::IsVector<T>::value) {
    put(static_cast<std::uint64_t>(member.size()));
    for (const auto& element : member) put(element);
  } else if constexpr (IsHeldArray<T>::value) {
    putArray(member.data(), member.size());
  } else {
    T::fields(member, *this);
  }
}

template <class Sink>
void ArchiveWriter::write(Sink& sink, std::string_view magic, std::uint32_t version) {
  using namespace index_archive;
  std::string preamble(magic);
  const auto aligned = [](std::uint64_t n) { return (n + kAlignment - 1) / kAlignment * kAlignment; };
  std::uint64_t length = kPreambleBytes + header.size() + 8;
  for (const Section& section : sections) {
    const std::uint64_t offset = aligned(length);
    const std::uint64_t sum = checksum({section.data, section.bytes}, offset - length);
    std::memcpy(&header[section.slot], &offset, sizeof offset);
    std::memcpy(&header[section.slot + 16], &sum, sizeof sum);
    length = offset + section.bytes;
  }
  const std::uint64_t header_bytes = header.size();
  preamble.append(reinterpret_cast<const char*>(&version), 4);
  preamble.append(reinterpret_cast<const char*>(&kByteOrderMark), 4);
  preamble.append(reinterpret_cast<const char*>(&length), 8);
  preamble.append(reinterpret_cast<const char*>(&header_bytes), 8);
  const std::uint64_t header_checksum = checksum(preamble + header);
  sink.write(preamble.data(), preamble.size());
  sink.write(header.data(), header.size());
  sink.write(reinterpret_cast<const char*>(&header_checksum), 8);
  static const char padding[kAlignment] = {};
  std::size_t written = kPreambleBytes + header.size() + 8;
  for (const Section& section : sections) {
    sink.write(padding, aligned(written) - written);
    sink.write(section.data, section.bytes);
    written = aligned(written) + section.bytes;
  }
}

template <class T>
HeldArray<T> ArchiveReader::takeArray() {
  std::uint64_t offset, bytes;
  std::uint64_t sum;
  (*this)(offset, bytes, sum);
  using index_archive::kAlignment;
  // Each array right after the one before, at the next multiple of 64.
  if (offset != (arrays_end + kAlignment - 1) / kAlignment * kAlignment ||
      bytes % sizeof(T) != 0 || offset > file->size() || bytes > file->size() - offset)
    damaged("an array lies out of its place");
  if (index_archive::checksum({file->data() + arrays_end, offset + bytes - arrays_end}) != sum)
    damaged("an array does not match its checksum");
  arrays_end = offset + bytes;
  return HeldArray<T>(reinterpret_cast<const T*>(file->data() + offset), bytes / sizeof(T), file);
}

template <class T>
void ArchiveReader::take(T& member) {
  if constexpr (std::is_trivially_copyable_v<T>) {
    takeBytes(&member, sizeof member);
  } else if constexpr (std::is_same_v<T, std::string>) {
    std::uint64_t size;
    take(size);
    if (size > header_end - at) damaged("its header ends inside a name");
    member.assign(file->data() + at, size);
    at += size;
  } else if constexpr (std::is_same_v<T, NarrowArray>) {
    std::uint8_t width;
    take(width);
    switch (width) {
      case 1:
        member = NarrowArray(takeArray<std::uint8_t>());
        break;
      case 2:
        member = NarrowArray(takeArray<std::uint16_t>());
        break;
      case 4:
        member = NarrowArray(takeArray<std::uint32_t>());
        break;
      case 8:
        member = NarrowArray(takeArray<std::uint64_t>());
        break;
      default:
        damaged("an array has no width");
    }
  } else if constexpr (index_archive::IsVector<T>::value) {
    std::uint64_t size;
    take(size);
    if (size > header_end - at) damaged("its header ends inside a list");  // each takes a byte or more
    member.resize(size);
    for (auto& element : member) take(element);
  } else if constexpr (IsHeldArray<T>::value) {
    member = takeArray<typename T::value_type>();
  } else {
    T::fields(member, *this);
  }
}

#endif
