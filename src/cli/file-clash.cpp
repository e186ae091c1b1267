#include "relief/cli/file-clash.h"

#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <optional>

#include "relief/cli/file-identity.h"
#include "relief/io/replacing-file.h"
#include "relief/sequences/input-kind.h"

namespace {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::string missing_path;  // for a file that does not exist yet

  bool operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && missing_path == other.missing_path;
  }
};

// None for a device or a pipe, which any number of writers may share, and
// for a loop of links, which names no file.
std::optional<FileIdentity> identify(const std::string& path) {
  struct stat info;
  if (statInput(path, info)) {
    if (!S_ISREG(info.st_mode)) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino, ""};
  }
  const std::optional<std::string> followed = relief::followLinks(path);
  if (!followed) return std::nullopt;  // leads to no file, as its writer reports
  namespace fs = std::filesystem;
  std::error_code ignored;
  return FileIdentity{0, 0, fs::weakly_canonical(fs::absolute(*followed), ignored).string()};
}

// Whether a gzip file holds what is no sequence data, such as an earlier
// run's compressed output: its first bytes read, once inflated, as neither
// of the kinds of sequence file. A file whose start does not inflate may be
// anything, and is kept.
bool compressesOtherData(const std::string& path) {
  gzFile in = gzopen(path.c_str(), "rb");
  if (!in) return false;
  char start[8];
  const int got = gzread(in, start, sizeof start);
  gzclose(in);
  return got > 0 && fileKindOf({start, static_cast<std::size_t>(got)}) == FileKind::kOther;
}

}  // namespace

std::string findFileClash(const std::vector<NamedFile>& inputs,
                          const std::vector<NamedFile>& outputs) {
  std::vector<std::optional<FileIdentity>> output_ids;
  for (const NamedFile& output : outputs) output_ids.push_back(identify(output.path));
  for (std::size_t k = 0; k < outputs.size(); ++k) {
    if (!output_ids[k]) continue;
    for (const NamedFile& input : inputs)
      if (identify(input.path) == output_ids[k])
        return outputs[k].role + " " + outputs[k].path + " would overwrite " + input.role + " " +
               input.path;
    for (std::size_t j = 0; j < k; ++j)
      if (output_ids[j] == output_ids[k])
        return outputs[j].role + " " + outputs[j].path + " and " + outputs[k].role + " " +
               outputs[k].path + " are the same file";
  }
  return "";
}

std::string findSequenceOutput(const std::vector<NamedFile>& outputs) {
  for (const NamedFile& output : outputs) {
    const FileKind kind = existingFileKind(output.path);
    if (kind == FileKind::kGzip && compressesOtherData(output.path)) continue;
    if (kind != FileKind::kOther)
      return output.role + " " + output.path + " looks like " + describe(kind) +
             "; not overwriting sequence data";
  }
  return "";
}
