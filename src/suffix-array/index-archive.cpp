/*
 * Opens and checks a saved index. The ArchiveReader constructor maps the file, checks preamble,
 * header and length, and leaves `at` on the first header byte and `arrays_end` just past the
 * header's checksum. Loading the members moves both forward, and finish, called after that,
 * requires both to have reached their ends exactly.
 */
#include "relief/suffix-array/index-archive.h"

#include <xxhash.h>

#include <memory>

std::uint64_t index_archive::checksum(std::string_view bytes, std::size_t padding) {
  if (padding == 0) return XXH3_64bits(bytes.data(), bytes.size());
  // Hashing in pieces gives the same value as one pass over padding and bytes together, which is
  // how takeArray checks them in the mapped file. `padding` may be at most kAlignment, the size of
  // `zeros`.
  const std::unique_ptr<XXH3_state_t, XXH_errorcode (*)(XXH3_state_t*)> state(
      XXH3_createState(), XXH3_freeState);
  if (!state) throw std::bad_alloc();
  static const char zeros[kAlignment] = {};
  XXH3_64bits_reset(state.get());
  XXH3_64bits_update(state.get(), zeros, padding);
  XXH3_64bits_update(state.get(), bytes.data(), bytes.size());
  return XXH3_64bits_digest(state.get());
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
  // Checked before the version, which would itself read with its bytes swapped on a machine of the
  // other order.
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
  // The first test keeps the sum in the second from wrapping around when header_bytes is huge.
  if (header_bytes > size || kPreambleBytes + header_bytes + 8 > size)
    throw ArchiveFault(path + " is cut short: it ends inside its header");
  header_end = kPreambleBytes + header_bytes;
  if (number(header_end, std::uint64_t{}) != checksum({data, header_end}))
    throw ArchiveFault(path + " is damaged: its header does not match its checksum");
  // The stored length is compared only after the checksum has confirmed it, so a damaged length is
  // reported as damage, not as a short file.
  if (size < length)
    throw ArchiveFault(path + " is cut short: it holds " + std::to_string(size) + " bytes of the " +
                       std::to_string(length) + " it was saved with");
  if (size > length)
    throw ArchiveFault(path + " is damaged: it holds " + std::to_string(size) +
                       " bytes, more than the " + std::to_string(length) +
                       " it was saved with");
  at = kPreambleBytes;
  arrays_end = header_end + 8;
}

void ArchiveReader::takeBytes(void* data, std::size_t size) {
  // `at` never passes header_end, so this difference cannot wrap, whereas at + size could.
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
