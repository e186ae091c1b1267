#include "relief/driver/picture-name.h"

#include <filesystem>

#include "relief/driver/output-stem.h"
#include "relief/sequences/track-name.h"
#include "relief/tracks/svg-picture.h"

std::string fileLabel(const std::string& path) {
  const std::string stem = outputStem(path);
  return stem.empty() ? oneWord(std::filesystem::path(path).filename().string()) : stem;
}

std::string pictureName(const std::string& path, const std::string& record_label,
                        bool one_of_several) {
  return fileLabel(path) +
         (one_of_several ? " (" + relief::svg::shortName(record_label) + ")" : std::string());
}
