#include "relief/suffix-array/index-archive.h"

#include <zlib.h>

#include <algorithm>

std::uint32_t index_archive::checksum(std::string_view bytes, std::uint32_t from) {
  uLong crc = from;
  // crc32 takes a length of at most 4 GiB at a time.
  for (std::size_t at = 0; at < bytes.size(); at += 1u << 30) {
    const std::size_t piece = std::min<std::size_t>(bytes.size() - at, 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), static_cast<uInt>(piece));
  }
  return static_cast<std::uint32_t>(crc);
}

ArchiveReader::ArchiveReader(const std::string& path, std::string_view magic,
                             std::uint32_t version)
    : path(path), file(std::make_shared<const MappedFile>(path)) {
  using namespace index_archive;
  const std::size_t size = file->size();
  const char* data = file->data();
  if (size < magic.size() || std::string_view(data, magic.size()) != magic)
    throw ArchiveFault(path + " is not a saved index");
  if (size < kPreambleBytes) throw ArchiveFault(path + " is cut short: it ends inside its header");
  const auto number = [&](std::size_t offset, auto value) {
    std::memcpy(&value, data + offset, sizeof value);
    return value;
  };
  const std::uint32_t mark = number(12, std::uint32_t{});
  if (mark != kByteOrderMark)
    throw ArchiveFault(path + " was saved on a machine of another byte order; save it again here");
  const std::uint32_t saved_version = number(8, std::uint32_t{});
  if (saved_version != version)
    throw ArchiveFault(path + " is a saved index of format version " +
                       std::to_string(saved_version) + ", and this relief reads version " +
                       std::to_string(version) + ": save it again with this relief");
  const std::uint64_t length = number(16, std::uint64_t{});
  const std::uint64_t header_bytes = number(24, std::uint64_t{});
  if (header_bytes > size || kPreambleBytes + header_bytes + 4 > size)
    throw ArchiveFault(path + " is cut short: it ends inside its header");
  header_end = kPreambleBytes + header_bytes;
  if (number(header_end, std::uint32_t{}) != checksum({data, header_end}))
    throw ArchiveFault(path + " is damaged: its header does not match its checksum");
  if (size < length)
    throw ArchiveFault(path + " is cut short: it holds " + std::to_string(size) + " bytes of the " +
                       std::to_string(length) + " it was saved with");
  if (size > length)
    throw ArchiveFault(path + " is damaged: it holds " + std::to_string(size) +
                       " bytes, more than the " + std::to_string(length) +
                       " it was saved with");
  at = kPreambleBytes;
  arrays_end = header_end + 4;
}

void ArchiveReader::takeBytes(void* data, std::size_t size) {
  if (size > header_end - at) damaged("its header ends too soon");
  std::memcpy(data, file->data() + at, size);
  at += size;
}

void ArchiveReader::finish() const {
  if (at != header_end) damaged("its header holds more than its index");
  if (arrays_end != file->size()) damaged("it holds more than its arrays");
}

void ArchiveReader::damaged(const std::string& why) const {
  throw ArchiveFault(path + " is damaged: " + why);
}
