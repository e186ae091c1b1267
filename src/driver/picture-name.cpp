/*
 * Builds picture titles from the output stem, adding the record's short name for one record of
 * several.
 */
#include "relief/driver/picture-name.h"

#include "relief/driver/output-stem.h"
#include "relief/sequences/input-path.h"
#include "relief/sequences/track-name.h"
#include "relief/tracks/svg-picture.h"

std::string fileLabel(const std::string& path) {
  const std::string stem = outputStem(path);
  // A file named ".fa" has an empty stem and so keeps its own name.
  return stem.empty() ? oneWord(inputFileName(path)) : stem;
}

std::string pictureName(const std::string& path, const std::string& record_label,
                        bool one_of_several) {
  return fileLabel(path) +
         (one_of_several ? " (" + relief::svg::shortName(record_label) + ")" : std::string());
}
