/*
 * Writes a reference with its suffix array to one file and reads them back. In both directions the
 * Reference struct passes through the archive first and the index after it. The loader cuts the
 * records out of the joined bases again and derives from their lengths the layout that the index
 * is loaded with.
 */
#include "relief/index/saved-index.h"

#include "relief/index/suffix-array-index.h"
#include "relief/io/replacing-file.h"
#include "relief/sequences/input-kind.h"
#include "relief/suffix-array/index-archive.h"

namespace {

// What the file holds besides the index, in its order.
struct Reference {
  std::uint8_t both_strands = 0, all_records = 0, several = 0;
  std::string reference_record, source;
  std::vector<std::string> headers;
  std::vector<std::uint64_t> lengths;  // of the records
  HeldArray<char> bases;               // of the records, end to end

  // One list serves writing and reading, so its order is the file's order. Adding, removing or
  // moving a field calls for a new kSavedIndexVersion.
  template <class Self, class Archive>
  static void fields(Self& self, Archive& archive) {
    archive(self.both_strands, self.all_records, self.several, self.reference_record,
            self.source, self.headers, self.lengths, self.bases);
  }
};

}  // namespace

std::size_t saveReferenceIndex(const std::string& path, SavedReference reference) {
  Reference saved;
  saved.both_strands = reference.both_strands;
  saved.all_records = reference.all_records;
  saved.several = reference.several;
  saved.reference_record = reference.reference_record;
  saved.source = reference.source;
  std::vector<char> bases;
  // This copy must precede buildReferenceIndex, which drops the empty records and releases the
  // other sequences. An empty record is kept as a header with length 0.
  for (const FastaRecord& record : reference.records) {
    saved.headers.push_back(record.header);
    saved.lengths.push_back(record.sequence.size());
    bases.insert(bases.end(), record.sequence.begin(), record.sequence.end());
  }
  saved.bases = HeldArray<char>(std::move(bases));
  // The uses are left at their default, every one set, because save throws for an index built with
  // fewer.
  const std::unique_ptr<ReferenceIndex> index =
      buildReferenceIndex(IndexKind::suffix_array, reference.records, reference.both_strands,
                          reference.source);
  ArchiveWriter archive;
  archive(saved);
  static_cast<const SuffixArrayIndex&>(*index).save(archive);
  relief::ReplacingFile file(path);
  std::size_t size = 0;
  // Passes the bytes on to the file and counts them for the returned size.
  struct Sink {
    relief::ReplacingFile& file;
    std::size_t& size;
    void write(const char* data, std::size_t bytes) {
      file.write(data, bytes);
      size += bytes;
    }
  } sink{file, size};
  archive.write(sink, kSavedIndexMagic, kSavedIndexVersion);
  // An exception in the writing skips this, so a partial file does not appear at the path.
  file.commit();
  return size;
}

LoadedReference loadReferenceIndex(const std::string& path) {
  ArchiveReader archive(path, kSavedIndexMagic, kSavedIndexVersion);
  Reference saved;
  archive(saved);
  if (saved.lengths.size() != saved.headers.size())
    throw ArchiveFault(path + " is damaged: its records do not add up");
  LoadedReference loaded;
  SavedReference& reference = loaded.reference;
  reference.both_strands = saved.both_strands;
  reference.all_records = saved.all_records;
  reference.several = saved.several;
  reference.reference_record = saved.reference_record;
  reference.source = saved.source;
  std::vector<int> indexed;  // the lengths of the records with sequence
  std::size_t at = 0;
  for (std::size_t k = 0; k < saved.headers.size(); ++k) {
    const std::uint64_t length = saved.lengths[k];
    // The position never passes the end of the bases, so the subtraction cannot wrap, while adding
    // a damaged length to the position could. With 10 bases and 7 used, a length of 4 is refused
    // because only 3 remain.
    if (length > saved.bases.size() - at)
      throw ArchiveFault(path + " is damaged: its records do not add up");
    reference.records.push_back(
        {std::move(saved.headers[k]), std::string(saved.bases.data() + at, length)});
    at += length;
    // The index was built without the empty records, so the layout must leave them out too, though
    // the reference keeps them.
    if (length > 0) indexed.push_back(static_cast<int>(length));
  }
  // Bases left over belong to no record: the lengths are then too small for what the file holds.
  if (at != saved.bases.size()) throw ArchiveFault(path + " is damaged: its records do not add up");
  loaded.index = SuffixArrayIndex::load(archive, ReferenceLayout(indexed, saved.both_strands));
  archive.finish();
  return loaded;
}
